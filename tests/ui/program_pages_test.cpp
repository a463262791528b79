#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "editors/frame_auswahl.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "grid/draw_grid.h"
#include "pages/frame_ein_aus.h"
#include "pages/frame_ein_aus_tperf.h"
#include "pages/frame_light.h"
#include "pages/frame_nocta_sonder.h"
#include "pages/frame_sonder_fest.h"
#include "pages/frame_sonder_w.h"
#include "pages/frame_tj_sonder.h"
#include "pages/frame_tperf_sonder.h"
#include "pages/frame_vrd_sonder.h"
#include "pages/frame_week.h"
#include "project/project_globals.h"
#include "rules/db_rules.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/placeholders.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

class ProgramPagesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CreateWindows();
        MainForm->resize(1280, 860);
        MainForm->show();
        ASSERT_TRUE(MainForm->Starten({}));
        MainForm->SetProjektStatus(2);
        MainForm->PageControl()->show();
        MainForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    }

    static void NewProjectFor(int device)
    {
        BuildDeviceInfo(device, DeviceInfo);
        MainForm->ProjektInitialisieren(0);
        MainForm->ProjektAktualisieren();
    }
    static QWidget* Sheet(TSheet s) { return MainForm->Sheet(s); }
    static bool TabShown(TSheet s)
    {
        QTabWidget* pages = MainForm->PageControl();
        return pages->isTabVisible(pages->indexOf(Sheet(s)));
    }
    // The shared pieces shown on the active page, by object name.
    static QStringList Shown()
    {
        QWidget* sheet = MainForm->PageControl()->currentWidget();
        QStringList names;
        for (QWidget* w : std::initializer_list<QWidget*>{FrameSZTab, FrameSZG, FrameDBTab, FrameEinAus,
                 FrameEinAusTPerf, FrameAuswahl}) {
            if (w->isVisibleTo(sheet) && sheet->isAncestorOf(w))
                names << w->objectName();
        }
        return names;
    }
};

QString Describe(TSheet s)
{
    MainForm->SetActivePage(MainForm->Sheet(s));
    TPageFrame* frame = MainForm->FrameOfPage(MainForm->Sheet(s));
    QString text = frame != nullptr ? frame->objectName() : QStringLiteral("-");
    return text;
}

} // namespace

// Pictures of every page frame, in English and German, for a person to look
// at: written only when PLEXA_SCREENSHOT_DIR names a folder.
TEST_F(ProgramPagesTest, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    const QDir dir(qEnvironmentVariable("PLEXA_SCREENSHOT_DIR"));
    for (const int device : {68, 71, 73, 43}) {
        NewProjectFor(device);
        // A few date entries of each kind on every special program.
        for (int p = 1; p <= DeviceInfo.Programme && p <= MaxProgramm; ++p) {
            AktKanal = 1;
            AktProgramm = static_cast<uint8_t>(p);
            for (const uint8_t k : DBArtenListe(false))
                AddDBEntry(k);
        }
        MainForm->ProjektAktualisieren();
        for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
            Sprache = sprache;
            MainForm->SpracheUebersetzen();
            for (const TSheet s : {TSheet::Light, TSheet::Week, TSheet::Sonder1, TSheet::Sonder2, TSheet::Sonder3}) {
                if (!TabShown(s))
                    continue;
                MainForm->SetActivePage(Sheet(s));
                QTabWidget* tabs = nullptr;
                if (s == TSheet::Sonder1 && (DeviceInfo.FlagsB & (FlagB::SpecialUpToN | FlagB::SpecialUpToNMinus2)))
                    tabs = FrameTJSonder->PageControlTab();
                else if (s == TSheet::Sonder1 && (DeviceInfo.FlagsB & FlagB::Program1Entries))
                    tabs = FrameSonderW->PageControlTab();
                const int rounds = tabs != nullptr ? 2 : 1;
                for (int t = 0; t < rounds; ++t) {
                    if (tabs != nullptr)
                        tabs->setCurrentIndex(t);
                    QApplication::processEvents();
                    const QString name = QStringLiteral("page_%1_%2%3_%4")
                                             .arg(device)
                                             .arg(static_cast<int>(s))
                                             .arg(t == 0 ? QString() : QStringLiteral("_db"))
                                             .arg(QString::fromLatin1(code));
                    EXPECT_TRUE(MainForm->grab().save(dir.filePath(name + QStringLiteral(".png"))));
                }
            }
        }
        Sprache = 5;
        MainForm->SpracheUebersetzen();
    }
}

TEST_F(ProgramPagesTest, DumpPerDevice)
{
    for (const int manufact : {4, 5, 6, 7}) {
        for (const int device : ManufactDevices(manufact)) {
            NewProjectFor(device);
            QStringList row;
            for (const TSheet s : {TSheet::Light, TSheet::Week, TSheet::Sonder1, TSheet::Sonder2, TSheet::Sonder3}) {
                if (!TabShown(s))
                    continue;
                row << Describe(s) + QStringLiteral("[") + Shown().join(u',') + QStringLiteral("]");
            }
            printf("%d 0x%x: %s\n", device, DeviceInfo.FlagsB, qPrintable(row.join(QStringLiteral(" | "))));
        }
    }
}
