// The project checks, the error flags and the search for the first error.

#include "project_check_fixture.h"

#include <functional>
#include <string>

using namespace checktest;

namespace {

// Mon and Tue are used as bits of TSchaltzeit::We. Point(0) gives an entry with no weekday set,
// which the search tables below treat as a faulty switching entry, while Point(Mon) counts as
// good.
constexpr uint8_t Mon = 0x80;
constexpr uint8_t Tue = 0x40;

// A point entry at 06:00 with Zu 1 on the given weekdays.
TSchaltzeit Point(uint8_t we)
{
    TSchaltzeit e;
    e.Ze = Z(6);
    e.Zu = 1;
    e.We = we;
    return e;
}

// A period entry (Ty 3) on Monday and Tuesday from ze to fe, with state zu.
TSchaltzeit Period(uint8_t zu, TZeit ze, TZeit fe)
{
    TSchaltzeit e;
    e.Ty = 3;
    e.Zu = zu;
    e.Ze = ze;
    e.We = Mon | Tue;
    e.Fe = fe;
    return e;
}

// kGoodDate spans one day. kBadDate ends where it begins, and CheckDBEntries gives it code 136.
const TDatumsBereich kGoodDate = Range(0, D(2025, 5, 1), Z(8), D(2025, 5, 2), Z(8));
const TDatumsBereich kBadDate = Range(0, D(2025, 5, 1), Z(8), D(2025, 5, 1), Z(8)); // 136

// Makes holiday period k active with its begin equal to its end, which CheckFerien codes 137, as
// the first row of kHolidayCases shows.
void FaultyHoliday(int k)
{
    TFerien& f = Data.Setting.Ferien[k];
    f.Fu = 1;
    f.SD = f.ED = D(2025, 5, 1);
    f.SZ = f.EZ = Z(10);
}

TEST_F(ProjectCheckTest, CheckDBEntriesRecomputesCodesAndTheProgramFlag)
{
    // The third entry ends a day before it begins and is expected to get 137. The stale 138 on the
    // good entry must become 0, so codes are recomputed, not kept.
    TP& prog = Data.K[2].P[4];
    prog.DB = {kGoodDate, kBadDate, Range(0, D(2025, 5, 2), Z(8), D(2025, 5, 1), Z(8))};
    prog.DB[0].Code = 138; // stale

    CheckDBEntries(2, 4);
    EXPECT_EQ(prog.DB[0].Code, 0);
    EXPECT_EQ(prog.DB[1].Code, 136);
    EXPECT_EQ(prog.DB[2].Code, 137);
    // Any entry with a code sets the program's DBFehler to 255. With only good entries it goes
    // back to 0.
    EXPECT_EQ(prog.DBFehler, 255);

    prog.DB = {kGoodDate};
    CheckDBEntries(2, 4);
    EXPECT_EQ(prog.DBFehler, 0);

    // The pairs lie just outside channels 1..100 and programs 0..16. The test passes as long as
    // these calls return.
    for (const auto& [k, p] : {std::pair{0, 0}, {101, 0}, {1, 17}, {1, -1}})
        CheckDBEntries(k, p); // places outside the project are left alone
}

TEST_F(ProjectCheckTest, ChannelFlagFollowsEveryProgram)
{
    // The channel flag becomes 255 when any program has DBFehler or SZFehler set, probed here at
    // programs 16 and 0, the two ends. It returns to 0 once no program has either flag.
    UpdateChannelErrorFlag(3);
    EXPECT_EQ(Data.K[3].Fehler, 0);
    Data.K[3].P[16].DBFehler = 255;
    UpdateChannelErrorFlag(3);
    EXPECT_EQ(Data.K[3].Fehler, 255);
    Data.K[3].P[16].DBFehler = 0;
    Data.K[3].P[0].SZFehler = 255;
    UpdateChannelErrorFlag(3);
    EXPECT_EQ(Data.K[3].Fehler, 255);
    Data.K[3].P[0].SZFehler = 0;
    UpdateChannelErrorFlag(3);
    EXPECT_EQ(Data.K[3].Fehler, 0);
    // Channel numbers 0 and 101 lie outside the project and must be ignored.
    UpdateChannelErrorFlag(0);
    UpdateChannelErrorFlag(101);
}

struct HolidayCase {
    const char* name;
    int32_t fu;
    TDatum sd;
    TZeit sz;
    TDatum ed;
    TZeit ez;
    int32_t code;
};

// Rows for CheckFerien on period 8. An inactive period (fu 0) gets 0 whatever its dates. With fu
// 1, 2 or 3 it is active and gets 137 when its end is not after its begin or a date does not
// exist, such as 31 April or month 13. One minute is long enough, and a period may cross the new
// year.
const HolidayCase kHolidayCases[] = {
    {"begin equals end", 1, D(2025, 5, 1), Z(10), D(2025, 5, 1), Z(10), 137},
    {"not active, whatever the dates", 0, D(2025, 5, 1), Z(10), D(2025, 4, 1), Z(10), 0},
    {"not active with impossible dates", 0, D(0, 0, 0), Z(0), D(0, 0, 0), Z(0), 0},
    {"one minute long", 2, D(2025, 5, 1), Z(10), D(2025, 5, 1), Z(10, 1), 0},
    {"end a day before the begin", 3, D(2025, 5, 2), Z(0), D(2025, 5, 1), Z(0), 137},
    {"over the new year", 1, D(2025, 12, 24), Z(0), D(2026, 1, 6), Z(0), 0},
    {"from 31 April", 1, D(2025, 4, 31), Z(0), D(2025, 5, 6), Z(0), 137},
    {"to month 13", 1, D(2025, 4, 1), Z(0), D(2025, 13, 6), Z(0), 137},
};

class HolidayCheckTest : public ProjectCheckTest, public ::testing::WithParamInterface<HolidayCase> {};

TEST_P(HolidayCheckTest, CodeOfTheHolidayPeriod)
{
    const HolidayCase& c = GetParam();
    TFerien& f = Data.Setting.Ferien[8];
    // The last field, 99, is a stale Code that CheckFerien must overwrite.
    f = TFerien{c.fu, c.sd, c.sz, c.ed, c.ez, 99};
    CheckFerien();
    EXPECT_EQ(f.Code, c.code);
}

// Each instance is named after its row's description, cleaned by CaseName.
INSTANTIATE_TEST_SUITE_P(Periods, HolidayCheckTest, ::testing::ValuesIn(kHolidayCases),
    [](const auto& row) { return CaseName(row.param.name); });

struct SoWiCase {
    const char* name;
    uint32_t flagsC;
    int32_t position;
    const char* tableName;
    // activeRow marks row 2030 of the own table as active. fehler is the expected SoWiFehler.
    bool activeRow;
    int32_t fehler;
};

// Group 2 (0x40000) has the own table at position 8, group 5 (0x200000) at 9.
const SoWiCase kSoWiCases[] = {
    {"own table without name and year", 0x40000, 8, "", false, 1},
    {"own table with name, no active year", 0x40000, 8, "IL", false, 1},
    {"own table with an active year, no name", 0x40000, 8, "", true, 1},
    {"usable own table", 0x40000, 8, "IL", true, 0},
    {"own table in group 5", 0x200000, 9, "", false, 1},
    {"another rule", 0x40000, 1, "", false, 0},
    {"position 8 of group 1 is not the table", 0x20000, 8, "", false, 0},
    {"device without a rule choice", 0x400000, 8, "", false, 0},
    {"position beyond the list", 0x40000, 57, "", false, 0},
    {"negative position", 0x40000, -3, "", false, 0},
};

class SoWiCheckTest : public ProjectCheckTest, public ::testing::WithParamInterface<SoWiCase> {};

TEST_P(SoWiCheckTest, OwnTableMustBeUsableWhenChosen)
{
    // The own table gives SoWiFehler 1 only when the device's group chooses it at its position and
    // the table lacks a name or an active year. Any other rule, group, device or an SRe outside
    // the list gives 0. In every row the stale 7 is replaced.
    const SoWiCase& c = GetParam();
    DeviceInfo.FlagsC = c.flagsC;
    Data.Setting.SoWi.SRe = c.position;
    Data.Setting.SoWiTab.Na = c.tableName;
    Data.Setting.SoWiTab.Zeilen[2030].A = c.activeRow ? 1 : 0;
    Data.Setting.SoWiFehler = 7; // stale
    CheckFerien();
    EXPECT_EQ(Data.Setting.SoWiFehler, c.fehler);
}

INSTANTIATE_TEST_SUITE_P(Rules, SoWiCheckTest, ::testing::ValuesIn(kSoWiCases),
    [](const auto& row) { return CaseName(row.param.name); });

TEST_F(ProjectCheckTest, AstroTableNeedsANameOnlyWhenEnabledOnDevicesThatAskForIt)
{
    struct Case {
        uint32_t flagsA;
        uint8_t en;
        const char* name;
        int32_t fehler;
    };
    // Only with FlagsA bit 0x400 set and the table enabled does an empty name give Fehler 1.
    // 0xFFFFFBFF has every bit but 0x400, so the other flags do not count.
    const Case cases[] = {
        {0x400, 1, "", 1},
        {0x400, 1, "NBN", 0}, // the rows may all be the defaults
        {0x400, 0, "", 0},
        {0x0, 1, "", 0},
        {0xFFFFFBFF, 1, "", 0},
    };
    for (const Case& c : cases) {
        DeviceInfo.FlagsA = c.flagsA;
        Data.AstroTab.En = c.en;
        Data.AstroTab.Na = c.name;
        Data.AstroTab.Fehler = 5;
        CheckAstroTab();
        EXPECT_EQ(Data.AstroTab.Fehler, c.fehler) << std::hex << c.flagsA << " " << int{c.en} << " " << c.name;
    }
}

TEST_F(ProjectCheckTest, ProjectFlagComesFromEverySource)
{
    // Each lambda plants one fault in an otherwise empty project, and UpdateErrorFlag must then
    // set Data.Fehler to 1. With FlagsA 0x20000 the tariff programs are checked. On such a device
    // a tariff data set where no program uses a channel is a fault by itself.
    const std::pair<const char*, std::function<void()>> sources[] = {
        {"channel", [] { Data.K[8].Fehler = 255; }},
        {"holiday period", [] { Data.Setting.Ferien[8].Code = 137; }},
        {"summer/winter table", [] { Data.Setting.SoWiFehler = 1; }},
        {"astro table", [] { Data.AstroTab.Fehler = 1; }},
        {"tariff program", [] {
             DeviceInfo.FlagsA = 0x20000;
             TarifDaten.Prog[1].Ka1 = 1; // channels but no name
         }},
        {"tariff device without any channel", [] { DeviceInfo.FlagsA = 0x20000; }},
    };
    UpdateErrorFlag();
    EXPECT_EQ(Data.Fehler, 0);
    for (const auto& [name, makeFault] : sources) {
        // Each source starts from empty data and FlagsA 0, so only the planted fault can raise the
        // flag.
        Data = TData{};
        TarifDaten = TTarif{};
        DeviceInfo.FlagsA = 0;
        Data.Fehler = 0;
        makeFault();
        UpdateErrorFlag();
        EXPECT_EQ(Data.Fehler, 1) << name;
    }

    // Channels beyond the device count for nothing.
    Data = TData{};
    TarifDaten = TTarif{};
    DeviceInfo.FlagsA = 0;
    // Data.Fehler starts at 1 to show that it is recomputed. Channel 9 and period 9 lie beyond the
    // fixture's 8 channels.
    Data.Fehler = 1;
    Data.K[9].Fehler = 255;
    Data.Setting.Ferien[9].Code = 137;
    UpdateErrorFlag();
    EXPECT_EQ(Data.Fehler, 0);
}

// FindFirstError: a small project with faults in several places and the
// place that must be named first.
struct SearchCase {
    const char* name;
    // setUp plants the faults in the fixture's empty project. found is what FindFirstError must
    // return.
    void (*setUp)();
    bool found;
    std::array<int32_t, 7> cells; // FehlerKanal .. FehlerTarif
};

// The search goes through the channels in ascending order. Within a channel it checks programs
// 0..16, each program's switching entries before its date entries, and then the channel's holiday
// period. After all channels come the summer/winter table, the astro table and the tariff
// programs. A holiday fault puts its period number into FehlerEinstellung. Faults in the tables
// leave FehlerKanal at 1 and FehlerProgramm at 0. With nothing found the cells equal NoErrorCells.
const SearchCase kSearchCases[] = {
    {"project without errors",
     [] {
         Data.K[1].P[0].SZ = {Point(Mon)};
         Data.K[1].P[1].DB = {kGoodDate};
     },
     false, NoErrorCells},
    {"switching entry: the first with an error code, not a hint",
     [] {
         // Entry 0 gets the hint 5 from the night break that follows it.
         Data.K[2].P[3].SZ = {Period(3, Z(20), Z(22)), Period(2, Z(18), Z(23)), Point(0), Point(0)};
     },
     true, {2, 3, 2, -1, -1, -1, 0}},
    {"date entry",
     [] { Data.K[1].P[2].DB = {kGoodDate, kGoodDate, kBadDate, kBadDate}; }, true, {1, 2, -1, 2, -1, -1, 0}},
    {"the lower program first",
     [] {
         Data.K[3].P[5].SZ = {Point(0)};
         Data.K[3].P[4].DB = {kBadDate};
     },
     true, {3, 4, -1, 0, -1, -1, 0}},
    {"switching entries before date entries of one program",
     [] {
         Data.K[3].P[4].DB = {kBadDate};
         Data.K[3].P[4].SZ = {Point(Mon), Point(0)};
     },
     true, {3, 4, 1, -1, -1, -1, 0}},
    {"program 16 is searched too",
     [] { Data.K[8].P[16].DB = {kGoodDate, kBadDate}; }, true, {8, 16, -1, 1, -1, -1, 0}},
    {"program error before the holiday period of the same channel",
     [] {
         FaultyHoliday(2);
         Data.K[2].P[7].DB = {kBadDate};
     },
     true, {2, 7, -1, 0, -1, -1, 0}},
    {"holiday period of an earlier channel first",
     [] {
         FaultyHoliday(2);
         Data.K[5].P[0].SZ = {Point(0)};
     },
     true, {2, 0, -1, -1, 2, -1, 0}},
    {"program error of an earlier channel first",
     [] {
         FaultyHoliday(5);
         Data.K[4].P[0].SZ = {Point(0)};
     },
     true, {4, 0, 0, -1, -1, -1, 0}},
    {"channel errors before the summer/winter table",
     [] {
         DeviceInfo.FlagsC = 0x40000;
         Data.Setting.SoWi.SRe = 8;
         FaultyHoliday(8);
     },
     true, {8, 0, -1, -1, 8, -1, 0}},
    {"summer/winter table before the astro table",
     [] {
         DeviceInfo.FlagsC = 0x40000;
         Data.Setting.SoWi.SRe = 8;
         DeviceInfo.FlagsA = 0x400 | 0x20000;
         Data.AstroTab.En = 1;
     },
     true, {1, 0, -1, -1, 0, -1, 0}},
    {"astro table before the tariff programs",
     [] {
         DeviceInfo.FlagsA = 0x400 | 0x20000;
         Data.AstroTab.En = 1;
     },
     true, {1, 0, -1, -1, -1, 0, 0}},
    {"first tariff program with a code",
     [] {
         DeviceInfo.FlagsA = 0x20000;
         TarifDaten.Prog[1] = TTarifProg{0, "NAME", 0, 0, 1, 0, 0, 0};
         TarifDaten.Prog[7].Ka3 = 2; // no name
         TarifDaten.Prog[9].Ka1 = 3;
     },
     true, {1, 0, -1, -1, -1, -1, 7}},
    {"tariff device without channels in any program",
     [] { DeviceInfo.FlagsA = 0x20000; }, true, {1, 0, -1, -1, -1, -1, 1}},
    {"channels beyond the device are not searched",
     [] {
         Data.K[9].P[0].SZ = {Point(0)};
         FaultyHoliday(9);
     },
     false, NoErrorCells},
};

class FindFirstErrorTest : public ProjectCheckTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(FindFirstErrorTest, NamesThePlaceOfTheFirstError)
{
    const SearchCase& c = GetParam();
    // Cells of an earlier search must not survive.
    FehlerKanal = 77;
    FehlerProgramm = FehlerSZ = FehlerDB = FehlerEinstellung = FehlerAstroTab = FehlerTarif = 55;
    c.setUp();

