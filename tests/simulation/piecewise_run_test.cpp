// The run expands each program only where it is in force and a few weeks
// at a time, and the evaluation can take the results in pieces: both must
// give what the whole-period lists give. The entry limit is decided from
// the project before the work.

#include "engine/astro_timeline.h"
#include "engine/period_timelines.h"
#include "engine/layering.h"
#include "engine/program_periods.h"
#include "engine/program_timelines.h"
#include "engine/summer_phases.h"
#include "evaluation/evaluation.h"
#include "sim_fixture.h"

#include <algorithm>

namespace {

struct Zufall {
    uint64_t x;
    int Bis(int n) // 0..n-1
    {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((x >> 33) % static_cast<uint64_t>(std::max(n, 1)));
    }
};

class PiecewiseRunTest : public SimTest {
protected:
    static uint8_t Tage(Zufall& z) { return static_cast<uint8_t>((z.Bis(127) + 1) << 1); }

    // Points (with T3..T8), pulses, a cycle, on/off ranges, special programs
    // by every date-entry kind on some channels, holiday periods, astro
    // channels.
    static void Erzeugen(Zufall& z)
    {
        const int kanaele = std::min<int>(DeviceInfo.Kanaele, 4);
        const int programme = std::min<int>(DeviceInfo.Programme, 3);
        for (int k = 1; k <= kanaele; ++k) {
            // Without date entries the weekly program is in force for months.
            const bool sonder = z.Bis(2) == 0;
            Data.K[k].Kf = z.Bis(3) == 0 ? 1 : 0;
            Data.K[k].Mo = z.Bis(4);
            Data.K[k].IM = z.Bis(3);
            Data.K[k].IZ = TZeit{0, z.Bis(40), z.Bis(60)};
            for (int p = 0; p <= programme; ++p) {
                for (int i = z.Bis(8); i > 0; --i)
                    Punkt(k, p, Tage(z), TZeit{z.Bis(24), z.Bis(60), z.Bis(2) * 30}, z.Bis(4) == 0 ? 4 + z.Bis(6) : z.Bis(2));
                for (int i = z.Bis(3); i > 0; --i)
                    Impuls(k, p, Tage(z), TZeit{z.Bis(24), z.Bis(60), 0}, TZeit{z.Bis(3), z.Bis(60), z.Bis(60)}, z.Bis(2));
                if (z.Bis(3) == 0)
                    Zyklus(k, p, Tag(1 + z.Bis(7)), TZeit{z.Bis(24), z.Bis(60), 0}, TZeit{z.Bis(24), z.Bis(60), 0},
                        z.Bis(6) == 0 ? 1 : Tag(1 + z.Bis(7)), TZeit{0, z.Bis(3), 1 + z.Bis(50)},
                        TZeit{0, z.Bis(5), 1 + z.Bis(50)});
                for (int i = z.Bis(3); i > 0; --i) {
                    const int zu = 2 + z.Bis(2);
                    const TZeit von{z.Bis(24), z.Bis(60), 0};
                    const TZeit bis{z.Bis(24), z.Bis(60), 0};
                    Bereich(k, p, Tage(z), von, bis, zu);
                }
                if (p == 0 || !sonder)
                    continue;
                for (int i = 1 + z.Bis(2); i > 0; --i) {
                    const TDatum von = DatumAusTag(TagAusDatum(D(2023, 6, 1)) + z.Bis(700));
                    const uint8_t arten[] = {0, 100, 2, 3};
                    const uint8_t ty = arten[z.Bis(4)];
                    Datum(k, p, von, DatumAusTag(TagAusDatum(von) + z.Bis(20)), ty);
                    TDatumsBereich& e = Data.K[k].P[p].DB.back();
                    e.St = TZeit{z.Bis(24), 0, 0};
                    e.Et = TZeit{z.Bis(24), 0, 0};
                    if (ty == 2) {
                        e.Ed = e.Sd;
                        e.Dw = static_cast<uint16_t>(1 + z.Bis(10));
                    } else if (ty == 3) {
                        e.Wt = static_cast<uint8_t>(1 + z.Bis(5));
                        e.Ww = static_cast<uint8_t>(1 + z.Bis(7));
                        e.Dd = static_cast<uint8_t>(1 + z.Bis(5));
                        e.Wm = static_cast<uint8_t>(z.Bis(13));
                    }
                }
            }
            if (z.Bis(4) == 0) {
                TFerien& f = Data.Setting.Ferien[k];
                f.Fu = 1 + z.Bis(FerienListMax());
                f.SD = DatumAusTag(TagAusDatum(D(2024, 1, 1)) + z.Bis(300));
                f.ED = DatumAusTag(TagAusDatum(f.SD) + z.Bis(30));
                f.SZ = TZeit{z.Bis(24), 0, 0};
                f.EZ = TZeit{z.Bis(24), 0, 0};
            }
        }
        UpdateChannelKinds();
    }
};

TEST_F(PiecewiseRunTest, RunAndStreamedEvaluationMatchTheWholePeriodLists)
{
    const int typen[] = {37, 43, 68, 71};
    const int regeln[] = {0, 1, 10};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Zufall z{seed * 0x9E3779B97F4A7C15ULL};
        z.Bis(2);
        Geraet(typen[z.Bis(4)]);
        SoWiRegelSetzen(regeln[z.Bis(3)]);
        Erzeugen(z);
        const TDatum von = DatumAusTag(TagAusDatum(D(2023, 9, 1)) + z.Bis(500));
        const TDatum bis = DatumAusTag(TagAusDatum(von) + (z.Bis(2) == 0 ? 100 + z.Bis(700) : 1 + z.Bis(40)));
        Simulieren(von, bis);
        ASSERT_EQ(SimData.Status, 0);
        SimuWerte.ZS = TZeit{z.Bis(24), 0, 0};
        SimuWerte.ZE = TZeit{z.Bis(24), 0, 0};
        Auswerten();
        const auto gehalten = SimuWerte.Kanal;
        const int kanaele = std::min<int>(DeviceInfo.Kanaele, 4);
        for (int k = 1; k <= kanaele; ++k) {
            if (!KanalGueltig(k))
                continue;
            const std::vector<TSimZeitraum> lauf = SimData.K[k].Ergebnis;
            EXPECT_GE(KanalEintraegeHoechstens(k), static_cast<int64_t>(lauf.size())) << k;
            EXPECT_EQ(AusGanzenListen(k), lauf) << k;
        }

        SimulationAuswerten();
        for (int k = 1; k <= kanaele; ++k) {
            EXPECT_EQ(SimuWerte.Kanal[k], gehalten[k]) << k;
            EXPECT_TRUE(SimData.K[k].Ergebnis.empty()) << k;
        }
    }
}

