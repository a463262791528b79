// Programming a project with an error goes to the first error instead: the
// page that shows it, the tab and program that hold it, that entry alone
// selected and scrolled into view. One case per kind of error.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "grid/draw_grid.h"
#include "pages/frame_settings.h"
#include "pages/frame_sonder_w.h"
#include "pages/frame_tarif_prog.h"
#include "pages/frame_tj_sonder.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "rules/project_check.h"
#include "shell/device_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"
#include "project/project_defaults.h"
#include "time/summer_time.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>

#include <deque>
#include <functional>
#include <optional>

namespace {

// Each case checks that only one message was asked, using `answers` and `asked`, the same lists
// for every case.
class ErrorNavigationTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Started with a project, so that the pages are shown and laid out.
        StartWithProject(68);
        // A failed assertion inside StartWithProject returns only from that helper, so SetUp stops
        // here itself.
        ASSERT_FALSE(HasFailure());
        AnswerMessagesFrom(answers, asked, 7);
    }

    std::deque<int> answers;
    std::vector<int> asked;
};

// The first device type the flags fit, one that can be programmed if any.
std::optional<int> DeviceWith(const std::function<bool(int)>& fits)
{
    for (const bool programmable : {true, false})
        for (int t = FirstDeviceType; t <= LastDeviceType; ++t)
            if ((DeviceMemLayout(t) != 0) == programmable && !DeviceName(t).isEmpty() && fits(t))
                return t;
    return std::nullopt;
}

// Enough valid entries that the faulty one lies below the first screen.
constexpr int Rows = 40;
// Entry 33 lies past the 40 rows' first screen, so the grid must scroll to show it.
constexpr int Faulty = 33;

// Entry i starts at i/2 hours and (i%2)*30 minutes, one every half hour from 0:00. Entry 33, at
// 16:30, is left with no weekday bits.
void FillSZ(TP& p)
{
    p.SZ.clear();
    for (int i = 0; i < Rows; ++i) {
        TSchaltzeit e;
        e.Zu = 1;
        e.Ze = TZeit{i / 2, (i % 2) * 30, 0};
        e.We = 0x02;
        p.SZ.push_back(e);
    }
    p.SZ[Faulty].We = 0; // no weekday
}

// Entry i is dated 2030, in month 1+i/28 on day 1+i%28, with a one-hour time range. Entry 33 falls
// on 6 February and is rewritten to run from 28 February to 1 February.
void FillDB(TP& p)
{
    p.DB.clear();
    for (int i = 0; i < Rows; ++i) {
        TDatumsBereich d = NewDBEntry();
        d.Sd = TDatum{2030, uint16_t(1 + i / 28), uint16_t(1 + i % 28)};
        d.Ed = d.Sd;
        d.St = TZeit{1, 0, 0};
        d.Et = TZeit{2, 0, 0};
        p.DB.push_back(d);
    }
    p.DB[Faulty].Sd.Tag = 28;
    p.DB[Faulty].Ed.Tag = 1; // ends before it begins
}

// Only `row` of the entries is selected, and the grid shows it.
void ExpectRowAloneSelectedAndShown(const auto& entries, TDrawGrid* grid, int row)
{
    for (int i = 0; i < int(entries.size()); ++i)
        EXPECT_EQ(entries[i].Selected != 0, i == row) << "entry " << i;
    const int gridRow = row + 1; // below the heading
    EXPECT_GE(gridRow, grid->TopRow());
    EXPECT_LT(gridRow, grid->TopRow() + grid->VisibleRowCount());
}

// Device picks the device type, Fault writes the error into the fresh project, and Page is the
// sheet expected current afterwards.
struct Case {
    const char* Kind;
    std::function<bool(int)> Device;
    std::function<void()> Fault;
    TSheet Page;
    std::function<void()> Shows; // what the page shows of the error
};

