/*
 * Takes PNG pictures of the tariff page and of the summer/winter and holiday dialogs, once in
 * English and once in German, when PLEXA_SCREENSHOT_DIR is set. Shot shows a dialog, waits until
 * it is exposed and laid out, saves it through Save and hides it again, so each dialog is on
 * screen only for its own picture. The test first puts the same project data in place, then
 * repeats every picture in both languages, and at the end switches the language back.
 */
#include "devices/device_info.h"
#include "dialogs/form_sowi_fill.h"
#include "dialogs/form_sowi_tab.h"
#include "holidays/form_feiertag.h"
#include "holidays/form_feiertag_db.h"
#include "holidays/form_feiertag_neu.h"
#include "holidays/form_feiertag_set_frage.h"
#include "holidays/form_feiertag_set_neu.h"
#include "holidays/holiday_files.h"
#include "io/settings.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QTest>

namespace {

// Pictures of the tariff page and of the holiday and summer/winter dialogs,
// in English and German, for a person to look at: written only when
// PLEXA_SCREENSHOT_DIR names a folder.
class HolidayScreenshots : public ActiveMainWindowTest {
protected:
    // The fixture's main window is 1024 by 768, which is why the tariff picture is named
    // tarif_1024.
    HolidayScreenshots() : ActiveMainWindowTest(QSize(1024, 768)) {}
    static void Save(QWidget* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("PLEXA_SCREENSHOT_DIR");
        // Writes dir/name.png, for example "sowitab_de.png". EXPECT records a failed save and lets
        // the remaining pictures still be taken.
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    }
    static void Shot(QDialog* d, const QString& name)
    {
        d->show();
        // The dialog's name is streamed into the failure, so a timeout says which window never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d, WindowWaitMs)) << name.toStdString();
        LaidOut();
        Save(d, name);
        d->hide();
    }
};

TEST_F(HolidayScreenshots, EveryWindow)
{
    if (qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    MainForm->PageControl()->show();
    NewProjectFor(37);
    // These values are set once, before the language loop, so the English and German pictures show
    // the same data.
    TarifDaten.Prog[2].Na = QStringLiteral("NIGHT");
    TarifDaten.Prog[2].Ka1 = 2;
    TarifDaten.Prog[3].Ka2 = 3;
    Data.Setting.SoWiTab.Zeilen[2010].A = 1;
    TemplateH = true;
    ListHolidaySets();
    IndexH = 0;
    // Two passes: Sprache 5 with suffix "en", then 4 with "de". Every file name gets the suffix,
    // for example "feiertag_en" and then "feiertag_de".
    for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        const QString lang = QString::fromLatin1(code);
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Tarif));
        LaidOut();
        Save(MainForm, QStringLiteral("tarif_1024_") + lang);
        Shot(FormSoWiTab, QStringLiteral("sowitab_") + lang);
        Shot(FormSoWiFill, QStringLiteral("sowifill_") + lang);
        Shot(FormFeiertag, QStringLiteral("feiertag_") + lang);
        Shot(FormFeiertagSetNeu, QStringLiteral("setneu_") + lang);
        Shot(FormFeiertagSetFrage, QStringLiteral("setfrage_") + lang);
        Shot(FormFeiertagDB, QStringLiteral("feiertagdb_") + lang);
        // Kinds 0 through 4 give the files feiertagneu0_ to feiertagneu4_. Kind 0 alone gets an
        // empty name.
        for (int kind = 0; kind < 5; ++kind) {
            TFeiertag h = NewHoliday();
            h.Ty = kind;
            h.Na = kind == 0 ? QString() : QStringLiteral("Holiday");
            FormFeiertagNeu->AktFeiertag = h;
            FormFeiertagNeu->setWindowTitle(QStringLiteral("Add Public Holiday"));
            Shot(FormFeiertagNeu, QStringLiteral("feiertagneu%1_").arg(kind) + lang);
        }
    }
    // Sets Sprache back to 5, the value paired with "en" above, so the window is left in that
    // language.
    Sprache = 5;
    MainForm->SpracheUebersetzen();
}

} // namespace