TEST_F(PiecewiseRunTest, ALongPulseEndsWhereTheNextStartsAcrossThePiecesOfALongSegment)
{
    // A 12-hour pulse from Sunday 20:00 and a short one on Monday 04:00: the
    // first ends when the second starts. Over 13 weeks the weekly program is
    // built four weeks at a time, and a piece ends at Monday 00:00, between
    // the two starts.
    Punkt(1, 0, 0xFE, Zt(0), 0);
    Impuls(1, 0, Tag(7), Zt(20), Zt(12));
    Impuls(1, 0, Tag(1), Zt(4), Zt(0, 1));
    UpdateChannelKinds();
    Simulieren(D(2024, 1, 1), D(2024, 4, 1));
    ASSERT_EQ(SimData.Status, 0);
    const std::vector<TSimZeitraum> lauf = SimData.K[1].Ergebnis;
    for (std::size_t i = 1; i < lauf.size(); ++i)
        ASSERT_LE(lauf[i - 1].Ende, lauf[i].Start) << i;
    // The pulse from Sunday 28 January 20:00 (day 27 on the axis) ends on
    // Monday 04:00.
    const auto it = std::find_if(lauf.begin(), lauf.end(), [](const TSimZeitraum& z) { return z.Start == 27 * T + 20 * H; });
    ASSERT_NE(it, lauf.end());
    EXPECT_EQ(it->Ende, 28 * T + 4 * H);
    EXPECT_EQ(AusGanzenListen(1), lauf);
}

