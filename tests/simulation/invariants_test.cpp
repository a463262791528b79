// Properties that hold for every project, checked over generated ones.

#include "sim_fixture.h"
#include "engine/summer_phases.h"
#include "time/time_of_day.h"

#include <algorithm>

namespace {

// Fixed-seed linear congruential generator, so each seed gives the same project on every run. Bis
// takes the high bits, which vary more than the low ones, modulo n; n must be positive.
struct Zufall {
    uint64_t x;
    int Bis(int n) // 0..n-1
    {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((x >> 33) % static_cast<uint64_t>(n));
    }
};

struct Auswahl {
    bool impulse = true;
    bool zyklen = true;
    bool datum = true;
    bool eindeutig = false; // switch points at distinct seconds
};

class InvariantsTest : public SimTest {
protected:
    // Hours 0–23, minutes 0–59 and seconds 0, 15, 30 or 45.
    static TZeit Zufallszeit(Zufall& z) { return TZeit{z.Bis(24), z.Bis(60), z.Bis(4) * 15}; }

    // Cycle lengths divide the week, so that a cycle's phase does not
    // depend on where the simulation starts.
    static TZeit Laenge(Zufall& z)
    {
        static const int sek[] = {60, 120, 240, 300};
        return SekundenZuZeit(sek[z.Bis(4)]);
    }

    // Builds channels 1 to 4, each with program 0 and, with datum, programs 1 and 2 limited to
    // date ranges in early 2024. All draws come from one generator in a fixed order, so changing
    // any step changes every later draw for the same seed.
    static void Erzeugen(uint64_t seed, const Auswahl& a)
    {
        Zufall z{seed};
        for (int k = 1; k <= 4; ++k) {
            const int programme = a.datum ? 3 : 1;
            for (int p = 0; p < programme; ++p) {
                const int punkte = 1 + z.Bis(8);
                for (int i = 0; i < punkte; ++i) {
                    TZeit t = Zufallszeit(z);
                    if (a.eindeutig)
                        t = TZeit{i * 3, z.Bis(60), 0};
                    // (1..127) << 1 gives even day masks 2..254: bit 0 stays clear and at least
                    // one of bits 1–7 is set.
                    Punkt(k, p, static_cast<uint8_t>(z.Bis(127) + 1) << 1, t, z.Bis(2));
                }
                if (a.impulse)
                    for (int i = z.Bis(4); i > 0; --i)
                        // Starting before 21:00, no pulse runs past Sunday midnight,
                        // which the weekly on-time cuts at the week's end.
                        Impuls(k, p, static_cast<uint8_t>((z.Bis(127) + 1) << 1), TZeit{z.Bis(21), z.Bis(60), 0},
                            TZeit{z.Bis(3), z.Bis(60), 0}, z.Bis(2));
                if (a.zyklen && z.Bis(2) == 0) {
                    const uint8_t tag = Tag(1 + z.Bis(7));
                    const uint8_t ende = z.Bis(5) == 0 ? 1 : Tag(1 + z.Bis(7));
                    const TZeit puls = Laenge(z);
                    // Pulse plus pause is always 600 s (60 + 540 up to 300 + 300), and 604800 /
                    // 600 = 1008 cycles fill a week exactly.
                    const TZeit pause = SekundenZuZeit(600 - ZeitZuSekunden(puls));
                    Zyklus(k, p, tag, Zufallszeit(z), Zufallszeit(z), ende, puls, pause);
                }
                if (p > 0) {
                    // The start lies within 60 days of 1 January 2024, the end up to 19 days
                    // later, and the start time on a whole hour.
                    const TDatum von = DatumAusTag(TagAusDatum(D(2024, 1, 1)) + z.Bis(60));
                    Datum(k, p, von, DatumAusTag(TagAusDatum(von) + z.Bis(20)));
                    Data.K[k].P[p].DB.back().St = TZeit{z.Bis(24), 0, 0};
                }
            }
        }
    }

