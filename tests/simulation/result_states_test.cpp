// Results through the run and the evaluation where a state code, a year
// without summer time or an astro pulse could make entries lie wrong or
// overlap.

#include "astro/astro.h"
#include "evaluation/evaluation.h"
#include "sim_fixture.h"
#include "engine/summer_phases.h"

#include <algorithm>

namespace {

class ResultStatesTest : public SimTest {
protected:
    static void Auswerten1Tarif()
    {
        SimuWerte.ZS = Zt(0);
        SimuWerte.ZE = Zt(0);
        Auswerten();
    }
    // Entries follow each other without overlap.
    static void Getrennt(const std::vector<TSimZeitraum>& r)
    {
        for (std::size_t i = 1; i < r.size(); ++i)
            EXPECT_LE(r[i - 1].Ende, r[i].Start) << i;
    }
    static int64_t StundeAm(TDatum start, TDatum tag, int stunde)
    {
        return (TagAusDatum(tag) - TagAusDatum(start)) * T + stunde * H;
    }
    static const TSimZeitraum* EintragAb(int k, int64_t t)
    {
        const auto& r = SimData.K[k].Ergebnis;
        const auto it = std::find_if(r.begin(), r.end(), [t](const TSimZeitraum& z) { return z.Start >= t; });
        return it == r.end() ? nullptr : &*it;
    }
    // An own summer/winter table with the given rows active.
    static void EigeneTabelle(std::initializer_list<std::pair<int, TSoWiZeile>> zeilen)
    {
        ASSERT_TRUE(SoWiRegelSetzen(SoWiTabelle));
        TSoWiTab& tab = Data.Setting.SoWiTab;
        tab.Na = "OWN";
        for (const auto& [jahr, zeile] : zeilen)
            tab.Zeilen[jahr] = zeile;
    }
};

TEST_F(ResultStatesTest, TariffStatesAreOnAndKeepTheirGroup)
{
    for (int zu = 4; zu <= 9; ++zu) {
        SCOPED_TRACE(zu);
        Neu();
        Punkt(1, 0, 0xFE, Zt(8), 1);
        Punkt(1, 0, 0xFE, Zt(10), zu);
        Punkt(1, 0, 0xFE, Zt(18), 0);
        Simulieren(D(2024, 1, 1), D(2024, 1, 2));
        ASSERT_EQ(SimData.Status, 0);
        const TSimZustand code = (0x10000u << (zu - 4)) | 1u;
        EXPECT_EQ(SimData.K[1].Ergebnis,
            (std::vector<TSimZeitraum>{
                {0, 8 * H, 64, 0}, {8 * H, 10 * H, 65, 0}, {10 * H, 18 * H, code, 0}, {18 * H, T, 64, 0}}));
        Auswerten1Tarif();
        EXPECT_EQ(SimuWerte.Kanal[1].SekHT, 10 * H);
        EXPECT_EQ(SimuWerte.Kanal[1].Schaltungen, 1);
    }
}

TEST_F(ResultStatesTest, InactiveYearOfTheOwnTableHasNoSummerTime)
{
    Geraet(7); // its rule list holds the own table
    const TSoWiZeile nord{0, 1, {2016, 3, 28}, 2, {2016, 10, 31}, 3};
    EigeneTabelle({{2021, nord}, {2023, nord}});
    Punkt(1, 0, 0xFE, Zt(12), 1);
    Punkt(1, 0, 0xFE, Zt(13), 0);
    const TDatum start = D(2021, 1, 1);

    // The period ends in July 2022, inside the summer the template dates
    // of the inactive row would make.
    Simulieren(start, D(2022, 7, 2));
    ASSERT_EQ(SimData.Status, 0);
    ASSERT_EQ(SimData.SommerStd.size(), 1u);
    const int64_t juli = StundeAm(start, D(2022, 7, 1), 12);
    EXPECT_FALSE(IstSommerzeit(juli / H));
    const TSimZeitraum* ein = EintragAb(1, juli - 2 * H);
    ASSERT_NE(ein, nullptr);
    EXPECT_EQ(ein->Start, juli);
    EXPECT_EQ(ein->Zustand, SimZustand::SchaltEin);
    Auswerten1Tarif();
    EXPECT_EQ(SimuWerte.Gesamt, (TagAusDatum(D(2022, 7, 2)) - TagAusDatum(start)) * T);

    // The same with a southern table: intervals that never overlap, and
    // none in 2022.
    const TSoWiZeile sued{0, 1, {2016, 10, 3}, 2, {2016, 4, 4}, 3};
    Neu();
    EigeneTabelle({{2021, sued}, {2023, sued}});
    Punkt(1, 0, 0xFE, Zt(12), 1);
    Punkt(1, 0, 0xFE, Zt(13), 0);
    Simulieren(start, D(2024, 1, 1));
    ASSERT_EQ(SimData.Status, 0);
    const auto& iv = SimData.SommerStd;
    for (std::size_t i = 0; i < iv.size(); ++i) {
        EXPECT_LT(iv[i].Beginn, iv[i].Ende) << i;
        if (i > 0) {
            EXPECT_LE(iv[i - 1].Ende, iv[i].Beginn) << i;
        }
    }
    for (const TDatum tag : {D(2022, 2, 1), D(2022, 11, 1)}) {
        const int64_t mittag = StundeAm(start, tag, 12);
        EXPECT_FALSE(IstSommerzeit(mittag / H)) << tag.Monat;
        const TSimZeitraum* e = EintragAb(1, mittag - 2 * H);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Start, mittag) << tag.Monat;
    }
    // The years with rows keep their summer time.
    EXPECT_TRUE(IstSommerzeit(StundeAm(start, D(2021, 2, 1), 12) / H));
    EXPECT_TRUE(IstSommerzeit(StundeAm(start, D(2023, 11, 1), 12) / H));
    Getrennt(SimData.K[1].Ergebnis);
}

// Latitude 68 in December: the sun rises at 11:44 and sets at noon, closer
// together than two 30-minute astro pulses.
TEST_F(ResultStatesTest, AstroPulsesLongerThanTheDayDoNotOverlap)
{
    Geraet(71);
    Data.Ort.La = 16;
    Data.Ort.Br = 68;
    Data.K[1].Kf = 1;
    Data.K[1].Mo = 3; // astro pulses
    Data.K[1].IM = 0; // morning and evening
    Data.K[1].IZ = Zt(0, 30);
    UpdateChannelKinds();
    ASSERT_EQ(AstroModus(1), 3);
    Simulieren(D(2020, 12, 10), D(2020, 12, 11));
    ASSERT_EQ(SimData.Status, 0);
    Getrennt(SimData.K[1].AstroZeitraeume);
    const auto& r = SimData.K[1].Ergebnis;
    Getrennt(r);
    const int64_t ein = EinZeit(r);
    EXPECT_GT(ein, 0);
    EXPECT_LT(ein, 2 * 30 * 60); // the pulses share the time between them
    Auswerten1Tarif();
    EXPECT_EQ(SimuWerte.Kanal[1].SekHT + SimuWerte.Kanal[1].SekNT, ein);
    EXPECT_EQ(SimuWerte.Kanal[1].Schaltungen, 1);
}

} // namespace
