#include "engine/astro_timeline.h"
#include "sim_fixture.h"
#include "engine/summer_phases.h"

namespace {

class AstroTimelineTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Geraet(7);
        Data.K[1].Kf = 1;
        UpdateChannelKinds();
    }
    static const std::vector<TSimZeitraum>& Zeitleiste(int mode, TDatum von, TDatum bis)
    {
        Data.K[1].Mo = mode;
        Zeitraum(von, bis);
        EXPECT_EQ(SimZeitraumPruefen(), 0);
        SommerzeitIntervalle();
        KanalLoeschen(1);
        AstroEreignisse(1);
        return SimData.K[1].AstroZeitraeume;
    }
    static void Zusammenhaengend(const std::vector<TSimZeitraum>& a, int64_t tage)
    {
        ASSERT_FALSE(a.empty());
        for (std::size_t i = 1; i < a.size(); ++i)
            EXPECT_EQ(a[i - 1].Ende, a[i].Start) << i;
        EXPECT_EQ(a.back().Ende, (tage + 1) * T);
    }
};

TEST_F(AstroTimelineTest, ModesZeroAndOneGiveOppositeStates)
{
    const auto null = Zeitleiste(0, D(2024, 1, 1), D(2024, 1, 8));
    Zusammenhaengend(null, 7);
    EXPECT_EQ(null.front().Start, 0);
    EXPECT_EQ(null.front().Zustand, SimZustand::AstroEin); // the previous evening's state
    EXPECT_EQ(null[1].Zustand, SimZustand::AstroAus); // off at sunrise
    EXPECT_EQ(null[2].Zustand, SimZustand::AstroEin);
    EXPECT_EQ(null.size(), 1u + 2u * 8u);
    EXPECT_EQ(YearData.Jahr, 2024);

    const auto eins = Zeitleiste(1, D(2024, 1, 1), D(2024, 1, 8));
    ASSERT_EQ(eins.size(), null.size());
    for (std::size_t i = 0; i < eins.size(); ++i) {
        EXPECT_EQ(eins[i].Start, null[i].Start);
        EXPECT_NE(eins[i].Zustand, null[i].Zustand);
    }
}

TEST_F(AstroTimelineTest, InactiveOrPulseWithoutPulsesIsOneEntry)
{
    Data.K[1].IM = 3; // neither morning nor evening
    const auto& a = Zeitleiste(2, D(2024, 1, 1), D(2024, 1, 8));
    ASSERT_EQ(a.size(), 1u);
    if (AstroModus(1) == 2)
        EXPECT_EQ(a.front(), (TSimZeitraum{0, 7 * T, SimZustand::AstroInaktiv, 0}));
    else
        EXPECT_EQ(a.front(), (TSimZeitraum{0, 8 * T, SimZustand::AstroAus, 0}));
}

TEST_F(AstroTimelineTest, RunFillsGapsOfAnAstroChannelFromTheTimeline)
{
    Data.K[1].Mo = 0;
    Simulieren(D(2024, 1, 1), D(2024, 1, 3));
    ASSERT_EQ(SimData.Status, 0);
    const auto& r = SimData.K[1].Ergebnis;
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front().Start, 0);
    EXPECT_EQ(r.back().Ende, 2 * T);
    for (std::size_t i = 1; i < r.size(); ++i)
        EXPECT_EQ(r[i - 1].Ende, r[i].Start);
    EXPECT_EQ(r.front().Zustand, SimZustand::AstroEin);
}

} // namespace

namespace {

// A run computes the years before the last only for its astro channels,
// each with its rule and first day resolved once: every day it reads must
// still be what the computation of the whole year gives (a year it reads
// whole with its earliest and latest times), and YearData is left holding
// the whole last year. (Row 366 of a common year is not part of it: no
// computation writes it.)
void GleicheTage(const TAstroJahr& a, const TAstroJahr& b, int y, int ab)
{
    for (int n = ab; n <= (y % 4 == 0 ? 366 : 365); ++n)
        ASSERT_EQ(a.Tag[n], b.Tag[n]) << y << " " << n;
}

void GleichesJahr(const TAstroJahr& a, const TAstroJahr& b, int y)
{
    GleicheTage(a, b, y, 1);
    EXPECT_EQ(a.FruehAufgang, b.FruehAufgang);
    EXPECT_EQ(a.FruehUntergang, b.FruehUntergang);
    EXPECT_EQ(a.SpaetAufgang, b.SpaetAufgang);
    EXPECT_EQ(a.SpaetUntergang, b.SpaetUntergang);
    EXPECT_EQ(a.Polar, b.Polar);
}

TEST_F(AstroTimelineTest, RunYearsEqualWholeYearsForTheirChannels)
{
    SoWiRegelSetzen(1);
    Data.K[1].OM = 17;
    Data.K[1].OA = -23;
    // Of the year before a start on 1 January the run reads its last day;
    // from a start within a year on, the days from the day before it.
    struct Fall {
        TDatum von;
        int erstesJahr;
        int ersterTag; // the first day read of erstesJahr
    };
    for (const Fall& f : {Fall{D(2023, 1, 1), 2022, 365}, Fall{D(2023, 3, 5), 2023, 63}}) {
        Zeitraum(f.von, D(2025, 3, 1));
        ASSERT_EQ(SimZeitraumPruefen(), 0);
        const TAstroJahre jahre = AstroJahreBerechnen({1});
        EXPECT_EQ(jahre.ErstesJahr, f.erstesJahr);
        const TYearData letztes = YearData;
        EXPECT_EQ(letztes.Jahr, 2025);
        for (int y = f.erstesJahr; y <= 2025; ++y) {
            ComputeAstroYear(y);
            const TAstroJahr* j = jahre.Kanal(y, 1);
            ASSERT_NE(j, nullptr);
            if (y == f.erstesJahr)
                GleicheTage(*j, YearData.K[1], y, f.ersterTag);
            else
                GleichesJahr(*j, YearData.K[1], y);
        }
        EXPECT_EQ(jahre.Kanal(2026, 1), nullptr);
        GleichesJahr(letztes.Ort, YearData.Ort, 2025);
        GleichesJahr(letztes.K[2], YearData.K[2], 2025);
    }
}

// Channels with equal offsets share their years; a channel with other
// offsets, or a start within a year that the shared years do not cover,
// must still read its own.
TEST_F(AstroTimelineTest, RunYearsOfChannelsWithEqualAndOtherOffsets)
{
    SoWiRegelSetzen(1);
    for (const int k : {1, 3}) {
        Data.K[k].OM = 17;
        Data.K[k].OA = -23;
    }
    Data.K[2].OM = -40;
    Zeitraum(D(2023, 3, 5), D(2024, 3, 1));
    ASSERT_EQ(SimZeitraumPruefen(), 0);
    const TAstroJahre jahre = AstroJahreBerechnen({3, 2, 1});
    for (int y = 2023; y <= 2024; ++y) {
        ComputeAstroYear(y);
        for (const int k : {1, 2, 3}) {
            const TAstroJahr* j = jahre.Kanal(y, k);
            ASSERT_NE(j, nullptr);
            GleicheTage(*j, YearData.K[k], y, y == 2023 ? 63 : 1);
        }
    }
    GleichesJahr(*jahre.Kanal(2024, 3), YearData.K[3], 2024);
    EXPECT_NE(YearData.K[1].Tag[10], YearData.K[2].Tag[10]);
}

} // namespace
