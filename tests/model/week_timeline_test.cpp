/*
 * Tests how each channel program's switching entries (on/off points, pulses, cycles and periods)
 * become sorted lists of week seconds, and how the weekly on-time is derived from those lists. The
 * fixture writes entries into channel 1's program, builds that program's timeline and reads it
 * back from WData, so the expectations are week seconds counted from Monday 00:00 over a
 * 604800-second week. SetUp starts each test from a fresh project on a device with two channels,
 * which the channel-limit test relies on. On-time results land in Data2, never in Data, and a
 * channel with a nonzero Fehler scores zero.
 */
#include "rules/week_timeline.h"

#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "test_environment.h"
#include "test_entries.h"

#include <string>
#include <vector>

namespace {

// Day bits run from Monday in the top bit down to Sunday in bit 1. Bit 0 is no day: as a cycle's
// end-day mask it means the cycle never ends.
constexpr uint8_t Mo = 0x80, Di = 0x40, Mi = 0x20, So = 0x02;
constexpr uint8_t MoBisFr = 0xF8;
constexpr uint8_t Endlos = 0x01;

// All other helpers start from a point entry and then set Ty: 1 pulse, 2 cycle, 3 period.
TSchaltzeit Punkt(uint8_t zu, TZeit ze, uint8_t we)
{
    return NewSZEntryWith(SZKindPoint, zu, ze, we);
}

TSchaltzeit Impuls(uint8_t zu, TZeit ze, uint8_t we, TZeit dauer)
{
    TSchaltzeit e = Punkt(zu, ze, we);
    e.Ty = 1;
    e.Im = dauer;
    return e;
}

// A cycle always uses state 1. An end-day mask of 0 makes it end at its start, and Endlos makes it
// run without end.
TSchaltzeit Zyklus(TZeit ze, uint8_t we, TZeit puls, TZeit pause, TZeit en, uint8_t ed)
{
    TSchaltzeit e = Punkt(1, ze, we);
    e.Ty = 2;
    e.Pu = puls;
    e.Pa = pause;
    e.En = en;
    e.Ed = ed;
    return e;
}

TSchaltzeit Periode(uint8_t zu, TZeit ze, uint8_t we, TZeit fe)
{
    TSchaltzeit e = Punkt(zu, ze, we);
    e.Ty = 3;
    e.Fe = fe;
    return e;
}

TZeit Uhr(int h, int m = 0, int s = 0)
{
    return TZeit{h, m, s};
}

TZeit Minuten(int m)
{
    return TZeit{0, m, 0};
}

class WeekTimelineTest : public PlexaTest {
protected:
    // Two channels make channel 3 lie past the device's last channel in
    // AllRoutinesStopAtTheDevicesLastChannel.
    void SetUp() override
    {
        PlexaTest::SetUp();
        NewProject();
        DeviceInfo = TDeviceInfo{};
        DeviceInfo.Kanaele = 2;
    }