    static void PruefeErgebnis(int k)
    {
        const auto& r = SimData.K[k].Ergebnis;
        // When the axis starts in summer time, results may begin at −H, so the lower bound drops
        // by an hour.
        const int64_t unten = IstSommerzeit(0) ? -H : 0;
        ASSERT_FALSE(r.empty()) << k;
        for (std::size_t i = 0; i < r.size(); ++i) {
            ASSERT_LT(r[i].Start, r[i].Ende) << k << " " << i;
            ASSERT_GE(r[i].Start, unten) << k << " " << i;
            ASSERT_LE(r[i].Ende, SimData.Dauer) << k << " " << i;
            if (i > 0) {
                ASSERT_LE(r[i - 1].Ende, r[i].Start) << k << " " << i;
            }
        }
    }
};

TEST_F(InvariantsTest, ResultsAreSortedDisjointAndInsideThePeriod)
{
    ASSERT_TRUE(SoWiRegelSetzen(1));
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        NewProject();
        // Set after every NewProject so that each generated project runs with rule 1.
        ASSERT_TRUE(SoWiRegelSetzen(1));
        Erzeugen(seed, Auswahl{});
        // A start day of 1–7 January varies the weekday the period begins on; the period crosses
        // both 2024 summer-time changes.
        Simulieren(D(2024, 1, 1 + static_cast<int>(seed % 7)), D(2025, 2, 1));
        ASSERT_EQ(SimData.Status, 0);
        for (int k = 1; k <= 4; ++k)
            PruefeErgebnis(k);
    }
}

TEST_F(InvariantsTest, WeeklyProgramOnTimeIsWeeksTimesWeeklyOnTime)
{
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        NewProject();
        // No date entries, so program 0 alone is in force throughout.
        Erzeugen(seed, Auswahl{true, true, false, false});
        const int wochen = 5;
        // 1 January 2024 is a Monday, so five whole weeks follow.
        Simulieren(D(2024, 1, 1), DatumAusTag(TagAusDatum(D(2024, 1, 1)) + 7 * wochen));
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(EinZeit(SimData.K[k].Ergebnis), int64_t{wochen} * WeeklyOnTimeOf(WData[k][0])) << k;
    }
}

TEST_F(InvariantsTest, SubPeriodEqualsTheCutLongerRun)
{
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        NewProject();
        Erzeugen(seed, Auswahl{true, true, false, false});
        Simulieren(D(2024, 1, 1), D(2024, 3, 1));
        RangeArray<std::vector<TSimZeitraum>, 1, 4> lang;
        for (int k = 1; k <= 4; ++k)
            lang[k] = SimData.K[k].Ergebnis;
        // 18 January is 17 days after 1 January and 10 February is 40 days after it, which maps
        // the short run's axis onto the long one.
        const int64_t von = 17 * T;
        const int64_t bis = 40 * T;
        Simulieren(D(2024, 1, 18), D(2024, 2, 10));
        for (int k = 1; k <= 4; ++k) {
            // States at every boundary of either run must agree.
            const auto zustand = [](const std::vector<TSimZeitraum>& r, int64_t t) {
                // Finds the last entry starting at or before t; a gap, or a time before the first
                // entry, reads as state 0.
                const auto it = std::upper_bound(
                    r.begin(), r.end(), t, [](int64_t x, const TSimZeitraum& z) { return x < z.Start; });
                return it == r.begin() || std::prev(it)->Ende <= t ? 0u : std::prev(it)->Zustand;
            };
            for (const TSimZeitraum& z : SimData.K[k].Ergebnis)
                EXPECT_EQ(zustand(lang[k], z.Start + von), z.Zustand) << k << " at " << z.Start;
            for (const TSimZeitraum& z : lang[k])
                if (z.Start >= von && z.Start < bis) {
                    EXPECT_EQ(zustand(SimData.K[k].Ergebnis, z.Start - von), z.Zustand) << k << " at " << z.Start;
                }
        }
    }
}

TEST_F(InvariantsTest, InvertedSwitchPointsFillThePeriod)
{
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        NewProject();
        ASSERT_TRUE(SoWiRegelSetzen(1));
        // Distinct switch points only, no pulses or cycles, with date entries.
        Erzeugen(seed, Auswahl{false, false, true, true});
        Simulieren(D(2024, 3, 1), D(2024, 11, 1));
        RangeArray<int64_t, 1, 4> ein{};
        for (int k = 1; k <= 4; ++k)
            ein[k] = EinZeit(SimData.K[k].Ergebnis);
        for (int k = 1; k <= 4; ++k)
            for (int p = 0; p <= MaxProgramm; ++p)
                for (TSchaltzeit& e : Data.K[k].P[p].SZ)
                    e.Zu = e.Zu == 1 ? 0 : 1;
        Simulieren(D(2024, 3, 1), D(2024, 11, 1));
        for (int k = 1; k <= 4; ++k) {
            const auto& r = SimData.K[k].Ergebnis;
            // Every second between the first start and the last end is on in exactly one of the
            // two runs, so the on-times add up to that span.
            EXPECT_EQ(ein[k] + EinZeit(r), r.back().Ende - r.front().Start) << k;
        }
    }
}

} // namespace
