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
