/*
 * Checks how week programs become the event lists of channel 1: switch points, permanent programs
 * under a device flag, cycles with their weekly origin, pulses cut against cycles and the week
 * boundary, and on/off range programs. Each test sets up entries with the fixture helpers and then
 * calls Ereignisse or PeriodenEreignisse. It compares the result with lists worked out by hand, in
 * seconds from the period start.
 */
#include "engine/program_timelines.h"
#include "engine/period_timelines.h"
#include "sim_fixture.h"
#include "engine/summer_phases.h"

namespace {

class ProgramTimelinesTest : public SimTest {
protected:
    // Runs the steps in the order the engine needs them: week timelines, the period, its check (0
    // is expected), the summer intervals, clearing channel 1, and then the events of program p.
    // The returned reference points into SimData, so the next call overwrites it.
    static const std::vector<TSimEreignis>& Ereignisse(int p, TDatum von, TDatum bis)
    {
        BuildAllWeekTimelines();
        Zeitraum(von, bis);
        EXPECT_EQ(SimZeitraumPruefen(), 0);
        SommerzeitIntervalle();
        KanalLoeschen(1);
        WochenprogrammEreignisse(1, p);
        return SimData.K[1].P[p].Ereignisse;
    }
    // Z gives a state change at second t with end 0. P gives a pulse from s to e. Both leave the
    // remaining fields zero.
    static TSimEreignis Z(int64_t t, TSimZustand z, int p = 0) { return {t, 0, z, p, 0, 0, 0}; }
    static TSimEreignis P(int64_t s, int64_t e, TSimZustand z = SimZustand::ImpulsEin) { return {s, e, z, 0, 0, 0, 0}; }
};

// 1 January 2024 is a Monday, so second 0 of the period is Monday 00:00. MontagDanach is exactly
// one week later.
constexpr TDatum Montag = D(2024, 1, 1);
constexpr TDatum MontagDanach = D(2024, 1, 8);

TEST_F(ProgramTimelinesTest, SwitchPoints)
{
    Punkt(1, 0, Tag(1), Zt(0), 1);
    EXPECT_EQ(Ereignisse(0, Montag, D(2024, 1, 2)), (std::vector<TSimEreignis>{Z(0, SimZustand::SchaltEin)}));

    Neu();
    Punkt(1, 0, Tag(7), Zt(22), 0);
    // With a single Sunday 22:00 off point, the period still opens with off at second 0, the state
    // that point leaves. The point itself lies at 6 days plus 22 hours.
    EXPECT_EQ(Ereignisse(0, Montag, MontagDanach),
        (std::vector<TSimEreignis>{Z(0, SimZustand::SchaltAus), Z(6 * T + 22 * H, SimZustand::SchaltAus)}));

    // The same second: off wins over on, on over T3.
    Neu();
    Punkt(1, 0, Tag(2), Zt(8), 1);
    Punkt(1, 0, Tag(2), Zt(8), 0);
    Punkt(1, 0, Tag(3), Zt(8), 4);
    Punkt(1, 0, Tag(3), Zt(8), 1);
    // Tuesday 08:00 is T+8H and Wednesday 08:00 is 2T+8H. The opening state at 0 is on, because
    // the week's last point (Wednesday's on after the tie rule) carries over.
    EXPECT_EQ(Ereignisse(0, Montag, MontagDanach),
        (std::vector<TSimEreignis>{
            Z(0, SimZustand::SchaltEin), Z(T + 8 * H, SimZustand::SchaltAus), Z(2 * T + 8 * H, SimZustand::SchaltEin)}));
}

TEST_F(ProgramTimelinesTest, PermanentProgramsOfFlagB200)
{
    // With flag 0x200 and four programs, program 3 yields a single on event over the whole week
    // despite its off point. Program 4, which has no entries, yields a single off event.
    DeviceInfo.FlagsB |= 0x200;
    DeviceInfo.Programme = 4;
    Punkt(1, 3, Tag(1), Zt(8), 0);
    EXPECT_EQ(Ereignisse(3, Montag, MontagDanach), (std::vector<TSimEreignis>{{0, Wk, SimZustand::SchaltEin, 3, 0, 0, 0}}));
    EXPECT_EQ(Ereignisse(4, Montag, MontagDanach), (std::vector<TSimEreignis>{{0, Wk, SimZustand::SchaltAus, 4, 0, 0, 0}}));
    // The ranges are cleared first so that only what PeriodenEreignisse adds is compared.
    SimData.K[1].P[3].Zeitraeume.clear();
    PeriodenEreignisse(1, 3);
    EXPECT_EQ(SimData.K[1].P[3].Zeitraeume, (std::vector<TSimZeitraum>{{0, Wk, SimZustand::FestEin, 3}}));
}

TEST_F(ProgramTimelinesTest, CycleKeepsItsWeeklyOriginAndEndlessCycleHidesTheRest)
{
    // The cycle runs Monday 08:00–10:00 with a 1-minute pulse and a 4-minute pause, which appear
    // below as 60 and 240 seconds.
    Zyklus(1, 0, Tag(1), Zt(8), Zt(10), Tag(1), Zt(0, 1), Zt(0, 4));
    const auto& ev = Ereignisse(0, D(2024, 1, 3), D(2024, 1, 17)); // from a Wednesday
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0], Z(0, SimZustand::SchaltAus));
    // From Wednesday 3 January, the first Monday 08:00 is 5 days and 8 hours away. That moment is
    // both the cycle's start and its origin.
    EXPECT_EQ(ev[1], (TSimEreignis{5 * T + 8 * H, 5 * T + 10 * H, SimZustand::TaktImpuls, 0, 60, 240, 5 * T + 8 * H}));
    // The next Monday's cycle has its origin exactly one week later.
    EXPECT_EQ(ev[2].Ursprung, 12 * T + 8 * H);

    Neu();
    // The end equals the start and the end days are Monday alone, so the cycle is endless (10
    // minutes on, 50 off).
    Zyklus(1, 0, Tag(1), Zt(8), Zt(8), Tag(1), Zt(0, 10), Zt(0, 50));
    Punkt(1, 0, Tag(2), Zt(6), 1);
    Impuls(1, 0, Tag(3), Zt(6), Zt(0, 5));
    const auto& endlos = Ereignisse(0, D(2024, 1, 3), D(2024, 1, 17));
    // One endless cycle event covers the whole 14-day period and hides Tuesday's point and
    // Wednesday's pulse. Its origin, -2T+8H, is the preceding Monday 08:00.
    EXPECT_EQ(endlos, (std::vector<TSimEreignis>{{0, 14 * T, SimZustand::TaktImpuls, 0, 600, 3000, -2 * T + 8 * H}}));
}