    // The returned reference points into WData, so a later Build of the same program overwrites
    // what an earlier call returned.
    const TWS& Build(const std::vector<TSchaltzeit>& entries, int p = 0)
    {
        Data.K[1].P[p].SZ = entries;
        BuildWeekTimeline(1, p);
        return WData[1][p];
    }
};

TEST_F(WeekTimelineTest, EntriesBecomeWeekSecondsInTheirLists)
{
    const TWS& ws = Build({
        Impuls(1, Uhr(23, 59, 50), So, TZeit{0, 0, 20}), // wraps into the week's start
        Zyklus(Uhr(8), Mo, Minuten(5), Minuten(5), Uhr(8), Mo), // end equals start: endless
        Zyklus(Uhr(10), Mi, Minuten(5), Minuten(5), Uhr(2), Mo), // end before start: next week
        Zyklus(Uhr(12), Mi, Minuten(5), Minuten(5), Uhr(0), 0), // no end day: ends at once
        Zyklus(Uhr(14), Mi, Minuten(5), Minuten(6), Uhr(0), Endlos),
        Punkt(1, Uhr(12), Mo | So),
        Punkt(1, KeineZeit, Mo), // no time: not in the timeline
    });
    // Sunday 23:59:50 is 6 * 86400 + 86390 = 604790. Adding 20 s gives 604810, which wraps past
    // 604800 to 10.
    EXPECT_EQ(ws.Impulse, (std::vector<TWSImpuls>{{604790, 10, 1}}));
    // Wednesday 10:00 is 208800. Its end, Monday 02:00 (7200), lies before the start, so it moves
    // to next week: 7200 + 604800 = 612000. Wednesday 12:00 with no end day ends at once: 216000
    // to 216000.
    EXPECT_EQ(ws.Zyklen, (std::vector<TWSZyklus>{
                             {28800, ZyklusEndlos, 300, 300},
                             {208800, 612000, 300, 300},
                             {216000, 216000, 300, 300},
                             {223200, ZyklusEndlos, 300, 360},
                         }));
    // Points are sorted by week second: Monday 12:00 is 43200 and Sunday 12:00 is 518400 + 43200 =
    // 561600. The entry without a time adds nothing.
    EXPECT_EQ(ws.Punkte, (std::vector<TWSPunkt>{{43200, 1}, {561600, 1}}));
    EXPECT_TRUE(ws.Perioden.empty());
}

TEST_F(WeekTimelineTest, EqualTimesKeepTheLargerStateFirstAndTheNewestBeforeEqualOnes)
{
    const TWS& ws = Build({
        Punkt(0, Uhr(6), Mo),
        Punkt(1, Uhr(6), Mo),
        Punkt(1, Uhr(5), Mo),
        Impuls(1, Uhr(6), Mo, TZeit{0, 0, 10}),
        Impuls(1, Uhr(6), Mo, TZeit{0, 0, 20}),
        Impuls(0, Uhr(6), Mo, TZeit{0, 0, 30}),
        Zyklus(Uhr(6), Mo, Minuten(1), Minuten(1), Uhr(7), Mo),
        Zyklus(Uhr(6), Mo, Minuten(2), Minuten(2), Uhr(7), Mo),
    });
    // At 21600 (06:00), state 1 comes before state 0. Among pulses with equal start and state, the
    // 20 s pulse listed later comes first, and the same holds for the 2-minute cycle.
    EXPECT_EQ(ws.Punkte, (std::vector<TWSPunkt>{{18000, 1}, {21600, 1}, {21600, 0}}));
    EXPECT_EQ(ws.Impulse, (std::vector<TWSImpuls>{{21600, 21620, 1}, {21600, 21610, 1}, {21600, 21630, 0}}));
    EXPECT_EQ(ws.Zyklen, (std::vector<TWSZyklus>{{21600, 25200, 120, 120}, {21600, 25200, 60, 60}}));
}

// A damaged file may hold minutes far beyond an hour: the pulse's end is
// computed wide, past the week's end, and wrapped like any other.
TEST_F(WeekTimelineTest, PulseEndNearTheRangeLimitIsComputedWide)
{
    const TWS& ws = Build({Impuls(1, TZeit{0, 35791394, 7}, Mo, TZeit{0, 0, 10})});
    ASSERT_EQ(ws.Impulse.size(), 1u);
    // 35791394 minutes is 2147483640 s, plus 7 s gives the largest int32, so adding the 10 s pulse
    // would overflow 32 bits.
    EXPECT_EQ(ws.Impulse[0].Start, 2147483647);
    // The wide sum 2147483657 lies past the week's end and is brought back by one week.
    EXPECT_EQ(ws.Impulse[0].Ende, 2147483647 - 604800 + 10);
}

TEST_F(WeekTimelineTest, TimeRangesJoinThePeriodsOnlyWhereTheDeviceHasThem)
{
    // Every day the program gets two time ranges: 20:00 to 06:00 the next day (SE/DE) and 22:00 to
    // 23:00 (SA/DA).
    const TSchaltzeit periode = Periode(3, Uhr(20), Mo | Di, Uhr(21));
    for (int p : {0, 1}) {
        TP& prog = Data.K[1].P[p];
        prog.SE = Uhr(20);
        prog.DE = Uhr(6); // ends the next morning
        prog.SA = Uhr(22);
        prog.DA = Uhr(23);
    }

    const struct {
        uint32_t flagsB;
        int program;
        std::size_t perioden;
    } cases[] = {{0x0, 0, 2}, {0x1, 0, 16}, {0x4, 0, 2}, {0x4, 1, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "FlagsB " << c.flagsB << " program " << c.program);
        DeviceInfo.FlagsB = c.flagsB;
        const TWS& ws = Build({periode}, c.program);
        ASSERT_EQ(ws.Perioden.size(), c.perioden);
        if (c.perioden == 16) {
            const std::vector<TWSPeriode> first(ws.Perioden.begin(), ws.Perioden.begin() + 5);
            // SE/DE ranges carry state 3 and SA/DA ranges state 2. Monday's overnight range runs
            // from 72000 to 86400 + 21600 = 108000.
            EXPECT_EQ(first, (std::vector<TWSPeriode>{
                                 {72000, 75600, 3},
                                 {72000, 108000, 3},
                                 {79200, 82800, 2},
                                 {158400, 162000, 3},
                                 {158400, 194400, 3},
                             }));
            // The latest start is Sunday 22:00: 518400 + 79200 = 597600.
            EXPECT_EQ(ws.Perioden.back(), (TWSPeriode{597600, 601200, 2}));
        }
    }
}

TEST_F(WeekTimelineTest, ClearWeekDataEmptiesEveryProgram)
{
    // Program 3 is used so the check covers more than program 0.
    Build({Punkt(1, Uhr(6), Mo)}, 3);
    ASSERT_FALSE(WData[1][3].Punkte.empty());
    ClearWeekData();
    EXPECT_EQ(WData[1][3], TWS{});
}

struct OnTimeCase {
    std::string name;
    std::vector<TSchaltzeit> entries;
    int32_t expected;
};

TEST_F(WeekTimelineTest, WeeklyOnTimeOverPointsPulsesAndCycles)
{
    // Cycle cases, worked through. 10 on / 50 off every hour gives 168 * 600 = 100800. A 10/10
    // cycle from 08:00 to 08:25 is on from 08:00 to 08:10 and from 08:20 to 08:25, which is 900.
    // Starting at Sunday 23:50 with 15/5 gives 600 on Sunday, then 300 (00:00-00:05) and 900
    // (00:10-00:25) on Monday, which is 1800. A cycle with zero pulse and pause counts as off
    // while it runs: 604800 - 7200 = 597600.
    const OnTimeCase cases[] = {
        {"nothing", {}, 0},
        {"on 06:00, off 18:00 on Monday", {Punkt(1, Uhr(6), Mo), Punkt(0, Uhr(18), Mo)}, 43200},
        {"only on", {Punkt(1, Uhr(6), Mo)}, 604800},
        {"only off", {Punkt(0, Uhr(6), Mo)}, 0},
        {"working days 07:00-19:00", {Punkt(1, Uhr(7), MoBisFr), Punkt(0, Uhr(19), MoBisFr)}, 216000},
        {"on and off at one time: the later point wins", {Punkt(1, Uhr(6), Mo), Punkt(0, Uhr(6), Mo)}, 0},
        {"on over midnight into Monday", {Punkt(1, Uhr(22), So), Punkt(0, Uhr(2), Mo)}, 14400},
        {"periods do not count", {Periode(3, Uhr(20), Mo | Di, Uhr(21))}, 0},
        {"on pulse", {Impuls(1, Uhr(10), Di, Minuten(30))}, 1800},
        {"off pulse while on", {Punkt(1, Uhr(0), Mo), Impuls(0, Uhr(12), Mi, Minuten(10))}, 604200},
        {"a later pulse ends the earlier one",
            {Impuls(1, Uhr(10), Mo, Minuten(59)), Impuls(0, Uhr(10, 20), Mo, Minuten(10))}, 1200},
        {"pulse past the week's end counts to the end", {Impuls(1, Uhr(23, 59, 50), So, TZeit{0, 0, 20})}, 10},
        {"endless cycle 10/50 from Monday 00:00",
            {Zyklus(Uhr(0), Mo, Minuten(10), Minuten(50), Uhr(0), Endlos)}, 100800},
        {"endless cycle from Wednesday covers the week's start",
            {Punkt(1, Uhr(0), Mo), Zyklus(Uhr(12), Mi, Minuten(10), Minuten(50), Uhr(0), Endlos)}, 100800},
        {"cycle cut inside a pulse", {Zyklus(Uhr(8), Mo, Minuten(10), Minuten(10), Uhr(8, 25), Mo)}, 900},
        {"switching inside a cycle takes effect at its end",
            {Punkt(1, Uhr(0), Mo), Punkt(0, Uhr(9), Mo),
                Zyklus(Uhr(8), Mo, Minuten(15), Minuten(15), Uhr(10), Mo)},
            32400},
        {"pulse started inside a cycle runs on after it",
            {Zyklus(Uhr(8), Mo, Minuten(10), Minuten(50), Uhr(9), Mo), Impuls(1, Uhr(8, 30), Mo, Minuten(59))},
            2340},
        {"pulse ended inside a cycle has no effect",
            {Zyklus(Uhr(8), Mo, Minuten(10), Minuten(50), Uhr(9), Mo), Impuls(1, Uhr(8, 30), Mo, Minuten(10))},
            600},
        {"a cycle starting while another runs is ignored",
            {Zyklus(Uhr(8), Mo, Minuten(60), Minuten(60), Uhr(12), Mo),
                Zyklus(Uhr(10), Mo, Minuten(60), Minuten(0), Uhr(14), Mo)},
            7200},
        {"cycle over the week's end, in phase",
            {Zyklus(Uhr(22), So, Minuten(30), Minuten(30), Uhr(2), Mo), Punkt(1, Uhr(1), Mo),
                Punkt(0, Uhr(3), Mo)},
            10800},
        {"week begins inside a pulse", {Zyklus(Uhr(23, 50), So, Minuten(15), Minuten(5), Uhr(0, 30), Mo)}, 1800},
        {"week begins inside a pause", {Zyklus(Uhr(23, 45), So, Minuten(5), Minuten(15), Uhr(0, 30), Mo)}, 900},
        {"cycle without pulse and pause, endless",
            {Punkt(1, Uhr(0), Mo), Zyklus(Uhr(0), Mo, Minuten(0), Minuten(0), Uhr(0), Endlos)}, 0},
        {"cycle without pulse and pause, two hours",
            {Punkt(1, Uhr(0), Mo), Zyklus(Uhr(8), Mo, Minuten(0), Minuten(0), Uhr(10), Mo)}, 597600},
        {"cycle without pulse and pause over the week's end",
            {Punkt(1, Uhr(0), Mo), Zyklus(Uhr(22), So, Minuten(0), Minuten(0), Uhr(2), Mo)}, 590400},
    };
    // State carries around the week: with only an on point the whole 604800 s count. An off pulse
    // of 10 minutes inside it gives 604800 - 600. A pulse past Sunday's end counts only the 10 s
    // before 604800, not the wrapped part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Point, pulse and cycle example: on from 00:00 to 09:00 with a 15/15 cycle from 08:00 to
        // 10:00 gives 28800 before the cycle plus four 900 s pulses, which is 32400. The off point
        // at 09:00 only applies once the cycle ends at 10:00.
        EXPECT_EQ(WeeklyOnTimeOf(Build(c.entries)), c.expected);
    }
}