    // FindFirstError also sets Data.Fehler to match what it returns.
    EXPECT_EQ(FindFirstError(), c.found);
    EXPECT_EQ(ErrorCells(), c.cells);
    EXPECT_EQ(Data.Fehler, c.found ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Projects, FindFirstErrorTest, ::testing::ValuesIn(kSearchCases),
    [](const auto& row) { return CaseName(row.param.name); });

TEST_F(ProjectCheckTest, CheckAllRecomputesEveryCodeAndClearsStaleFlags)
{
    // The hint scenario of the search table: the hint itself is no error.
    Data.K[2].P[3].SZ = {Period(3, Z(20), Z(22)), Period(2, Z(18), Z(23))};
    // The bad date entry must make channel 1 faulty although its flag starts at 0. Channel 3 and
    // period 4 carry stale flags that CheckAll must clear, so it recomputes entry codes, channel
    // flags, holiday codes and the project flag.
    Data.K[1].P[1].DB = {kBadDate};
    Data.K[1].Fehler = 0;
    Data.K[3].Fehler = 255; // stale
    Data.K[3].P[0].SZFehler = 255; // stale
    Data.Setting.Ferien[4].Code = 137; // stale, not active
    CheckAll();

    // Entry 0 gets code 5, a hint that counts neither for SZFehler nor for the channel flag.
    EXPECT_EQ(Data.K[2].P[3].SZ[0].Code, 5);
    EXPECT_EQ(Data.K[2].P[3].SZFehler, 0);
    EXPECT_EQ(Data.K[2].Fehler, 0);
    EXPECT_EQ(Data.K[1].P[1].DB[0].Code, 136);
    EXPECT_EQ(Data.K[1].Fehler, 255);
    EXPECT_EQ(Data.K[3].Fehler, 0);
    EXPECT_EQ(Data.Setting.Ferien[4].Code, 0);
    EXPECT_EQ(Data.Fehler, 1);

    // Once the bad date entry is gone, a second CheckAll clears the channel flag and the project
    // flag.
    Data.K[1].P[1].DB.clear();
    CheckAll();
    EXPECT_EQ(Data.K[1].Fehler, 0);
    EXPECT_EQ(Data.Fehler, 0);
}

TEST_F(ProjectCheckTest, DamagedDeviceCountAndEntriesStayInsideTheProject)
{
    // 255 channels on the device and out-of-range values in the last channel and program. The
    // search must stay within the 100 channels and still report entry 1 of K[100].P[16]; entry 0,
    // of kind 200, is not the one named.
    DeviceInfo.Kanaele = 255;
    Data.K[100].P[16].DB = {Range(200, D(65535, 0, 99), Z(-5, 99, 99), D(0, 13, 0), Z(INT32_MAX), INT32_MIN)};
    Data.K[100].P[16].DB.push_back(Range(2, D(65535, 0, 99), Z(-5), D(2025, 1, 1), Z(INT32_MAX), INT32_MIN));
    Data.Setting.SoWi.SRe = INT32_MIN;
    EXPECT_TRUE(FindFirstError());
    EXPECT_EQ(ErrorCells(), (std::array<int32_t, 7>{100, 16, -1, 1, -1, -1, 0}));
}

struct RangeCase {
    const char* name;
    int32_t mo;
    uint32_t flagsA;
    TZeit se, de, sa, da;
    int32_t code24E, code24A;
};

// A range is flagged when its start and end agree to the minute, seconds ignored, and KeineZeit as
// start means no range. With Mo 0 or 2 the hints are 3 for SE/DE and 1 for SA/DA. With Mo 1 they
// are 4 and 2. FlagsA 0x100 does not change mode 2.
const RangeCase kRangeCases[] = {
    {"no ranges set", 0, 0, KeineZeit, Z(0, 1), KeineZeit, Z(0, 1), 0, 0},
    {"both ranges over 24 hours", 0, 0, Z(6), Z(6), Z(22), Z(22), 3, 1},
    {"astro mode 1 names them the other way", 1, 0, Z(6), Z(6), Z(22), Z(22), 4, 2},
    {"astro mode 2 keeps the usual hints", 2, 0, Z(6), Z(6), Z(22), Z(22), 3, 1},
    {"astro mode 2 shown as astro pulse", 2, 0x100, Z(6), Z(6), Z(22), Z(22), 3, 1},
    {"seconds do not count", 0, 0, Z(6, 0, 0), Z(6, 0, 30), Z(22, 15, 59), Z(22, 15), 3, 1},
    {"one minute apart", 1, 0, Z(6), Z(6, 1), Z(22, 1), Z(22), 0, 0},
    {"only the night break", 1, 0, KeineZeit, KeineZeit, Z(0), Z(0), 0, 2},
    {"end without start", 0, 0, KeineZeit, Z(24), Z(5), Z(6), 0, 0},
};

class Range24hTest : public ProjectCheckTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Range24hTest, HintsOfRangesCoveringTheWholeDay)
{
    const RangeCase& c = GetParam();
    DeviceInfo.FlagsA = c.flagsA;
    Data.K[6].Mo = c.mo;
    TP& prog = Data.K[6].P[2];
    prog.SE = c.se;
    prog.DE = c.de;
    prog.SA = c.sa;
    prog.DA = c.da;
    // Both start at the stale 9, so each row must overwrite them, also with 0.
    prog.Code24E = prog.Code24A = 9; // stale
    SetRange24hCodes(6, 2);
    EXPECT_EQ(prog.Code24E, c.code24E);
    EXPECT_EQ(prog.Code24A, c.code24A);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Range24hTest, ::testing::ValuesIn(kRangeCases),
    [](const auto& row) { return CaseName(row.param.name); });

TEST_F(ProjectCheckTest, RangeHintsOutsideTheProjectAreIgnored)
{
    // Channels and programs outside the project must be ignored here as in CheckDBEntries.
    for (const auto& [k, p] : {std::pair{0, 0}, {101, 0}, {1, 17}, {1, -1}})
        SetRange24hCodes(k, p);
}

} // namespace