TEST_F(ProgramTimelinesTest, PulsesAgainstCyclesAndEachOther)
{
    struct Fall {
        const char* name;
        std::vector<std::pair<TZeit, TZeit>> impulse; // start, length
        TZeit zyklusBis;
        std::vector<std::pair<int64_t, int64_t>> erwartet; // remaining pulses
    };
    // Each case uses a Monday cycle from 08:00. For example, a 09:30 pulse of 50 minutes against a
    // cycle ending at 10:00 keeps only 10:00–10:20. A 07:50 pulse of 40 minutes against
    // 08:00–08:10 splits into 07:50–08:00 and 08:10–08:30.
    const Fall faelle[] = {
        {"rest follows the cycle", {{Zt(9, 30), Zt(0, 50)}}, Zt(10), {{10 * H, 10 * H + 20 * 60}}},
        {"inside the cycle", {{Zt(8, 30), Zt(0, 30)}}, Zt(10), {}},
        {"split around the cycle", {{Zt(7, 50), Zt(0, 40)}}, Zt(8, 10),
            {{7 * H + 50 * 60, 8 * H}, {8 * H + 10 * 60, 8 * H + 30 * 60}}},
        // The pulse that started last counts until its own end.
        {"overlapping pulses", {{Zt(11), Zt(1)}, {Zt(11, 30), Zt(0, 10)}}, Zt(10),
            {{11 * H, 11 * H + 30 * 60}, {11 * H + 30 * 60, 11 * H + 40 * 60}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu();
        Zyklus(1, 0, Tag(1), Zt(8), f.zyklusBis, Tag(1), Zt(0, 1), Zt(0, 4));
        for (const auto& [start, dauer] : f.impulse)
            Impuls(1, 0, Tag(1), start, dauer);
        std::vector<std::pair<int64_t, int64_t>> impulse;
        // Only ImpulsEin events are collected, so cycle pulses and state changes are left out of
        // the comparison.
        for (const TSimEreignis& e : Ereignisse(0, Montag, D(2024, 1, 2)))
            if (e.Zustand == SimZustand::ImpulsEin)
                impulse.emplace_back(e.Start, e.Ende);
        EXPECT_EQ(impulse, f.erwartet);
    }
}

TEST_F(ProgramTimelinesTest, PulsePastSundayMidnightEndsInTheNextWeek)
{
    // The pulse runs from Sunday 23:59:50 for 20 seconds, so it ends at 00:00:10 on the following
    // Monday.
    Impuls(1, 0, Tag(7), Zt(23, 59, 50), Zt(0, 0, 20));
    const auto& ev = Ereignisse(0, Montag, D(2024, 1, 15));
    std::vector<std::pair<int64_t, int64_t>> impulse;
    for (const TSimEreignis& e : ev)
        if (e.Zustand == SimZustand::ImpulsEin)
            impulse.emplace_back(e.Start, e.Ende);
    // Over two weeks, the pulse from the previous Sunday shows as 0–10. Each Sunday pulse spans
    // the week boundary. The last one is cut at 2*Wk, the end of the period.
    EXPECT_EQ(impulse, (std::vector<std::pair<int64_t, int64_t>>{{0, 10}, {Wk - 10, Wk + 10}, {2 * Wk - 10, 2 * Wk}}));
}

TEST_F(ProgramTimelinesTest, OnOffRangesOffBeatsOn)
{
    Geraet(30); // period-type channels
    // An on range (zu 3) runs from Sunday 22:00 to Monday 06:00, with Fd/Fe giving the end day and
    // time.
    TSchaltzeit ein = NewSZEntry();
    ein.Ty = 3;
    ein.Zu = 3;
    ein.Ze = Zt(22);
    ein.We = Tag(7);
    ein.Fe = Zt(6);
    ein.Fd = Tag(1);
    Data.K[1].P[0].SZ.push_back(ein);
    // An off range (zu 2) runs on Monday from 02:00 to 03:00, inside the on range.
    TSchaltzeit aus = ein;
    aus.Zu = 2;
    aus.Ze = Zt(2);
    aus.We = Tag(1);
    aus.Fe = Zt(3);
    aus.Fd = Tag(1);
    Data.K[1].P[0].SZ.push_back(aus);
    BuildAllWeekTimelines();
    Zeitraum(Montag, D(2024, 1, 2));
    ASSERT_EQ(SimZeitraumPruefen(), 0);
    SommerzeitIntervalle();
    KanalLoeschen(1);
    PeriodenEreignisse(1, 0);
    // Monday comes out as on 0–2 h, off 2–3 h and on 3–6 h: the off range cuts through the on
    // range.
    EXPECT_EQ(SimData.K[1].P[0].Zeitraeume,
        (std::vector<TSimZeitraum>{
            {0, 2 * H, SimZustand::FestEin, 0}, {2 * H, 3 * H, SimZustand::FestAus, 0}, {3 * H, 6 * H, SimZustand::FestEin, 0}}));
}

} // namespace
