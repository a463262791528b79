// The text dumps of the service windows for small hand-made results: the
// simulation dump, the on/off series of the first eight channels and the
// holiday sets.

#include "test_environment.h"

#include "dumps/debug_dumps.h"
#include "devices/device_info.h"
#include "holidays/holiday_files.h"
#include "holidays/holidays.h"
#include "io/locale_facts.h"
#include "io/settings.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "time/calendar.h"

#include <QDir>
#include <QFile>

namespace {

TSimZeitraum Span(int64_t start, int64_t end, uint32_t state, int32_t prog = 0)
{
    TSimZeitraum z{};
    z.Start = start;
    z.Ende = end;
    z.Zustand = state;
    z.Prog = prog;
    return z;
}

class DebugDumpsTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        BuildDeviceInfo(43, DeviceInfo); // eight channels
        // The global simulation is saved here and restored in TearDown, so each test can replace
        // it wholesale without changing what later tests in the same run see.
        savedSim_ = SimData;
        SimData = TSimData{};
        SimData.Start = {{2025, 3, 1}, {0, 0, 0}};
        SimData.Ende = {{2025, 3, 3}, {0, 0, 0}};
        // StartSekunden is derived from Start here; the channel series test that moves Start
        // recomputes it the same way, so the two stay consistent.
        SimData.StartSekunden = SekundenSeit2000(SimData.Start);
    }
    void TearDown() override
    {
        SimData = savedSim_;
        PlexaTest::TearDown();
    }
    static QStringList Lines(const QByteArray& bytes)
    {
        // A text that ends in CR LF splits into one empty last element, and the check removes it.
        // A missing final CR LF therefore shows as a failure, and the returned list holds only
        // real lines.
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
        return lines;
    }

private:
    TSimData savedSim_;
};

TEST_F(DebugDumpsTest, SimulationDumpOfASmallResult)
{
    // With one channel the dump holds a single "K 1" block. The "P 0" and "P 2" headings appear
    // only for programs that have periods, events or fix spans.
    DeviceInfo.Kanaele = 1;
    SimData.SommerStd = {{10, 20}};
    SimData.SommerSek = {{36000, 72000}};
    SimuWerte.Intervalle = {{0, 3600, 1, 0}};
    TSimK& k = SimData.K[1];
    k.P[0].Perioden = {{0, 48, 0}};
    // A fix span of program 2 lists under its own "P 2" heading, and state 129 prints as "Fix
    // Ein".
    k.P[2].Zeitraeume = {Span(60, 120, 129, 2)};
    TSimEreignis cycle;
    cycle.Start = 100;
    cycle.Ende = 200;
    cycle.Zustand = 17;
    cycle.Prog = 0;
    cycle.Impuls = 5;
    cycle.Pause = 10;
    cycle.Ursprung = 90;
    TSimEreignis odd;
    odd.Start = 300;
    // State 512 has no text and prints as "A512". The end of this event is never set, and it
    // prints as 0.
    odd.Zustand = 512;
    k.P[0].Ereignisse = {cycle, odd};
    k.AstroZeitraeume = {Span(400, 500, 257)};
    // Shifts print under DBAll with their third value after "P", here "P 2".
    k.Schichten = {{0, 48, 2}};
    // In SimAll, state 64 prints as "Aus" and 0x20001 prints as "T4".
    k.Ergebnis = {Span(0, 100, 64), Span(100, 200, 0x20001, 1)};
    k.ErgebnisPixel = {Span(0, 3, 65)};
    SimuWerte.Kanal[1].SekHT = 7200;
    SimuWerte.Kanal[1].SekNT = 1800;

    // The expected list ends with an empty entry, so SimulationDumpLines keeps the piece after the
    // last line break.
    const QStringList expected{
        QStringLiteral("Bereich"),
        QStringLiteral("Start 01.03.2025 00:00"),
        QStringLiteral("Ende  03.03.2025 00:00"),
        QStringLiteral("SoWiLine"),
        QStringLiteral("0   10   20   36000   72000"),
        QStringLiteral("TarifLine"),
        QStringLiteral("0   0   3600   1"),
        QStringLiteral("K 1"),
        QStringLiteral("P 0"),
        QStringLiteral("DBLine"),
        QStringLiteral("0: 0   48  P 0"),
        QStringLiteral("SZLine"),
        QStringLiteral("0: 100   200  P 0  Zyklus Ein  Puls 5  Pause 10  Virt 90"),
        QStringLiteral("1: 300   0  P 0  A512"),
        QStringLiteral("P 2"),
        QStringLiteral("FixLine"),
        QStringLiteral("0: 60   120  P 2  Fix Ein"),
        QStringLiteral("AstroLine"),
        QStringLiteral("0: 400   500  AstroEin"),
        QStringLiteral("DBAll"),
        QStringLiteral("0: 0   48  P 2"),
        QStringLiteral("SimAll"),
        QStringLiteral("0:    0   100  Prog 0  Aus"),
        QStringLiteral("1:    100   200  Prog 1  T4"),
        QStringLiteral("GLine"),
        QStringLiteral("0:    0   3  Prog 0  Ein"),
        QStringLiteral("AuswEinSek"),
        QStringLiteral("HT 7200  NT 1800"),
        QString(),
    };
    EXPECT_EQ(SimulationDumpLines(), expected);
}

