/*
 * Checks the summer-time intervals worked out for the simulated period, the phase and status of a
 * second around the changes, and how event and period lists are moved onto the simulation axis.
 * Each test selects a rule, sets the period, checks it and calls SommerzeitIntervalle before it
 * queries anything, because the queries read SimData's intervals.
 */
#include "sim_fixture.h"
#include "engine/summer_phases.h"

namespace {

class SummerPhasesTest : public SimTest {};

// 2024: summer time from 31 March 02:00 (day index 90) to 27 October 03:00
// wall clock (day index 300).
constexpr int64_t Beginn24 = (90 * 24 + 2) * H;
constexpr int64_t Ende24 = (300 * 24 + 3) * H;

TEST_F(SummerPhasesTest, NoRuleGivesNoIntervalsAndNoMoves)
{
    Zeitraum(D(2024, 1, 1), D(2025, 1, 1));
    ASSERT_EQ(SimZeitraumPruefen(), 0);
    SommerzeitIntervalle();
    EXPECT_TRUE(SimData.SommerSek.empty());
    // With no rule, any second is in phase 0 with -1 as its second value, and correcting a list
    // leaves the events where they are.
    EXPECT_EQ(SommerzeitPhase(Beginn24 + 10), (TSommerPhase{0, -1}));
    std::vector<TSimEreignis> ev{{Beginn24 + 100, 0, SimZustand::SchaltEin, 0, 0, 0, 0}};
    SommerzeitKorrekturListe(ev, SimData.SommerSek);
    EXPECT_EQ(ev.front().Start, Beginn24 + 100);
}

TEST_F(SummerPhasesTest, EuropeanRuleIntervalsPhasesAndStatus)
{
    ASSERT_TRUE(SoWiRegelSetzen(1));
    Zeitraum(D(2024, 1, 1), D(2025, 1, 1));
    ASSERT_EQ(SimZeitraumPruefen(), 0);
    SommerzeitIntervalle();
    ASSERT_EQ(SimData.SommerSek.size(), 2u);
    EXPECT_EQ(SimData.SommerSek[0], (TSommerIntervall{Beginn24, Ende24}));
    // SommerStd holds the same interval counted in hours.
    EXPECT_EQ(SimData.SommerStd[0], (TSommerIntervall{Beginn24 / H, Ende24 / H}));
    EXPECT_TRUE(IstSommerzeit(Beginn24 / H + 1));
    // The hour that holds the change itself counts as not summer time, and so does the end hour.
    // Summer time starts from the hour after the change.
    EXPECT_FALSE(IstSommerzeit(Beginn24 / H));
    EXPECT_FALSE(IstSommerzeit(Ende24 / H));

    struct Fall {
        int64_t t;
        int phase;
        int status;
    };
    // Status 4 holds only at the change second and then drops to 2 within phase 1. Phase 2 starts
    // one hour in. Status 5 begins two hours before the end, and the last hour is phase 3 with
    // status 6.
    const Fall faelle[] = {
        {Beginn24 - 1, 0, 0},
        {Beginn24, 1, 4},
        {Beginn24 + H - 1, 1, 2},
        {Beginn24 + H, 2, 2},
        {Ende24 - 2 * H - 1, 2, 2},
        {Ende24 - 2 * H, 2, 5},
        {Ende24 - H - 1, 2, 5},
        {Ende24 - H, 3, 6},
        {Ende24 - 1, 3, 6},
        {Ende24, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.t);
        EXPECT_EQ(SommerzeitPhase(f.t).Phase, f.phase);
        EXPECT_EQ(SommerzeitStatus(f.t).Status, f.status);
    }
}

TEST_F(SummerPhasesTest, SouthernRuleStartsInSummerTime)
{
    Geraet(7); // its rule list holds New Zealand, a southern rule
    ASSERT_TRUE(SoWiRegelSetzen(10));
    Zeitraum(D(2024, 1, 10), D(2024, 2, 1));
    ASSERT_EQ(SimZeitraumPruefen(), 0);
    SommerzeitIntervalle();
    ASSERT_EQ(SimData.SommerStd.size(), 2u);
    // The period opens on 10 January, inside the southern summer, so the first interval begins 24
    // hours before second 0.
    EXPECT_EQ(SimData.SommerStd[0].Beginn, -24);
    EXPECT_TRUE(IstSommerzeit(0));
    EXPECT_GT(SimData.SommerStd[0].Ende, 0);
    EXPECT_GT(SimData.SommerStd[1].Beginn, SimData.SommerStd[0].Ende);
}

TEST_F(SummerPhasesTest, EventsMoveOntoTheAxis)
{
    ASSERT_TRUE(SoWiRegelSetzen(1));
    Zeitraum(D(2024, 1, 1), D(2025, 1, 1));
    ASSERT_EQ(SimZeitraumPruefen(), 0);
    SommerzeitIntervalle();
    // Midnight of day index 90 and day index 300 in 2024, the two change days.
    const int64_t fruehling = 90 * T;
    const int64_t herbst = 300 * T;
    const auto zustand = [](int64_t t) { return TSimEreignis{t, 0, SimZustand::SchaltEin, 0, 0, 0, 0}; };
    const auto puls = [](int64_t s, int64_t e) { return TSimEreignis{s, e, SimZustand::ImpulsEin, 0, 0, 0, 0}; };
    std::vector<TSimEreignis> ev{
        zustand(fruehling + 90 * 60), // 01:30: before the change
        zustand(fruehling + 150 * 60), // 02:30: skipped hour -> 02:00
        puls(fruehling + 130 * 60, fruehling + 160 * 60), // wholly skipped: goes
        zustand(fruehling + 12 * H), // 12:00 -> 11:00
        zustand(herbst + 150 * 60), // repeated hour: once, an hour earlier
        puls(herbst + 150 * 60, herbst + 210 * 60), // repeated hour: twice
    };
    SommerzeitKorrekturListe(ev, SimData.SommerSek);
    const std::vector<std::pair<int64_t, int64_t>> erwartet{
        {fruehling + 90 * 60, 0},
        {fruehling + 2 * H, 0},
        {fruehling + 11 * H, 0},
        {herbst + 90 * 60, 0},
        {herbst + 90 * 60, herbst + 2 * H}, // the first pass, up to the fall-back moment
        {herbst + 150 * 60, herbst + 210 * 60},
    };
    // The list length stays at six: the wholly skipped pulse drops out while the autumn pulse
    // becomes two.
    ASSERT_EQ(ev.size(), erwartet.size());
    for (std::size_t i = 0; i < ev.size(); ++i) {
        EXPECT_EQ(ev[i].Start, erwartet[i].first) << i;
        if (ev[i].Zustand == SimZustand::ImpulsEin) {
            // Only pulses are checked for Ende, because state events carry 0 there.
            EXPECT_EQ(ev[i].Ende, erwartet[i].second) << i;
        }
    }
}

TEST_F(SummerPhasesTest, PeriodIntoTheRepeatedHourOccursTwice)
{
    ASSERT_TRUE(SoWiRegelSetzen(1));
    Zeitraum(D(2024, 1, 1), D(2025, 1, 1));
    ASSERT_EQ(SimZeitraumPruefen(), 0);
    SommerzeitIntervalle();
    const int64_t herbst = 300 * T;
    // The period runs from 20:00 on the day before the autumn change to 02:30 on the change day.
    std::vector<TSimZeitraum> z{{herbst - 4 * H, herbst + 150 * 60, SimZustand::FestEin, 0}};
    SommerzeitKorrekturPeriodenListe(z, SimData.SommerSek);
    ASSERT_EQ(z.size(), 2u);
    // The first pass moves the period an hour earlier, giving 19:00–01:30. The part inside the
    // repeated hour, 02:00–02:30, occurs a second time.
    EXPECT_EQ(z[0], (TSimZeitraum{herbst - 5 * H, herbst + 90 * 60, SimZustand::FestEin, 0}));
    EXPECT_EQ(z[1], (TSimZeitraum{herbst + 2 * H, herbst + 150 * 60, SimZustand::FestEin, 0}));
}

} // namespace
