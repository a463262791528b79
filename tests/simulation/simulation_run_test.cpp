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

// Projects whose result lies far below the limit although a program holds a
// one-second cycle over hours: the cycle counts only where its program is
// in force. Each ran into the limit when every segment of the program was
// charged as if the cycle filled it.
TEST_F(SimulationRunTest, ProjectsWellBelowTheLimitRun)
{
    struct Case {
        const char* what;
        int type;
        int channels;
        TZeit inForceFrom; // program 1 is in force every day from here for an hour
        TZeit cycleEnd; // its cycle runs on Mondays from 08:00
        TDatum bis;
        int64_t atLeast; // entries of the result
    };
    const Case cases[] = {
        // 8 channels over 1,157 days, 40 of 800 memory locations.
        {"type 43, cycle out of force", 43, 8, Zt(22), Zt(20), D(2027, 3, 3), 8 * 1157 * 2},
        // 100 channels over the 502 days of the 12-month chart zoom.
        {"type 37, cycle out of force", 37, 100, Zt(22), Zt(20), D(2025, 5, 17), 100 * 502 * 2},
        // The cycle runs in the first five minutes of Monday's hour.
        {"type 43, cycle five minutes a week", 43, 8, Zt(19), Zt(19, 5), D(2027, 3, 3), 8 * 165 * 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Geraet(c.type);
        for (int k = 1; k <= c.channels; ++k) {
            Zyklus(k, 1, Tag(1), Zt(8), c.cycleEnd, Tag(1), Zt(0, 0, 1), Zt(0, 0, 1));
            TDatumsBereich& serie = Data.K[k].P[1].DB.emplace_back(NewDBEntry());
            serie.Ty = DBKindSeries;
            serie.Sd = serie.Ed = D(2024, 1, 1);
            serie.St = c.inForceFrom;
            serie.Et = TZeit {c.inForceFrom.Stunde + 1, 0, 0};
            serie.Dw = 1;
        }
        Simulieren(D(2024, 1, 1), c.bis);
        ASSERT_EQ(SimData.Status, SimStatus::Gueltig);
        int64_t entries = 0;
        for (int k = 1; k <= c.channels; ++k)
            entries += static_cast<int64_t>(SimData.K[k].Ergebnis.size());
        EXPECT_GE(entries, c.atLeast);
        EXPECT_LT(entries, 2 * c.atLeast);
        EXPECT_EQ(SimData.K[1].Ergebnis, AusGanzenListen(1));
        for (int k = 1; k <= c.channels; ++k)
            KanalLoeschen(k);
    }
}

} // namespace

namespace {

class LayeredRunTest : public SimTest {};

// Worked by hand: the weekly program switches 08:00 on and 18:00 off every
// day; program 1 switches 10:00 on and 12:00 off and is in force on the
// second day; the holiday period (fixed off) covers the fourth day. Each
// segment starts with the state its own program has at that moment.
TEST_F(LayeredRunTest, SegmentsTakeTheStateOfTheirOwnProgram)
{
    Geraet(68);
    Punkt(1, 0, 0xFE, Zt(8), 1);
    Punkt(1, 0, 0xFE, Zt(18), 0);
    Punkt(1, 1, 0xFE, Zt(10), 1);
    Punkt(1, 1, 0xFE, Zt(12), 0);
    Datum(1, 1, D(2024, 1, 2), D(2024, 1, 2));
    Data.K[1].P[1].DB.back().Et = KeineZeit;
    int aus = 0;
    for (int i = 0; i <= FerienListMax(); ++i)
        if (FerienListValue(i) == 1)
            aus = i;
    ASSERT_NE(aus, 0);
    TFerien& f = Data.Setting.Ferien[1];
    f.Fu = aus;
    f.SD = D(2024, 1, 4);
    f.SZ = Zt(0);
    f.ED = D(2024, 1, 4);
    f.EZ = KeineZeit;
    const int fe = std::min<int>(DeviceInfo.Programme, MaxProgramm) + 1;

    Simulieren(D(2024, 1, 1), D(2024, 1, 6));
    ASSERT_EQ(SimData.Status, 0);
    EXPECT_EQ(SimData.K[1].Schichten,
        (std::vector<TSimPeriode>{{0, 24, 0}, {24, 48, 1}, {48, 72, 0}, {72, 96, fe}, {96, 120, 0}}));
    EXPECT_EQ(SimData.K[1].Ergebnis,
        (std::vector<TSimZeitraum>{E(0, 8 * H, 64), E(8 * H, 18 * H, 65), E(18 * H, T, 64),
            E(T, T + 10 * H, 64, 1), E(T + 10 * H, T + 12 * H, 65, 1), E(T + 12 * H, 2 * T, 64, 1),
            E(2 * T, 2 * T + 8 * H, 64), E(2 * T + 8 * H, 2 * T + 18 * H, 65), E(2 * T + 18 * H, 3 * T, 64),
            E(3 * T, 4 * T, 128, fe),
            E(4 * T, 4 * T + 8 * H, 64), E(4 * T + 8 * H, 4 * T + 18 * H, 65), E(4 * T + 18 * H, 5 * T, 64)}));
}

} // namespace
