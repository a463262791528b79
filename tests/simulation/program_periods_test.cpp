/*
 * Checks how date entries become per-program periods and how ProgrammPrioritaet layers them for
 * channel 1. Schichten sets and checks the period, builds the summer-time intervals and clears the
 * channel before layering, in that order. Each TSimPeriode holds a start hour, an end hour and a
 * program, and Std gives hours from the period start.
 */
#include "engine/layering.h"
#include "engine/program_periods.h"
#include "sim_fixture.h"
#include "engine/summer_phases.h"

namespace {

class ProgramPeriodsTest : public SimTest {
protected:
    static std::vector<TSimPeriode> Schichten(TDatum von, TDatum bis)
    {
        Zeitraum(von, bis);
        EXPECT_EQ(SimZeitraumPruefen(), 0);
        SommerzeitIntervalle();
        KanalLoeschen(1);
        ProgrammPrioritaet(1);
        return SimData.K[1].Schichten;
    }
    static int64_t Std(TDatum von, TDatum d) { return int64_t{TageZwischen(von, d)} * 24; }
    // A range over whole days: from the first day 00:00 to the end of the last.
    static void Tage(int p, TDatum von, TDatum bis, uint8_t ty = 0)
    {
        Datum(1, p, von, bis, ty);
        Data.K[1].P[p].DB.back().Et = KeineZeit;
    }
};

TEST_F(ProgramPeriodsTest, LayeringByPriority)
{
    const TDatum s = D(2024, 1, 1);
    const TDatum e = D(2025, 1, 1);
    const int64_t ende = Std(s, e);
    // Without date entries, program 0 fills the whole year.
    EXPECT_EQ(Schichten(s, e), (std::vector<TSimPeriode>{{0, ende, 0}}));

    Tage(2, D(2024, 6, 1), D(2024, 6, 30));
    // A range ending 30 June ends its layer at 1 July 00:00.
    EXPECT_EQ(Schichten(s, e), (std::vector<TSimPeriode>{
        {0, Std(s, D(2024, 6, 1)), 0}, {Std(s, D(2024, 6, 1)), Std(s, D(2024, 7, 1)), 2}, {Std(s, D(2024, 7, 1)), ende, 0}}));

    // Program 3 starts inside program 5 and resumes when 5 ends; two
    // programs starting in the same hour: the higher one.
    Neu();
    // The higher program number wins: 5 covers March over 3, and 4 covers 1–3 May over 1. Each
    // lower program resumes where the higher one ends.
    Tage(5, D(2024, 3, 1), D(2024, 3, 31));
    Tage(3, D(2024, 3, 10), D(2024, 4, 10));
    Tage(1, D(2024, 5, 1), D(2024, 5, 5));
    Tage(4, D(2024, 5, 1), D(2024, 5, 3));
    EXPECT_EQ(Schichten(s, e), (std::vector<TSimPeriode>{
        {0, Std(s, D(2024, 3, 1)), 0},
        {Std(s, D(2024, 3, 1)), Std(s, D(2024, 4, 1)), 5},
        {Std(s, D(2024, 4, 1)), Std(s, D(2024, 4, 11)), 3},
        {Std(s, D(2024, 4, 11)), Std(s, D(2024, 5, 1)), 0},
        {Std(s, D(2024, 5, 1)), Std(s, D(2024, 5, 4)), 4},
        {Std(s, D(2024, 5, 4)), Std(s, D(2024, 5, 6)), 1},
        {Std(s, D(2024, 5, 6)), ende, 0}}));
}

TEST_F(ProgramPeriodsTest, RangesAreMergedCutAndFoundInThePreviousYear)
{
    Tage(1, D(2024, 2, 1), D(2024, 2, 10));
    Tage(1, D(2024, 2, 5), D(2024, 2, 20));
    // The 2–20 February range ends at 21 February 00:00, where this range starts.
    Tage(1, D(2024, 2, 21), D(2024, 2, 22)); // touches: merged as well
    // Type 100 repeats yearly: the previous December's entry reaches into the period start, and
    // its next occurrence is cut at the period end.
    Tage(2, D(2023, 12, 20), D(2024, 1, 6), 100);
    Tage(3, D(2024, 12, 30), D(2025, 1, 30)); // runs past the end
    const TDatum s = D(2024, 1, 1);
    Schichten(s, D(2025, 1, 1));
    EXPECT_EQ(SimData.K[1].P[1].Perioden,
        (std::vector<TSimPeriode>{{Std(s, D(2024, 2, 1)), Std(s, D(2024, 2, 23)), 1}}));
    EXPECT_EQ(SimData.K[1].P[2].Perioden,
        (std::vector<TSimPeriode>{{0, Std(s, D(2024, 1, 7)), 2}, {Std(s, D(2024, 12, 20)), Std(s, D(2025, 1, 1)), 2}}));
    EXPECT_EQ(SimData.K[1].P[3].Perioden,
        (std::vector<TSimPeriode>{{Std(s, D(2024, 12, 30)), Std(s, D(2025, 1, 1)), 3}}));
    EXPECT_EQ(SimData.K[1].Schichten.front(), (TSimPeriode{0, Std(s, D(2024, 1, 7)), 2}));
}

TEST_F(ProgramPeriodsTest, SeriesAndHolidayPeriod)
{
    // Starting 28 days before 1 January, the series lands on period days 0, 7, 14 and 21; day 28
    // is the period end.
    Tage(1, D(2023, 12, 4), D(2023, 12, 4), 2); // every 7 days, one day each
    Data.K[1].P[1].DB.back().Dw = 7;
    TFerien& f = Data.Setting.Ferien[1];
    f.Fu = 1;
    f.SD = D(2024, 1, 10);
    f.ED = D(2024, 1, 12);
    const TDatum s = D(2024, 1, 1);
    const auto schichten = Schichten(s, D(2024, 1, 29));
    EXPECT_EQ(SimData.K[1].P[1].Perioden,
        (std::vector<TSimPeriode>{{0, 24, 1}, {7 * 24, 8 * 24, 1}, {14 * 24, 15 * 24, 1}, {21 * 24, 22 * 24, 1}}));
    // The holiday period takes the program number after the last normal one.
    const int feiertag = std::min<int>(DeviceInfo.Programme, MaxProgramm) + 1;
    // With SZ and EZ left unset, the holiday covers 10 and 11 January, hours 216 to 264.
    EXPECT_EQ(SimData.K[1].P[feiertag].Perioden, (std::vector<TSimPeriode>{{9 * 24, 11 * 24, feiertag}}));
    EXPECT_NE(std::find(schichten.begin(), schichten.end(), TSimPeriode{9 * 24, 11 * 24, feiertag}), schichten.end());
}

TEST_F(ProgramPeriodsTest, SeriesWithoutIntervalEnds)
{
    Tage(1, D(2024, 1, 3), D(2024, 1, 3), 2);
    // With an interval of 0, the series yields only its first occurrence.
    Data.K[1].P[1].DB.back().Dw = 0;
    Schichten(D(2024, 1, 1), D(2024, 2, 1));
    EXPECT_EQ(SimData.K[1].P[1].Perioden.size(), 1u);
}

} // namespace