TEST_F(DebugDumpsTest, FailedSimulationLeavesOnlyTheHeadings)
{
    DeviceInfo.Kanaele = 1;
    const QStringList lines = SimulationDumpLines();
    // mid(3) skips the date heading lines. Without results, only headings remain, with no P blocks
    // or numbered entries, and the totals are zero.
    EXPECT_EQ(lines.mid(3), (QStringList{"SoWiLine", "TarifLine", "K 1", "AstroLine", "DBAll", "SimAll", "GLine",
                                "AuswEinSek", "HT 0  NT 0", ""}));
}

TEST(DebugDumpStates, TextsOfTheStateCodes)
{
    // For the paired codes the low bit selects Ein or Aus, for example 16 gives "Zyklus Aus" and
    // 17 gives "Zyklus Ein". 0x10001 up to 0x200001 give T3 to T8, and codes without a text print
    // as "A" followed by the number.
    const std::pair<uint32_t, const char*> cases[] = {{16, "Zyklus Aus"}, {17, "Zyklus Ein"}, {32, "Impuls Aus"},
        {33, "Impuls Ein"}, {64, "Aus"}, {65, "Ein"}, {128, "Fix Aus"}, {129, "Fix Ein"}, {256, "AstroAus"},
        {257, "AstroEin"}, {1025, "AstroImpuls"}, {4096, "AstroInaktiv"}, {0x10001, "T3"}, {0x20001, "T4"},
        {0x40001, "T5"}, {0x80001, "T6"}, {0x100001, "T7"}, {0x200001, "T8"}, {512, "A512"}, {0, "A0"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(SimZustandDumpText(code), QString::fromLatin1(text)) << code;
}

TEST_F(DebugDumpsTest, ChannelSeriesLinesAtEveryChange)
{
    SimData.Start = {{2025, 1, 10}, {0, 0, 0}};
    SimData.StartSekunden = SekundenSeit2000(SimData.Start);
    // A line is written at each change. At 0 s channels 1 and 4 are on. At 50 s, which is
    // 00:00:50, channel 2 turns on with 129. At 100 s, which is 00:01:40, channel 1 turns off.
    // Channel 2's end at 250 s gives no line, because the series stops at 200 s.
    SimData.K[1].Ergebnis = {Span(0, 100, 65), Span(100, 200, 64)};
    SimData.K[2].Ergebnis = {Span(0, 50, 64), Span(50, 250, 129)};
    // Channel 3's simulation failed: no result, off throughout.
    SimData.K[4].Ergebnis = {Span(0, 250, 0x10001)};
    SimData.K[9].Ergebnis = {Span(0, 250, 65)}; // never shown
    EXPECT_EQ(Lines(ChannelStateSeries()),
        (QStringList{
            "#automatisch generierte Daten aus KESTROM kora",
            "#                 Kanal  1 2 3 4 5 6 7 8",
            "2025.01.10 00:00:00,000  1 0 0 1 0 0 0 0",
            "2025.01.10 00:00:50,000  1 1 0 1 0 0 0 0",
            "2025.01.10 00:01:40,000  0 1 0 1 0 0 0 0",
            "2025.01.10 00:03:20,000  0 1 0 1 0 0 0 0", // the end of channel 1's last entry
        }));
}

TEST_F(DebugDumpsTest, ChannelSeriesInSummerTimeIsAnHourLater)
{
    // Seconds 0 to 7200 lie in summer time and are shown an hour later, so 0 gives 01:00 and 3600
    // gives 02:00. The end at 9000 s lies outside that range and shows unshifted as 02:30.
    SimData.SommerSek = {{0, 7200}};
    SimData.K[1].Ergebnis = {Span(0, 3600, 65), Span(3600, 9000, 64)};
    const QStringList lines = Lines(ChannelStateSeries());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2025.03.01 01:00:00,000 "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("2025.03.01 02:00:00,000 "))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("2025.03.01 02:30:00,000 "))) << lines[4].toStdString();
}

TEST_F(DebugDumpsTest, ChannelSeriesOfAFailedSimulationIsOnlyTheHeading)
{
    // With no results, only the two comment lines of the heading remain.
    EXPECT_EQ(Lines(ChannelStateSeries()).size(), 2);
}

TEST_F(DebugDumpsTest, HolidaySetsOwnThenPredefinedAndTheCurrentSetKept)
{
    LocaleFacts facts;
    facts.ListSeparator = u';';
    // The semicolon set here is the separator seen in every CSV line checked below.
    SetLocaleFacts(facts);
    const QString oldSettings = SettingsDir;
    const QString oldAppDir = AppDir;
    AppDir = QStringLiteral(PLEXA_PROGRAM_DIR "/");
    // The templates come from the program folder, and the settings come from an empty temporary
    // folder, so the set saved here is the only own set.
    SettingsDir = TempPath(QStringLiteral("settings/"));
    QDir().mkpath(SettingsDir);
    TFeiertage own;
    own.NameSet = QStringLiteral("Werk");
    TFeiertag h = NewHoliday();
    h.Na = QStringLiteral("Betriebsfest");
    own.Liste = {h};
    ASSERT_TRUE(SaveHolidaySet(own, 0));
    ListHolidaySets();
    ASSERT_EQ(HolidaySetNames, QStringList{QStringLiteral("Werk")});
    ASSERT_FALSE(HolidayTemplateNames.isEmpty());
    const TFeiertage current = Feiertage;

    const QStringList lines = Lines(HolidaySetsCsv());
    // The globals are restored before the ASSERTs below, because a failing ASSERT returns early
    // and would otherwise leave later tests pointed at the temporary folder.
    SettingsDir = oldSettings;
    AppDir = oldAppDir;
    HolidaySetNames.clear();
    HolidayTemplateNames.clear();
    ASSERT_GE(lines.size(), 8);
    // The own sets come first under "Editiert", as a name and file line followed by one line per
    // holiday. Then, after blank lines, the templates follow under "Vorlage".
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Editiert", "", "Werk;Holiday0.ini;"}));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(";Betriebsfest;"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(u';'));
    EXPECT_EQ(lines.mid(4, 4), (QStringList{"", "", "Vorlage", ""}));
    EXPECT_TRUE(lines[8].endsWith(QStringLiteral(";Holiday0.ini;"))) << lines[8].toStdString();
    EXPECT_EQ(Feiertage, current) << "reading the sets leaves the current one alone";
}

TEST_F(DebugDumpsTest, WriteFailuresAreReported)
{
    const QString good = TempPath(QStringLiteral("Debug.txt"));
    EXPECT_TRUE(WriteDumpFile(good, "x\r\n"));
    // Writing fails both when the folder does not exist and when the device refuses the data, as
    // /dev/full does.
    EXPECT_FALSE(WriteDumpFile(TempPath(QStringLiteral("no/such/folder/Debug.txt")), "x"));
    EXPECT_FALSE(WriteDumpFile(QStringLiteral("/dev/full"), "x"));
}

} // namespace