TEST_F(ErrorNavigationTest, ProgrammingGoesToTheFirstErrorOfEachKind)
{
    // Builds a predicate that is true only when every given bit of DeviceFlags2 is set.
    const auto b = [](uint32_t bits) { return [bits](int t) { return (DeviceFlags2(t) & bits) == bits; }; };
    const Case cases[] = {
        {"switching entry of the weekly program", b(FlagB::WeeklyEntries), [] { FillSZ(Data.K[1].P[0]); },
            TSheet::Week,
            [] {
                EXPECT_EQ(AktProgramm, 0);
                ExpectRowAloneSelectedAndShown(Data.K[1].P[0].SZ, FrameSZTab->Grid(), Faulty);
            }},
        {"switching entry of extra program 5",
            [](int t) { return (DeviceFlags2(t) & FlagB::SpecialUpToNMinus2) && DeviceExtraPrograms(t) >= 7; },
            [] { FillSZ(Data.K[1].P[5]); }, TSheet::Sonder1,
            [] {
                EXPECT_EQ(AktProgramm, 5);
                // Program 5 is at index 4 of the program combo, one below its number.
                EXPECT_EQ(FrameTJSonder->ComboBoxProgNr()->currentIndex(), 4);
                EXPECT_EQ(FrameTJSonder->PageControlTab()->currentWidget(), FrameTJSonder->TabSheetSZTab());
                EXPECT_TRUE(FrameTJSonder->isVisible());
                ExpectRowAloneSelectedAndShown(Data.K[1].P[5].SZ, FrameSZTab->Grid(), Faulty);
            }},
        {"switching entry of special program 1", b(FlagB::Program1Entries), [] { FillSZ(Data.K[1].P[1]); },
            TSheet::Sonder1,
            [] {
                EXPECT_EQ(AktProgramm, 1);
                EXPECT_TRUE(FrameSonderW->isVisible());
                EXPECT_EQ(FrameSonderW->PageControlTab()->currentWidget(), FrameSonderW->TabSheetSZTab());
                ExpectRowAloneSelectedAndShown(Data.K[1].P[1].SZ, FrameSZTab->Grid(), Faulty);
            }},
        {"date entry of special program 1 with own switching entries", b(FlagB::Program1Entries),
            [] { FillDB(Data.K[1].P[1]); }, TSheet::Sonder1,
            [] {
                EXPECT_EQ(FrameSonderW->PageControlTab()->currentWidget(), FrameSonderW->TabSheetDBTab());
                ExpectRowAloneSelectedAndShown(Data.K[1].P[1].DB, FrameDBTab->Grid(), Faulty);
            }},
        {"date entry of the last program",
            [](int t) { return (DeviceFlags2(t) & FlagB::SpecialUpToNMinus2) && DeviceExtraPrograms(t) >= 7; },
            [] { FillDB(Data.K[1].P[DeviceInfo.Programme]); }, TSheet::Sonder3,
            [] {
                // The last program has the index DeviceInfo.Programme.
                EXPECT_EQ(AktProgramm, DeviceInfo.Programme);
                ExpectRowAloneSelectedAndShown(Data.K[1].P[DeviceInfo.Programme].DB, FrameDBTab->Grid(), Faulty);
            }},
        {"holiday period", [](int t) { return (DeviceOptions(t) & FlagC::Settings) && DeviceChannels(t) >= 2; },
            [] {
                // Holiday period 2 of the settings is switched on with its start one day after its
                // end. The test expects the error to select channel 2.
                TFerien& f = Data.Setting.Ferien[2];
                f.Fu = 1;
                f.SD = TDatum{2030, 5, 2};
                f.ED = TDatum{2030, 5, 1};
            },
            TSheet::Settings,
            [] {
                EXPECT_EQ(AktKanal, 2);
                EXPECT_TRUE(FrameSettings->KastenOffen(TKasten::Ferien));
                EXPECT_TRUE(FrameSettings->KastenOffen(TKasten::KanalTop));
            }},
        {"own summer/winter table",
            [](int t) { return (DeviceOptions(t) & FlagC::Settings) && (DeviceOptions(t) & FlagC::OwnSummerTable); },
            [] {
                // The last index 0–9 whose summer/winter rule is the own table is chosen, and the
                // table's name is cleared.
                for (int i = 0; i < 10; ++i)
                    if (SoWiRuleOfIndex(i) == SoWiTabelle)
                        Data.Setting.SoWi.SRe = i;
                Data.Setting.SoWiTab.Na.clear();
            },
            TSheet::Settings, [] { EXPECT_TRUE(FrameSettings->KastenOffen(TKasten::SoWi)); }},
        {"own astro table",
            [](int t) { return (DeviceFlags2(t) & FlagB::OwnAstroTable) && (DeviceFlags(t) & FlagA::AstroTableNeedsName); },
            [] {
                // The own astro table is switched on with an empty name, which these device types'
                // flags require to be filled.
                Data.AstroTab.En = 1;
                Data.AstroTab.Na.clear();
            },
            TSheet::AstroJ, [] {}},
        {"tariff program", [](int t) { return (DeviceFlags(t) & FlagA::Tariff) != 0; },
            [] {
                // Every tariff program is cleared of channels. Program 70 then alone uses channel
                // 1 and has no name.
                for (TTarifProg& p : TarifDaten.Prog)
                    p.Ka1 = p.Ka2 = p.Ka3 = p.Ka4 = 0;
                TarifDaten.Prog[70].Ka1 = 1;
                TarifDaten.Prog[70].Na.clear();
            },
            TSheet::Tarif,
            [] {
                for (int t = 1; t <= MaxTarifProg; ++t)
                    EXPECT_EQ(TarifDaten.Prog[t].Selected != 0, t == 70) << "program " << t;
                TDrawGrid* grid = FrameTarifProg->Grid();
                // Unlike the entry tables, this grid's row here equals the program number, with no
                // heading offset.
                EXPECT_GE(70, grid->TopRow());
                EXPECT_LT(70, grid->TopRow() + grid->VisibleRowCount());
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::optional<int> device = DeviceWith(c.Device);
        ASSERT_TRUE(device.has_value()) << "no device type has this kind of data";
        SCOPED_TRACE(*device);
        // A fresh project of the chosen type is built before the fault is written.
        // ProjektAktualisieren then makes the pages show it.
        BuildDeviceInfo(*device, DeviceInfo);
        MainForm->ProjektInitialisieren(0);
        c.Fault();
        MainForm->ProjektAktualisieren();
        // Every case starts from the weekly page, so that the move to the error's page can be
        // seen.
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Week));
        // Only the messages of this case are counted.
        asked.clear();
        // Devices that cannot be programmed reach the error search alone.
        if (QAction* write = MainForm->findChild<QAction*>(QStringLiteral("MenuKestromWrite")); write->isEnabled())
            write->trigger();
        else
            EXPECT_TRUE(ErstenFehlerZeigen(*MainForm));
        EXPECT_EQ(asked, std::vector<int>{50}) << "the error message alone; nothing is transferred";
        EXPECT_EQ(MainForm->PageControl()->currentWidget(), MainForm->Sheet(c.Page));
        // The case's own checks of what the page now shows.
        c.Shows();
    }
}

} // namespace
