#include "sim_fixture.h"

#include <algorithm>

namespace {

class SimulationRunTest : public SimTest {};

TSimZeitraum E(int64_t s, int64_t e, TSimZustand z, int p = 0)
{
    return {s, e, z, p};
}

TEST_F(SimulationRunTest, SwitchPointsAndPulse)
{
    Punkt(1, 0, 0xFE, Zt(8), 1);
    Punkt(1, 0, 0xFE, Zt(18), 0);
    Simulieren(D(2024, 1, 1), D(2024, 1, 2));
    ASSERT_EQ(SimData.Status, 0);
    EXPECT_EQ(SimData.K[1].Ergebnis,
        (std::vector<TSimZeitraum>{E(0, 8 * H, 64), E(8 * H, 18 * H, 65), E(18 * H, T, 64)}));

    Neu();
    Impuls(1, 0, 0xFE, Zt(12), Zt(0, 0, 10));
    Simulieren(D(2024, 1, 1), D(2024, 1, 2));
    EXPECT_EQ(SimData.K[1].Ergebnis,
        (std::vector<TSimZeitraum>{E(0, 12 * H, 64), E(12 * H, 12 * H + 10, 33), E(12 * H + 10, T, 64)}));
}

TEST_F(SimulationRunTest, SwitchPointAtThePulseStartTakesEffectAfterThePulse)
{
    Punkt(1, 0, Tag(1), Zt(6), 1);
    Impuls(1, 0, Tag(1), Zt(10), Zt(0, 10), 1);
    Punkt(1, 0, Tag(1), Zt(10), 0);
    Simulieren(D(2024, 1, 1), D(2024, 1, 2));
    EXPECT_EQ(SimData.K[1].Ergebnis,
        (std::vector<TSimZeitraum>{
            E(0, 6 * H, 64), E(6 * H, 10 * H, 65), E(10 * H, 10 * H + 600, 33), E(10 * H + 600, T, 64)}));
}

TEST_F(SimulationRunTest, CycleContinuesInStepAcrossSegments)
{
    Zyklus(1, 0, Tag(1), Zt(8), Zt(10), Tag(1), Zt(0, 1), Zt(0, 4));
    Datum(1, 1, D(2024, 1, 1), D(2024, 1, 1));
    Data.K[1].P[1].DB.back().Et = Zt(9, 0, 0); // program 1 until 09:00
    Zyklus(1, 1, Tag(1), Zt(8, 2), Zt(8, 3), Tag(1), Zt(0, 1), Zt(0, 0, 1));
    Simulieren(D(2024, 1, 1), D(2024, 1, 2));
    const auto& r = SimData.K[1].Ergebnis;
    const auto ab9 = std::find_if(r.begin(), r.end(), [](const TSimZeitraum& z) { return z.Start == 9 * H; });
    ASSERT_NE(ab9, r.end());
    // 09:00 is 12 periods of 300 s after 08:00: a pulse begins there.
    EXPECT_EQ(*ab9, E(9 * H, 9 * H + 60, 17));
    EXPECT_EQ(r.back(), E(10 * H, T, 64));
}

TEST_F(SimulationRunTest, FailedCheckKeepsTheLastResultInvalidChannelIsEmpty)
{
    Punkt(1, 0, 0xFE, Zt(8), 1);
    Punkt(100, 0, 0xFE, Zt(8), 1);
    Simulieren(D(2024, 1, 1), D(2024, 1, 2));
    const auto vorher = SimData.K[1].Ergebnis;
    ASSERT_FALSE(vorher.empty());
    Simulieren(D(2024, 1, 2), D(2024, 1, 1));
    EXPECT_EQ(SimData.Status, SimStatus::EndeNichtNachStart);
    EXPECT_EQ(SimData.K[1].Ergebnis, vorher);

    Geraet(7);
    Data.Setting.Erw = 0;
    Punkt(8, 0, 0xFE, Zt(8), 1);
    for (int k = 1; k <= DeviceInfo.Kanaele; ++k)
        if (!KanalGueltig(k)) {
            SimData.K[k].Ergebnis.push_back(E(0, 1, 65));
            Simulieren(D(2024, 1, 1), D(2024, 1, 2));
            EXPECT_TRUE(SimData.K[k].Ergebnis.empty()) << k;
        }
}

TEST_F(SimulationRunTest, EndlessOneSecondCycleStopsWithADefinedStatus)
{
    for (int k = 1; k <= 8; ++k)
        Zyklus(k, 0, Tag(1), Zt(0), Zt(0), Tag(1), Zt(0, 0, 1), Zt(0, 0, 1));
    Simulieren(D(2024, 1, 1), D(2027, 3, 2));
    EXPECT_EQ(SimData.Status, SimStatus::ZuVieleEintraege);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(SimData.K[k].Ergebnis.empty());
        EXPECT_TRUE(SimData.K[k].P[0].Ereignisse.empty());
    }
    // The same program over one day is fine.
    Simulieren(D(2024, 1, 1), D(2024, 1, 2));
    EXPECT_EQ(SimData.Status, 0);
    EXPECT_EQ(SimData.K[1].Ergebnis.size(), 86400u);
}

} // namespace
