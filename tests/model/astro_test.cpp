/*
 * Checks the sun model: the sun formula against a reference data file and against fixed
 * properties, the latitude and polar tables, the fixed own tables, and how AstroTimesOfDay turns
 * minutes UTC into local times. It also covers the zone, longitude, channel offsets, clamping,
 * summer time and own-table choice. Further tests cover the yearly cache ComputeAstroYear and the
 * astro channel modes. Every test works on the global Data and DeviceInfo, which the fixture
 * clears before each test and restores afterwards. The helpers compare minute values on the
 * 24-hour circle and build TZeit values from minute counts.
 */
#include "astro/astro.h"
#include "astro/astro_tables.h"
#include "devices/device_info.h"
#include "project/project_globals.h"
#include "time/summer_time.h"
#include "test_environment.h"
#include "time/time_of_day.h"

#include <QFile>

#include <cstdlib>

#include <limits>

namespace {

// Fixture that isolates the global project Data and DeviceInfo, so settings one test writes into
// them never reach another test.
class AstroTest : public PlexaTest {
protected:
    // The base SetUp runs first, then the globals are copied aside before being reset to
    // default-constructed values; TearDown restores them in the reverse order.
    void SetUp() override
    {
        PlexaTest::SetUp();
        savedData_ = Data;
        savedDevice_ = DeviceInfo;
        Data = TData{};
        DeviceInfo = TDeviceInfo{};
    }
    void TearDown() override
    {
        Data = savedData_;
        DeviceInfo = savedDevice_;
        PlexaTest::TearDown();
    }
    // Writes the location straight into Data.Ort. In these tests zone 13 adds 60 minutes to UTC
    // and zone 14 adds 120.
    static void SetLocation(int longitude, int latitude, int zone = 13)
    {
        Data.Ort.La = longitude;
        Data.Ort.Br = latitude;
        Data.Ort.Zz = zone;
    }

private:
    TData savedData_;
    TDeviceInfo savedDevice_;
};

// Distance between two minutes of the day on the 1440-minute circle, so a time just past midnight
// is close to one just before it: 1439 and 1 give |1438| % 1440 = 1438, then min(1438, 2) = 2.
int CircularDistance(int a, int b)
{
    const int d = std::abs(a - b) % 1440;
    return std::min(d, 1440 - d);
}

// Turns minutes since midnight into a TZeit with seconds 0, e.g. 466 gives {7, 46, 0}; meant for
// non-negative minutes below 1440.
TZeit Min(int minutes)
{
    return TZeit{minutes / 60, minutes % 60, 0};
}

// The program's sun formula against the NOAA solar calculation
// (tests/model/tools/make_sun_golden.py), times in UTC at longitude 0. Up to
// 50 degrees they agree within two minutes; further north and south the sun
// crosses the horizon at a shallow angle, so the formula's small error in the
// declination grows to three or four minutes.
TEST_F(AstroTest, SunFormulaAgreesWithIndependentSolarCalculation)
{
    QFile file(QStringLiteral(PLEXA_SOURCE_DIR "/tests/model/data/sun_golden.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Rows are counted by kind so the closing checks can prove that the file held enough data of
    // each kind.
    int timed = 0, polarDays = 0, polarNights = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        ASSERT_EQ(f.size(), 6) << line.constData();
        // Each row is latitude, year, day of year, twilight reference, then sunrise and sunset in
        // minutes UTC.
        const int lat = f[0].toInt(), year = f[1].toInt(), day = f[2].toInt(), ref = f[3].toInt();
        const int rise = f[4].toInt(), set = f[5].toInt();
        const SunTimes t = SunRiseSetAt(day, year, ref, lat);
        // A rise value from PolarTag upward marks a polar row: then both codes must match exactly,
        // and the row counts as a polar day only when rise equals PolarTag.
        if (rise >= PolarTag) {
            EXPECT_EQ(t, (SunTimes{rise, set})) << line.constData();
            (rise == PolarTag ? polarDays : polarNights)++;
            continue;
        }
        const int tolerance = std::abs(lat) <= 50 ? 2 : 4;
        EXPECT_LE(CircularDistance(t.Aufgang, rise), tolerance) << line.constData();
        EXPECT_LE(CircularDistance(t.Untergang, set), tolerance) << line.constData();
        ++timed;
    }
    // Minimum counts make an empty or truncated data file fail instead of passing with no checks
    // at all.
    EXPECT_GT(timed, 500);
    EXPECT_GT(polarDays, 10);
    EXPECT_GT(polarNights, 10);
}

TEST_F(AstroTest, SunFormulaReadsProjectLatitudeAndTreatsUnknownReferenceAsSunset)
{
    SetLocation(0, 48);
    // Reference 7 is not a known twilight reference, so it must give the same times as reference
    // 0.
    EXPECT_EQ(SunRiseSet(100, 2025, 0), SunRiseSetAt(100, 2025, 0, 48));
    EXPECT_EQ(SunRiseSet(100, 2025, 7), SunRiseSetAt(100, 2025, 0, 48));
    // Deeper twilight references start the day earlier and end it later.
    EXPECT_LT(SunRiseSet(100, 2025, 2).Aufgang, SunRiseSet(100, 2025, 1).Aufgang);
    EXPECT_LT(SunRiseSet(100, 2025, 1).Aufgang, SunRiseSet(100, 2025, 0).Aufgang);
    // A latitude beyond the poles (damaged project) counts as the equator.
    EXPECT_EQ(SunRiseSetAt(100, 2025, 0, 95), SunRiseSetAt(100, 2025, 0, 0));
}

// A time that rounds up to midnight is the first minute of the day, not
// 24:00, which elsewhere means "no time".
TEST_F(AstroTest, SunFormulaNeverGivesMinute1440)
{
    const struct {
        int day, year, reference, latitude;
    } cases[] = {
        {193, 2024, 2, 56}, // sunset 23:59:59.x UTC
        {10, 2020, 1, -62}, // sunset
        {276, 2021, 0, -85}, // sunrise
        {136, 2022, 0, 70}, // sunrise
    };
    for (const auto& c : cases) {
        const SunTimes t = SunRiseSetAt(c.day, c.year, c.reference, c.latitude);
        // Each case rounds one time up to midnight, and that time must come out as 0, never as
        // 1440.
        EXPECT_TRUE(t.Aufgang == 0 || t.Untergang == 0) << c.latitude << " day " << c.day;
        EXPECT_LT(t.Aufgang, 1440) << c.latitude << " day " << c.day;
        EXPECT_LT(t.Untergang, 1440) << c.latitude << " day " << c.day;
    }
}

TEST_F(AstroTest, LatitudeTablesHoldTheFixedRowsAndFollowTheSunFormula)
{
    // Expected rows for latitudes 48 and 0: 24 entries each, in minutes UTC.
    const std::array<int32_t, 24> rise48{470, 464, 447, 422, 392, 360, 328, 297, 270, 251, 241, 242, 253, 270, 291,
        313, 335, 357, 380, 404, 429, 451, 466, 470};
    const std::array<int32_t, 24> set48{977, 996, 1021, 1047, 1071, 1095, 1118, 1141, 1164, 1184, 1198, 1204, 1198,
        1182, 1158, 1128, 1095, 1063, 1031, 1002, 980, 968, 968, 980};
    const std::array<int32_t, 24> rise0{360, 366, 370, 370, 368, 364, 359, 355, 353, 353, 356, 359, 362, 363, 362,
        358, 353, 347, 343, 340, 342, 346, 353, 361};
    const std::array<int32_t, 24> set0{1087, 1093, 1097, 1097, 1094, 1090, 1085, 1082, 1080, 1080, 1083, 1086, 1089,
        1090, 1088, 1084, 1079, 1074, 1069, 1067, 1069, 1074, 1081, 1088};
    EXPECT_EQ(SunriseByLatitude[48], rise48);
    EXPECT_EQ(SunsetByLatitude[48], set48);
    EXPECT_EQ(SunriseByLatitude[0], rise0);
    EXPECT_EQ(SunsetByLatitude[0], set0);

    // Entry k of a latitude row is compared with the formula at day 1 + 16k of 2015, within 2
    // minutes, for every latitude from -60 to 60.
    for (int lat = -60; lat <= 60; ++lat) {
        for (int k = 0; k < 24; ++k) {
            const SunTimes t = SunRiseSetAt(1 + 16 * k, 2015, 0, lat);
            EXPECT_NEAR(SunriseByLatitude[lat][static_cast<std::size_t>(k)], t.Aufgang, 2) << lat << " " << k;
            EXPECT_NEAR(SunsetByLatitude[lat][static_cast<std::size_t>(k)], t.Untergang, 2) << lat << " " << k;
        }
    }
}

struct TableCase {
    int latitude;
    int day;
    SunTimes expected;
};

TEST_F(AstroTest, LatitudeAndPolarTableLookup)
{
    // Between rows the value is interpolated and truncated. Day 9 lies halfway between days 1 and
    // 17, so (470 + 464) / 2 = 467 and (977 + 996) / 2 = 986.5, giving 986. Day 366 lies 13 days
    // past day 353, so sunrise is 353 + 13 * 8 / 16 = 359.5, giving 359. At latitude 80 on day 60,
    // sunrise is 43 * 600 / 51 = 505, plus 60, giving 565, and sunset is 1440 - 565 = 875.
    const TableCase cases[] = {
        {48, 1, {470, 977}},
        {48, 9, {467, 986}}, // halfway between two rows
        {0, 366, {359, 1086}}, // last two entries, 13/16 of the way
        {72, 172, {PolarTag, PolarTag}},
        {72, 355, {PolarNacht, PolarNacht}},
        {66, 170, {PolarTag, PolarTag}},
        {-66, 344, {SunRiseSetTableAt(344, -66).Aufgang, PolarTag}},
        {80, 150, {PolarTag, PolarTag}},
        {80, 350, {PolarNacht, PolarNacht}},
        {-80, 150, {PolarNacht, PolarNacht}},
        {-80, 10, {PolarTag, PolarTag}},
        {80, 103, {60, PolarTag}}, // d1 in the north
        {80, 242, {PolarTag, 1380}}, // d2 in the north
        {80, 60, {(103 - 60) * 600 / (103 - 52) + 60, 1440 - ((103 - 60) * 600 / (103 - 52) + 60)}},
        {80, 260, {(260 - 242) * 600 / (294 - 242) + 60, 1440 - ((260 - 242) * 600 / (294 - 242) + 60)}},
        {-90, 82, {PolarTag, 1380}}, // d0 in the south
        {-90, 264, {60, PolarTag}}, // d3 in the south
        {90, 77, {60, PolarTag}},
        {95, 100, SunRiseSetTableAt(100, 0)}, // beyond the pole: the default latitude
    };
    for (const TableCase& c : cases)
        EXPECT_EQ(SunRiseSetTableAt(c.day, c.latitude), c.expected) << c.latitude << " day " << c.day;

    SetLocation(0, 48);
    // The form without a latitude reads latitude 48 from the project, so it must match the day-9
    // row above.
    EXPECT_EQ(SunRiseSetTable(9), (SunTimes{467, 986}));
    // Latitude 66 keeps its sunrise on the first of its special summer days.
    EXPECT_LT(SunRiseSetTableAt(163, 66).Aufgang, 720);
    EXPECT_EQ(SunRiseSetTableAt(163, 66).Untergang, PolarTag);
}

TEST_F(AstroTest, ReadyMadeOwnTablesHoldThePublishedDays)
{
    struct Row {
        int day;
        FixedAstroRow met;
        FixedAstroRow nbn;
    };
    const Row rows[] = {
        {1, {8, 25, 17, 0}, {8, 46, 16, 47}},
        {60, {7, 9, 18, 33}, {7, 29, 18, 22}},
        {80, {6, 26, 19, 9}, {6, 46, 18, 56}},
        {172, {3, 59, 21, 20}, {4, 8, 21, 20}},
        {266, {6, 9, 18, 56}, {6, 29, 18, 41}},
        {355, {8, 22, 16, 54}, {8, 42, 16, 39}},
        {366, {8, 25, 17, 2}, {8, 45, 16, 47}},
    };
    auto same = [](const FixedAstroRow& a, const FixedAstroRow& b) {
        return a.RiseHour == b.RiseHour && a.RiseMinute == b.RiseMinute && a.SetHour == b.SetHour
            && a.SetMinute == b.SetMinute;
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(same(AstroTableMET[r.day], r.met)) << "MET day " << r.day;
        EXPECT_TRUE(same(AstroTableNBN[r.day], r.nbn)) << "NBN day " << r.day;
    }
    for (const FixedAstroTable* table : {&AstroTableMET, &AstroTableNBN}) {
        for (const FixedAstroRow& row : *table) {
            EXPECT_LT(row.RiseHour, 12);
            EXPECT_LT(row.RiseMinute, 60);
            EXPECT_GE(row.SetHour, 12);
            EXPECT_LT(row.SetHour, 24);
            EXPECT_LT(row.SetMinute, 60);
        }
    }
}

TEST_F(AstroTest, TimesOfDayApplyZoneLongitudeOffsetsAndClamps)
{
    // The offsets leave time on one side of noon. Offset OM pushes sunrise to 1430, but it stops
    // at 719 (11:59). Offset OA pulls sunset down to 660, but it stops at 720 (12:00).
    SetLocation(16, 48, 13);
    // Day 1 from the table: 470 and 977 minutes UTC, +60 for the zone, -64 for
    // 16 degrees east.
    TAstroTag tag = AstroTimesOfDay(1, 0, 2025, true, false);
    EXPECT_EQ(tag.Aufgang, Min(466));
    EXPECT_EQ(tag.Untergang, Min(973));
    EXPECT_EQ(tag.AufgangSommer, 0);

    Data.K[3].OM = 1430 - 466; // would be 23:50
    Data.K[3].OA = 660 - 973; // would be 11:00
    tag = AstroTimesOfDay(1, 3, 2025, true, false);
    EXPECT_EQ(tag.Aufgang, Min(719));
    EXPECT_EQ(tag.Untergang, Min(720));
    Data.K[3].OM = -10;
    Data.K[3].OA = 25;
    tag = AstroTimesOfDay(1, 3, 2025, true, false);
    // Inside those limits the offsets simply add: 466 - 10 = 456 and 973 + 25 = 998.
    EXPECT_EQ(tag.Aufgang, Min(456));
    EXPECT_EQ(tag.Untergang, Min(998));

    // Offsets at the ends of their range (a damaged file) end at the limits.
    Data.K[3].OM = std::numeric_limits<int32_t>::max();
    Data.K[3].OA = std::numeric_limits<int32_t>::min();
    tag = AstroTimesOfDay(1, 3, 2025, true, true);
    EXPECT_EQ(tag.Aufgang, Min(719));
    EXPECT_EQ(tag.Untergang, Min(720));

    // A zone index from a damaged file counts as the default zone 13.
    Data.Ort.Zz = 40;
    EXPECT_EQ(AstroTimesOfDay(1, 0, 2025, true, false).Aufgang, Min(466));
    Data.Ort.Zz = 12;
    // Zone 12 gives 60 minutes less than zone 13: 466 - 60 = 406.
    EXPECT_EQ(AstroTimesOfDay(1, 0, 2025, true, false).Aufgang, Min(406));

    // Polar codes pass through unchanged.
    SetLocation(16, 80, 13);
    tag = AstroTimesOfDay(150, 0, 2025, true, true);
    EXPECT_TRUE(IsPolarDay(tag.Aufgang));
    EXPECT_TRUE(IsPolarDay(tag.Untergang));
    // A polar day is carried as the code {24, 1, 0} rather than a clock time.
    EXPECT_EQ(tag.Aufgang, (TZeit{24, 1, 0}));
    EXPECT_TRUE(IsPolarNight(AstroTimesOfDay(350, 0, 2025, true, true).Untergang));
}

TEST_F(AstroTest, TimesOfDayAddSummerTimeWithFlag)
{
    SetLocation(4, 51, 13);
    // With the Europe rule, day 172 falls in summer time and both times move by 60 minutes with
    // their summer flags set. January is left unchanged even when summer time is asked for.
    SetSoWiRule(Data.Setting.SoWi, 1); // Europe
    const TAstroTag winter = AstroTimesOfDay(172, 0, 2025, true, false);
    const TAstroTag summer = AstroTimesOfDay(172, 0, 2025, true, true);
    EXPECT_EQ(ZeitZuMinuten(summer.Aufgang), ZeitZuMinuten(winter.Aufgang) + 60);
    EXPECT_EQ(ZeitZuMinuten(summer.Untergang), ZeitZuMinuten(winter.Untergang) + 60);
    EXPECT_EQ(summer.AufgangSommer, 1);
    EXPECT_EQ(summer.UntergangSommer, 1);
    const TAstroTag january = AstroTimesOfDay(15, 0, 2025, true, true);
    EXPECT_EQ(january, AstroTimesOfDay(15, 0, 2025, true, false));
    EXPECT_EQ(january.AufgangSommer, 0);
}

TEST_F(AstroTest, TimesOfDayChooseOwnTableOrSunFormula)
{
    // Own-table rows are indexed by day of a leap year, and their times are used as they stand,
    // with no zone or longitude correction.
    SetLocation(16, 48, 14);
    Data.AstroTab.En = 1;
    Data.AstroTab.T[60] = TAstroZeile{0, {6, 0, 0}, {18, 0, 0}};
    Data.AstroTab.T[61] = TAstroZeile{0, {6, 30, 0}, {18, 30, 0}};
    // Without the device's own-table flag the latitude tables apply.
    EXPECT_EQ(AstroTimesOfDay(60, 0, 2017, true, false), AstroTimesOfDay(60, 0, 2017, false, false));

    DeviceInfo.FlagsB = 0x10;
    // 2017 has no 29 February: its day 60 (1 March) is row 61 of the table.
    EXPECT_EQ(AstroTimesOfDay(60, 0, 2017, true, false).Aufgang, (TZeit{6, 30, 0}));
    EXPECT_EQ(AstroTimesOfDay(60, 0, 2016, true, false).Aufgang, (TZeit{6, 0, 0}));
    EXPECT_EQ(AstroTimesOfDay(59, 0, 2017, true, false).Aufgang, (TZeit{7, 0, 0}));
    Data.K[1].OA = 5;
    // Channel offsets still apply to own-table times: 18:30 plus OA 5 gives 18:35.
    EXPECT_EQ(AstroTimesOfDay(60, 1, 2017, true, false).Untergang, (TZeit{18, 35, 0}));
    // Once the table's enable field is cleared, the latitude tables apply again even with the
    // device flag set.
    Data.AstroTab.En = 0;
    EXPECT_NE(AstroTimesOfDay(60, 0, 2017, true, false).Aufgang, (TZeit{6, 30, 0}));

    // The sun formula serves channels with a twilight reference on devices
    // that offer it; sunset (reference 0) keeps the tables.
    const int correction = 8 * 15 - 16 * 4; // zone 14 is UTC+2 h
    // Channel 2's AZ selects twilight reference 1. Without the device flag set below, it still
    // gets the latitude tables.
    Data.K[2].AZ = 1;
    EXPECT_EQ(ZeitZuMinuten(AstroTimesOfDay(100, 2, 2025, true, false).Aufgang),
        SunRiseSetTableAt(100, 48).Aufgang + correction);
    DeviceInfo.FlagsA = 0x2000000;
    EXPECT_EQ(ZeitZuMinuten(AstroTimesOfDay(100, 2, 2025, true, false).Aufgang),
        SunRiseSetAt(100, 2025, 1, 48).Aufgang + correction);
    EXPECT_EQ(ZeitZuMinuten(AstroTimesOfDay(100, 0, 2025, true, false).Aufgang),
        SunRiseSetTableAt(100, 48).Aufgang + correction);
}

TEST_F(AstroTest, KeepEarlierAndLaterZeit)
{
    struct Case {
        TZeit stored;
        TZeit neu;
        TZeit earlier;
        TZeit later;
    };
    // The same polar codes that AstroTimesOfDay returns.
    const TZeit day{24, 1, 0}, night{24, 2, 0};
    const Case cases[] = {
        {{7, 0, 0}, {6, 59, 0}, {6, 59, 0}, {7, 0, 0}},
        {{7, 0, 0}, {7, 1, 0}, {7, 0, 0}, {7, 1, 0}},
        {{7, 0, 0}, day, day, day}, // a polar code replaces a time
        {day, {3, 0, 0}, day, day}, // and stays the earliest once stored
        {day, night, day, night},
    };
    for (const Case& c : cases) {
        // Both results start from the stored time, so each case checks one update of the earliest
        // and of the latest time.
        TZeit e = c.stored, l = c.stored;
        KeepEarlierZeit(e, c.neu);
        KeepLaterZeit(l, c.neu);
        EXPECT_EQ(e, c.earlier);
        EXPECT_EQ(l, c.later);
    }
}

TEST_F(AstroTest, AstroYearHoldsDaysExtremesAndPolarMark)
{
    // With two channels, ComputeAstroYear fills the location and channels 1 and 2. Channel 2's
    // morning offset of 10 must shift its earliest sunrise by 10 minutes.
    DeviceInfo.Kanaele = 2;
    SetLocation(16, 48, 13);
    Data.K[2].OM = 10;
    ComputeAstroYear(2025);
    EXPECT_EQ(YearData.Jahr, 2025);
    EXPECT_EQ(YearData.Ort.Tag[1], AstroTimesOfDay(1, 0, 2025, true, true));
    EXPECT_EQ(YearData.K[2].Tag[200], AstroTimesOfDay(200, 2, 2025, true, true));
    EXPECT_EQ(YearData.Ort.Polar, 0);
    int earliest = 1440, latest = 0;
    // Day 366 is not checked, because 2025 is a common year.
    for (int n = 1; n <= 365; ++n) {
        earliest = std::min(earliest, ZeitZuMinuten(YearData.Ort.Tag[n].Aufgang));
        latest = std::max(latest, ZeitZuMinuten(YearData.Ort.Tag[n].Aufgang));
    }
    EXPECT_EQ(ZeitZuMinuten(YearData.Ort.FruehAufgang), earliest);
    EXPECT_EQ(ZeitZuMinuten(YearData.Ort.SpaetAufgang), latest);
    EXPECT_EQ(ZeitZuMinuten(YearData.K[2].FruehAufgang), earliest + 10);

    SetLocation(16, 80, 13);
    // At latitude 80 the year holds polar days and nights, so the location and every channel get
    // the polar mark.
    ComputeAstroYear(2024);
    EXPECT_EQ(YearData.Ort.Polar, 1);
    EXPECT_EQ(YearData.K[1].Polar, 1);
    EXPECT_EQ(YearData.K[2].Polar, 1);
    EXPECT_TRUE(IsPolarDay(YearData.Ort.Tag[150].Aufgang));
    // January's polar night is the first code met, and it stays.
    EXPECT_TRUE(IsPolarNight(YearData.Ort.FruehAufgang));
    EXPECT_TRUE(IsPolarNight(YearData.Ort.SpaetAufgang));
}

TEST_F(AstroTest, AstroModesAndPulses)
{
    // Mode 2 becomes 3 only when the given device bits are set; mode 1 stays 1.
    EXPECT_EQ(AstroModusGeraet(2, 0x100), 3);
    EXPECT_EQ(AstroModusGeraet(2, 0), 2);
    EXPECT_EQ(AstroModusGeraet(1, 0x100), 1);

    struct Case {
        int mo;
        int im;
        bool morning, evening, morningOnly, eveningOnly;
    };
    // Mode 3 pulses at both ends of the day unless IM limits it: IM 1 means morning only and IM 2
    // evening only. Mode 0 never pulses.
    const Case cases[] = {
        {3, 0, true, true, false, false},
        {3, 1, true, false, true, false},
        {3, 2, false, true, false, true},
        {0, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        Data.K[5].Mo = c.mo;
        Data.K[5].IM = c.im;
        EXPECT_EQ(AstroPulseMorning(5), c.morning) << c.mo << c.im;
        EXPECT_EQ(AstroPulseEvening(5), c.evening) << c.mo << c.im;
        EXPECT_EQ(AstroPulseMorningOnly(5), c.morningOnly) << c.mo << c.im;
        EXPECT_EQ(AstroPulseEveningOnly(5), c.eveningOnly) << c.mo << c.im;
    }

    // AnyAstroChannel checks only channels up to Kanaele, and only while the tested FlagsA bit is
    // set. Channel 5 therefore never counts here, and channel 4 counts only while the bit is on.
    DeviceInfo.Kanaele = 4;
    Data.K[5].Kf = 1; // beyond the device's channels
    EXPECT_FALSE(AnyAstroChannel());
    DeviceInfo.FlagsA = 0x1000;
    EXPECT_FALSE(AnyAstroChannel());
    Data.K[4].Kf = 1;
    EXPECT_TRUE(AnyAstroChannel());
    DeviceInfo.FlagsA = 0;
    EXPECT_FALSE(AnyAstroChannel());
}

} // namespace