TEST_F(PiecewiseRunTest, ShortSegmentsNextToPulsesAndCyclesOfTheirProgram)
{
    // Program 1 has points, a 4-hour pulse from Sunday 23:00 (its end wraps
    // to the start of the week) and a cycle on Wednesday 10:00 to 11:00. It is in
    // force for short spells: one the pulse runs into, one just after the
    // pulse and one just after the cycle (both inside the margin a window
    // is built with), one the cycle starts in, and one nothing reaches.
    Punkt(1, 0, 0xFE, Zt(6), 1);
    Punkt(1, 0, 0xFE, Zt(18), 0);
    Punkt(1, 1, 0xFE, Zt(0, 30), 1);
    Punkt(1, 1, 0xFE, Zt(3, 45), 0);
    Punkt(1, 1, 0xFE, Zt(11, 45), 1);
    Impuls(1, 1, Tag(7), Zt(23), Zt(4), 0);
    Zyklus(1, 1, Tag(3), Zt(10), Zt(11), Tag(3), Zt(0, 1), Zt(0, 2));
    struct Spell {
        TDatum tag;
        int von;
        int bis;
    };
    const Spell spells[] = {
        {D(2024, 1, 8), 2, 4}, // Monday: the pulse from Sunday runs until 03:00
        {D(2024, 1, 15), 3, 5}, // Monday: the pulse ends as the spell begins
        {D(2024, 1, 10), 12, 13}, // Wednesday: the cycle ended at 11:00
        {D(2024, 1, 17), 9, 11}, // Wednesday: the cycle starts at 10:00
        {D(2024, 1, 23), 14, 16}, // Tuesday: nothing
    };
    for (const Spell& sp : spells) {
        Datum(1, 1, sp.tag, sp.tag);
        Data.K[1].P[1].DB.back().St = Zt(sp.von);
        Data.K[1].P[1].DB.back().Et = Zt(sp.bis);
    }
    UpdateChannelKinds();
    Simulieren(D(2024, 1, 1), D(2024, 2, 1));
    ASSERT_EQ(SimData.Status, 0);
    const std::vector<TSimZeitraum> lauf = SimData.K[1].Ergebnis;
    EXPECT_EQ(AusGanzenListen(1), lauf);
    // In the first spell the pulse (off) lasts until 03:00, then the state
    // of the point that fell inside it (on at 00:30) goes on.
    const int64_t montag = 7 * T;
    const auto bei = [&](int64_t t) {
        return std::find_if(lauf.begin(), lauf.end(), [t](const TSimZeitraum& z) { return z.Start <= t && t < z.Ende; });
    };
    ASSERT_NE(bei(montag + 150 * 60), lauf.end());
    EXPECT_EQ(bei(montag + 150 * 60)->Zustand, SimZustand::ImpulsAus);
    EXPECT_EQ(bei(montag + 150 * 60)->Prog, 1);
    ASSERT_NE(bei(montag + 210 * 60), lauf.end());
    EXPECT_EQ(bei(montag + 210 * 60)->Zustand, SimZustand::SchaltEin);
}

TEST_F(PiecewiseRunTest, EntryLimitFromTheProjectBeforeTheWork)
{
    // The memory of type 37 exactly full: 100 channels with 58 daily points.
    Geraet(37);
    for (int k = 1; k <= DeviceInfo.Kanaele; ++k)
        for (int i = 0; i < 58; ++i)
            Punkt(k, 0, 0xFE, TZeit{i * 24 / 58, (i * 7) % 60, 0}, i % 2);
    BuildAllWeekTimelines();
    const auto hoechstens = [] {
        Zeitraum(D(2024, 1, 1), DatumAusTag(TagAusDatum(D(2024, 1, 1)) + 1157));
        EXPECT_EQ(SimZeitraumPruefen(), 0);
        SommerzeitIntervalle();
        int64_t n = 0;
        for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
            KanalLoeschen(k);
            ProgrammPrioritaet(k);
            n += KanalEintraegeHoechstens(k);
        }
        return n;
    };
    const int64_t voll = hoechstens();
    EXPECT_GE(voll, 58 * 1157 * 100);
    EXPECT_LE(voll, MaxSimEintraege);

    // One channel with an endless 5 s / 2 s cycle over the longest period.
    Neu();
    Zyklus(1, 0, Tag(1), Zt(0), Zt(0), Tag(1), Zt(0, 0, 5), Zt(0, 0, 2));
    BuildAllWeekTimelines();
    EXPECT_LE(hoechstens(), MaxSimEintraege);
}

} // namespace
