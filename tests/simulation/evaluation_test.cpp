/*
 * Checks the evaluation step. Periode prepares a period, and results are set by hand on channel 1.
 * Auswerten then splits them into high- and low-tariff seconds, switch-ons, energy, costs and the
 * period's total. Periode must come first because it sets the summer-time rule, checks the period
 * and builds the summer-time intervals that the evaluation uses.
 */
#include "evaluation/evaluation.h"
#include "sim_fixture.h"
#include "engine/summer_phases.h"

namespace {

class EvaluationTest : public SimTest {
protected:
    // One channel with a hand-made result over the checked period.
    static void Ergebnis(std::vector<TSimZeitraum> r)
    {
        for (int k = 1; k <= MaxKanal; ++k)
            SimData.K[k].Ergebnis.clear();
        SimData.K[1].Ergebnis = std::move(r);
    }
    static void Periode(TDatum von, TDatum bis, int rule = 0)
    {
        ASSERT_TRUE(SoWiRegelSetzen(rule));
        Zeitraum(von, bis);
        SimData.Status = SimZeitraumPruefen();
        // A nonzero status makes Auswerten do nothing, so each period must pass the check.
        ASSERT_EQ(SimData.Status, 0);
        SommerzeitIntervalle();
    }
};

TEST_F(EvaluationTest, TariffWindowsSplitTheOnTime)
{
    struct Fall {
        const char* name;
        TZeit zs, ze;
        std::vector<TSimZeitraum> ergebnis;
        int64_t sekHT, sekNT;
        int32_t schaltungen;
    };
    // Going by the expected values, states with the lowest bit set count as on, and touching
    // on-entries make one switch-on, so the last case counts three (0–1, 2–3 and 4–6 h). With ZS
    // equal to ZE the whole day is high tariff; with a 06–22 window, hour 05–06 is NT and 06–07 is
    // HT.
    const Fall faelle[] = {
        {"one tariff all day", Zt(0), Zt(0), {{0, 5 * H, 64, 0}, {5 * H, 7 * H, 65, 0}, {7 * H, T, 64, 0}}, 2 * H, 0, 1},
        {"window 06:00-22:00", Zt(6), Zt(22), {{0, 5 * H, 64, 0}, {5 * H, 7 * H, 65, 0}, {7 * H, T, 64, 0}}, H, H, 1},
        {"window across midnight", Zt(22), Zt(6), {{0, 5 * H, 129, 0}, {5 * H, 7 * H, 257, 0}, {7 * H, T, 32, 0}},
            6 * H, H, 1},
        {"on at the start, twice more", Zt(0), Zt(0),
            {{0, H, 65, 0}, {H, 2 * H, 64, 0}, {2 * H, 3 * H, 33, 0}, {3 * H, 4 * H, 16, 0}, {4 * H, 5 * H, 17, 0},
                {5 * H, 6 * H, 0x20001, 0}},
            4 * H, 0, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Periode(D(2024, 1, 10), D(2024, 1, 11));
        SimuWerte.ZS = f.zs;
        SimuWerte.ZE = f.ze;
        Ergebnis(f.ergebnis);
        Auswerten();
        EXPECT_EQ(SimuWerte.Kanal[1].SekHT, f.sekHT);
        EXPECT_EQ(SimuWerte.Kanal[1].SekNT, f.sekNT);
        EXPECT_EQ(SimuWerte.Kanal[1].Schaltungen, f.schaltungen);
        EXPECT_EQ(SimuWerte.Gesamt, T);
    }
}

TEST_F(EvaluationTest, EnergyAndCosts)
{
    Periode(D(2024, 1, 10), D(2024, 1, 11));
    // 60 W on all day at high tariff gives 60 × 24 / 1000 = 1.44 kWh, costing 1.44 × 0.25 = 0.36.
    SimuWerte.Kanal[1].Po = 60;
    SimuWerte.Kanal[2].Po = 0;
    SimuWerte.PH = 0.25;
    SimuWerte.PN = 0.10;
    Ergebnis({{0, T, 65, 0}});
    // Channel 2 is on but draws nothing: its time and switch-on count, while energy and costs stay
    // zero.
    SimData.K[2].Ergebnis = {{0, T, 129, 0}};
    Auswerten();
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[1].kWhHT, 1.44);
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[1].KostenHT, 0.36);
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[1].kWhNT, 0);
    EXPECT_EQ(SimuWerte.Kanal[2].SekHT, T);
    EXPECT_EQ(SimuWerte.Kanal[2].Schaltungen, 1);
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[2].kWhHT, 0);
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[2].KostenHT, 0);
    EXPECT_EQ(SimuWerte.Kanal[1].Po, 60);
}

TEST_F(EvaluationTest, SummerTimeMovesTheWindowAndTheTotal)
{
    // 30 March to 1 April 2024: summer time begins on 31 March at 02:00.
    Periode(D(2024, 3, 30), D(2024, 4, 1), 1);
    SimuWerte.ZS = Zt(6);
    SimuWerte.ZE = Zt(22);
    TarifIntervalleBilden();
    // The third field is 1 outside the window and 0 inside it; the 23-hour day ends the period at
    // 2T − H.
    const std::vector<TTarifIntervall> erwartet{
        {0, 6 * H, 1, 0},
        {6 * H, 22 * H, 0, 0},
        {22 * H, T + 5 * H, 1, 0}, // from 31 March the window lies an hour earlier
        {T + 5 * H, T + 21 * H, 0, 0},
        {T + 21 * H, 2 * T - H, 1, 0},
    };
    EXPECT_EQ(SimuWerte.Intervalle, erwartet);

    // A channel on over both days: the day of the change has 23 hours.
    Ergebnis({{0, 2 * T - H, 65, 0}});
    Auswerten();
    EXPECT_EQ(SimuWerte.Kanal[1].SekHT + SimuWerte.Kanal[1].SekNT, 2 * T - H);
    // Sixteen window hours on each day give 32 H.
    EXPECT_EQ(SimuWerte.Kanal[1].SekHT, 32 * H);
    EXPECT_EQ(SimuWerte.Gesamt, 47 * H);

    // A simulated year: the end in winter, the start in winter.
    Periode(D(2024, 1, 1), D(2025, 1, 1), 1);
    Ergebnis({});
    Auswerten();
    // Both ends lie in winter time, so the lost and regained hours cancel, and 2024 has 366 days.
    EXPECT_EQ(SimuWerte.Gesamt, 366 * T);
}

TEST_F(EvaluationTest, NothingHappensAfterAFailedCheck)
{
    // A preset value that survives shows that Auswerten returned early.
    SimuWerte.Gesamt = 123;
    SimData.Status = SimStatus::ZuLang;
    Auswerten();
    EXPECT_EQ(SimuWerte.Gesamt, 123);
}

} // namespace
