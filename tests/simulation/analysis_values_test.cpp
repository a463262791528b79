/*
 * Tests the analysis values built on the simulation fixture. They check reading and showing
 * numbers in a locale's own notation and the exact display of stored numbers. They also cover the
 * default evaluation period, the cache that reprices channel results without re-running the
 * simulation, and the channel result texts. Locale facts set by a test are reset at its end.
 */
#include "sim_fixture.h"

#include "analysis/analysis_values.h"
#include "evaluation/evaluation.h"
#include "texts/texts.h"

namespace {

class AnalysisValuesTest : public SimTest {
protected:
    // Only the two separators are set; every other field keeps its default.
    static LocaleFacts Facts(QChar dezimal, QChar tausend)
    {
        LocaleFacts f;
        f.DecimalSeparator = dezimal;
        f.ThousandSeparator = tausend;
        return f;
    }
};

TEST_F(AnalysisValuesTest, NumbersReadOnlyInTheLocalesOwnNotation)
{
    struct Fall {
        const char* text;
        QChar dezimal;
        std::optional<double> wert;
    };
    // A number must use the given decimal separator and nothing else: optional blanks around it, a
    // leading minus, no exponent and no grouping. A trailing separator, as in "12,", still reads
    // as 12.
    const Fall faelle[] = {
        {"60", u'.', 60.0},
        {" 0.25 ", u'.', 0.25},
        {"0,25", u',', 0.25},
        {"0.25", u',', std::nullopt}, // a point under a decimal comma is no number
        {"0,25", u'.', std::nullopt},
        {"-3", u',', -3.0},
        {"1,000.5", u'.', std::nullopt}, // no thousands separators
        {"1e3", u'.', std::nullopt},
        {"", u'.', std::nullopt},
        {",", u',', std::nullopt},
        {"12,", u',', 12.0},
        {"1,2,3", u',', std::nullopt},
        {"abc", u'.', std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // A blank thousands separator, so "1,000.5" cannot pass as grouped digits.
        EXPECT_EQ(ZahlLesen(QString::fromUtf8(f.text), Facts(f.dezimal, u' ')), f.wert);
    }
    EXPECT_EQ(ZahlZeigen(1234567.891, 3, true, Facts(u',', u'.')), QStringLiteral("1.234.567,891"));
    EXPECT_EQ(ZahlZeigen(1234567.891, 2, true, Facts(u'.', u',')), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(ZahlZeigen(-1234.5, 2, true, Facts(u'.', u',')), QStringLiteral("-1,234.50"));
    // 999.5 rounded to 0 decimals gives 1000, with no grouping.
    EXPECT_EQ(ZahlZeigen(999.5, 0, false, Facts(u',', u'.')), QStringLiteral("1000"));
    EXPECT_EQ(ZahlZeigen(0.25, 2, false, Facts(u',', u'.')), QStringLiteral("0,25"));
}

// A stored load or price is shown with as many decimals as it takes to read
// back as the very same number (at least the field's own), never rounded.
TEST_F(AnalysisValuesTest, StoredNumbersShowExactly)
{
    struct Fall {
        double wert;
        int mindestens;
        const char* text;
    };
    // 0.1 + 0.2 needs 17 digits to read back as the same double; 0.1 with a minimum of 2 decimals
    // is padded to "0,10".
    const Fall faelle[] = {
        {1500.5, 0, "1500,5"},
        {60, 0, "60"},
        {0.25, 0, "0,25"},
        {0.1, 2, "0,10"},
        {0.3125, 2, "0,3125"},
        {0.1 + 0.2, 2, "0,30000000000000004"},
        {-2.5, 0, "-2,5"},
        {1e20, 0, "100000000000000000000"},
    };
    const LocaleFacts f = Facts(u',', u'.');
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZahlExakt(c.wert, c.mindestens, f), QString::fromUtf8(c.text));
        // The shown text must read back as exactly the stored value.
        EXPECT_EQ(ZahlLesen(ZahlExakt(c.wert, c.mindestens, f), f), c.wert);
    }
}

TEST_F(AnalysisValuesTest, DefaultPeriodIsTheYearAndNeverEndsPast2099)
{
    struct Fall {
        TDatum heute;
        TDatum start;
        TDatum ende;
    };
    // Worked: 9 July 2024 gives 1 Jan 2024 to 1 Jan 2025. A day in 2003 moves to 2008. From 2099
    // on, the period is held to 1 Jan to 31 Dec 2099.
    const Fall faelle[] = {
        {D(2024, 7, 9), D(2024, 1, 1), D(2025, 1, 1)},
        {D(2003, 2, 1), D(2008, 1, 1), D(2009, 1, 1)},
        {D(2098, 12, 31), D(2098, 1, 1), D(2099, 1, 1)},
        {D(2099, 3, 1), D(2099, 1, 1), D(2099, 12, 31)},
        {D(2150, 3, 1), D(2099, 1, 1), D(2099, 12, 31)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.heute.Jahr);
        const TAuswertungsZeitraum z = StandardZeitraum(f.heute);
        EXPECT_EQ(z.Start, f.start);
        EXPECT_EQ(z.Ende, f.ende);
        Zeitraum(z.Start, z.Ende);
        // Each default period passes the period check with status 0.
        EXPECT_EQ(SimZeitraumPruefen(), 0);
    }
}

TEST_F(AnalysisValuesTest, CacheRepricesWithoutRunningAndRunsForANewWindowOrPeriod)
{
    // Channel 1 switches on at 8 and off at 18, so it is on 10 hours a day.
    Punkt(1, 0, 0xFE, Zt(8), 1);
    Punkt(1, 0, 0xFE, Zt(18), 0);
    BuildAllWeekTimelines();
    TAuswertungsCache cache;
    Zeitraum(D(2024, 1, 8), D(2024, 1, 9));
    SimuWerte.Kanal[1].Po = 100;
    SimuWerte.PH = 0.5;
    EXPECT_TRUE(cache.Auswerten(1));
    // Worked: 10 h at 100 W is 1 kWh, and at 0.5 per kWh the cost is 0.5.
    EXPECT_EQ(SimuWerte.Kanal[1].SekHT, 10 * H);
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[1].kWhHT, 1.0);
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[1].KostenHT, 0.5);

    SimuWerte.Kanal[1].Po = 1000;
    SimuWerte.PH = 0.25;
    // A price or load change returns false: no new run, only repricing. 10 h at 1000 W is 10 kWh,
    // and at 0.25 the cost is 2.5.
    EXPECT_FALSE(cache.Auswerten(1));
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[1].kWhHT, 10.0);
    EXPECT_DOUBLE_EQ(SimuWerte.Kanal[1].KostenHT, 2.5);
    // The same as a full evaluation gives.
    const TAuswKanal repriced = SimuWerte.Kanal[1];
    SimulationAuswerten();
    EXPECT_EQ(SimuWerte.Kanal[1], repriced);

    SimuWerte.ZS = Zt(12);
    SimuWerte.ZE = Zt(20);
    // A new window forces a run. The 8–18 on-time lies outside 12–20 from 8 to 12, which gives 4
    // h.
    EXPECT_TRUE(cache.Auswerten(1));
    EXPECT_EQ(SimuWerte.Kanal[1].SekNT, 4 * H);
    EXPECT_TRUE(cache.Auswerten(2)); // the project changed

    // A failed period keeps the last evaluation; the next valid one runs.
    Zeitraum(D(2024, 1, 9), D(2024, 1, 8));
    EXPECT_TRUE(cache.Auswerten(2));
    EXPECT_EQ(SimData.Status, SimStatus::EndeNichtNachStart);
    EXPECT_EQ(SimuWerte.Kanal[1].SekNT, 4 * H);
    Zeitraum(D(2024, 1, 8), D(2024, 1, 10));
    EXPECT_TRUE(cache.Auswerten(2));
    // Two days give 2 × 4 h.
    EXPECT_EQ(SimuWerte.Kanal[1].SekNT, 8 * H);
}

