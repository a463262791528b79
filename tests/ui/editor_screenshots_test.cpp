/*
 * Opens each popup editor in turn and saves a picture of it. Each editor is placed over the weekly
 * page with an input id from its own range, filled with a sample value and shown. The page's
 * top-left area is then grabbed, scaled up and saved as PNG, named for the editor and the language
 * code, and the editor is hidden before the next one. The holiday list is swapped for one fixed
 * holiday during the run and restored at the end.
 */
#include "combo_picks.h"
#include "editor_fixture.h"

#include "editors/frame_auswahl.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "holidays/holidays.h"
#include "io/settings.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "time/calendar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPixmap>

namespace {

// Pictures of every editor open, in English and German, for a person to look
// at: written only when PLEXA_SCREENSHOT_DIR names a folder.
class EditorScreenshots : public EditorTest {
protected:
    // A null grab or a failed save fails the test without stopping it. The file goes into the
    // folder the variable names, with a .png ending added.
    static void Save(QWidget* area, const QRect& rect, const QString& name)
    {
        const QString dir = qEnvironmentVariable("PLEXA_SCREENSHOT_DIR");
        const QPixmap shot = area->grab(rect);
        EXPECT_FALSE(shot.isNull());
        // Three times the size, pixel for pixel, so that small editors can be
        // looked at closely.
        const QPixmap big = shot.scaled(shot.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_TRUE(big.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    }
};

TEST_F(EditorScreenshots, EveryEditorOpen)
{
    if (qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    // One fixed yearly holiday, 10 to 11 March. It falls in the month that the date editor opens
    // on below. The old list is kept in `saved` and put back at the end.
    TFeiertag h;
    h.Ty = HolidayFixedYearly;
    h.Na = QStringLiteral("Spring Day");
    h.SM = 3;
    h.ST = 10;
    h.EM = 3;
    h.ET = 11;
    const TFeiertage saved = Feiertage;
    Feiertage.Liste = {h};
    FirstH = false;
    NewProjectFor(43); // eight channels
    QWidget* host = Host();
    // Each Sprache value is paired with the code used in the file names. The window is translated
    // before each round, so every picture shows that language.
    for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        const QString lang = QString::fromLatin1(code);

        AktEingabe = 200 | 0x2000000;
        FrameZeit->ShowMaske = TFrameZeit::ShowHMS;
        // The width is three times Breite00Punkt plus 18 for the three fields of ShowHMS. The
        // second picture uses twice that for the two fields of ShowHM.
        FrameZeit->Platzieren(20, 20, 3 * TextMasse.Breite00Punkt + 18, 21, 3);
        FrameZeit->SetZeit({7, 45, 30});
        FrameZeit->Fokussieren();
        Save(host, QRect(0, 0, 200, 60), QStringLiteral("zeit_") + lang);
        // The same editor with no time set and showing hours and minutes only.
        AktEingabe = 208;
        FrameZeit->SetZeit(KeineZeit);
        FrameZeit->ShowMaske = TFrameZeit::ShowHM;
        FrameZeit->Platzieren(20, 20, 2 * TextMasse.Breite00Punkt + 18, 21, 3);
        Save(host, QRect(0, 0, 200, 60), QStringLiteral("zeit_keine_") + lang);
        FrameZeit->hide();

        AktEingabe = 160;
        // The range runs from −90 to 90 and the shown value is −45, so the picture shows a
        // negative number.
        FrameInt->MinValue = -90;
        FrameInt->MaxValue = 90;
        FrameInt->Platzieren(20, 20, 80, 21, 3);
        FrameInt->SetIntValue(-45);
        FrameInt->Zeigen();
        Save(host, QRect(0, 0, 200, 60), QStringLiteral("int_") + lang);
        FrameInt->hide();

        AktEingabe = 101;
        FrameLux->Platzieren(20, 20, 80, 21, 3);
        FrameLux->SetLux(12000);
        FrameLux->Zeigen();
        Save(host, QRect(0, 0, 200, 60), QStringLiteral("lux_") + lang);
        FrameLux->hide();

        // Both DrawStyle values are pictured. The down button is pressed before the grab, with a
        // taller area grabbed, and pressed again afterwards before hiding.
        for (int style : {0, 1}) {
            AktEingabe = 112;
            FrameDate->DrawStyle = style;
            FrameDate->Platzieren(20, 20, 100, 21, 3, 8);
            FrameDate->Zeigen(DateTimeAusDatum({2021, 3, 18}));
            FrameDate->BitBtnDownClick();
            Save(host, QRect(0, 0, 220, 180), QStringLiteral("date_%1_").arg(style) + lang);
            FrameDate->BitBtnDownClick();
            FrameDate->hide();
        }

        // The selection bar is moved onto the host page at full width. Channel 3 is made current
        // before the channel list is filled.
        FrameAuswahl->setParent(host);
        FrameAuswahl->setGeometry(0, 0, 500, 33);
        FrameAuswahl->show();
        Data.Setting.Sk[1] = 3;
        AktKanal = 3;
        FrameAuswahl->Anordnen();
        FrameAuswahl->KanaeleFuellen();
        Save(host, QRect(0, 0, 500, 40), QStringLiteral("auswahl_") + lang);
        auto* combo = FrameAuswahl->findChild<QComboBox*>(QStringLiteral("TntComboBoxKanal"));
        combo->showPopup();
        ListOpen(combo);
        // The combo's list lives in its own top-level window, so it is grabbed from that window
        // rather than from the page.
        QWidget* popup = combo->view()->window();
        Save(popup, popup->rect(), QStringLiteral("auswahl_liste_") + lang);
        combo->hidePopup();
        ListClosed(combo);
        FrameAuswahl->hide();
    }
    // Puts the holiday list back so later tests see the one they started with.
    Feiertage = saved;
}

} // namespace