TEST_F(WeekTimelineTest, WeeklyOnTimeGoesToTheWorkCopyAndIsZeroForAChannelWithErrors)
{
    Build({Punkt(1, Uhr(6), Mo), Punkt(0, Uhr(18), Mo)});
    WeeklyOnTime(1);
    // 06:00 to 18:00 on Monday is 12 h = 43200. It goes to the work copy Data2, while Data keeps
    // 0.
    EXPECT_EQ(Data2.K[1].Einschaltzeit, 43200);
    EXPECT_EQ(Data.K[1].Einschaltzeit, 0);

    Data.K[1].Fehler = 255;
    WeeklyOnTime(1);
    EXPECT_EQ(Data2.K[1].Einschaltzeit, 0);

    // Channel numbers outside the project are only called here. The test asserts nothing about
    // them beyond not failing.
    WeeklyOnTime(0); // outside the project: nothing happens
    WeeklyOnTime(101);
}

TEST_F(WeekTimelineTest, AllRoutinesStopAtTheDevicesLastChannel)
{
    Data.K[1].P[0].SZ = {Punkt(1, Uhr(6), Mo)};
    Data.K[2].P[5].SZ = {Punkt(1, Uhr(6), Mo)};
    Data.K[3].P[0].SZ = {Punkt(1, Uhr(6), Mo)};
    // Both routines walk channels 1 up to the device's channel count, so channel 3's entries stay
    // unbuilt and its on-time stays 0.
    BuildAllWeekTimelines();
    AllWeeklyOnTimes();
    EXPECT_EQ(WData[1][0].Punkte.size(), 1u);
    EXPECT_EQ(WData[2][5].Punkte.size(), 1u);
    EXPECT_TRUE(WData[3][0].Punkte.empty());
    // Channel 1 has only an on point, so it is on all week: 604800.
    EXPECT_EQ(Data2.K[1].Einschaltzeit, 604800);
    EXPECT_EQ(Data2.K[3].Einschaltzeit, 0);
}

TEST(SwapZeitTest, ExchangesTheValues)
{
    TZeit a{1, 2, 3};
    TZeit b{4, 5, 6};
    SwapZeit(a, b);
    EXPECT_EQ(a, (TZeit{4, 5, 6}));
    EXPECT_EQ(b, (TZeit{1, 2, 3}));
}

} // namespace