TEST_F(AnalysisValuesTest, ResultTextsLeaveEnergyAndCostsEmptyForAWrongValue)
{
    SetLocaleFacts(Facts(u',', u'.'));
    SimuWerte.Kanal[3] = TAuswKanal{};
    // 1000 h plus 90 s; 90 s is 0.025 h, so the hours show as "1000,03 h".
    SimuWerte.Kanal[3].SekHT = 1000 * H + 90;
    SimuWerte.Kanal[3].Schaltungen = 1234;
    SimuWerte.Kanal[3].kWhHT = 1234.5678;
    SimuWerte.Kanal[3].KostenHT = 308.641;
    const TKanalErgebnisTexte t = KanalErgebnisTexte(3, true, QStringLiteral("EUR"));
    EXPECT_EQ(t.EinSek, SekundenDauerText(1000 * H + 90));
    EXPECT_EQ(t.EinStd, QStringLiteral("1000,03 h"));
    EXPECT_EQ(t.SchaltPunkteEin, QStringLiteral("1234"));
    // Energy shows three decimals with grouping; costs show two.
    EXPECT_EQ(t.Verbrauch, QStringLiteral("1.234,568 kWh"));
    EXPECT_EQ(t.Kosten, QStringLiteral("308,64 EUR"));
    const TKanalErgebnisTexte leer = KanalErgebnisTexte(3, false, QStringLiteral("EUR"));
    // With the second argument false, energy and costs are left empty, but the hours still print.
    EXPECT_EQ(leer.Verbrauch, QString());
    EXPECT_EQ(leer.Kosten, QString());
    EXPECT_EQ(leer.EinStd, t.EinStd);
    ResetLocaleFacts();
}

} // namespace
