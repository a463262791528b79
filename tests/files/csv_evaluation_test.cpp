/*
 * Checks the CSV export of an evaluation for one week with two tariffs on a two-channel device.
 * SetUp writes the period, the tariffs and the per-channel totals straight into SimData and
 * SimuWerte, and Lines exports them and splits the text into rows. The second test swaps the
 * source of the window texts through SetAuswertungQuelle. TearDown clears that source again, so
 * later tests read from the data. A last test checks thousands grouping and rounding of
 * ZahlMitTausendern.
 */
#include "csv/csv_blocks.h"
#include "csv/csv_context.h"
#include "devices/device_info.h"
#include "io/locale_facts.h"
#include "io/settings.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "report/evaluation_texts.h"
#include "test_environment.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

namespace {

// An evaluation of one week with two tariffs on a device of two channels.
class CsvEvaluationTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        SetLocaleFacts(LocaleFacts{u',', u'.', u';', QStringLiteral("HH:mm:ss")});
        BuildDeviceInfo(32, DeviceInfo);
        NewProject();
        SimData.Start = TDatumZeit{TDatum{2027, 3, 1}, TZeit{}};
        // Ende is one day after the last day. The expected "End" row shows the 7th, while Ende
        // holds the 8th.
        SimData.Ende = TDatumZeit{TDatum{2027, 3, 8}, TZeit{}};
        SimData.Status = 0;
        // 7 × 86400 = 604800 seconds, which the Total row shows.
        SimuWerte.Gesamt = 7 * 86400;
        // Both prices are shown with two decimals, so 0.125 appears as "0,13".
        SimuWerte.PH = 0.25;
        SimuWerte.PN = 0.125;
        // Tariff 1 runs from ZS to ZE and tariff 2 from ZE back to ZS, as the two From/Until pairs
        // in the expected rows show.
        SimuWerte.ZS = TZeit{6, 0, 0};
        SimuWerte.ZE = TZeit{22, 0, 0};
        // The expected rows are sums of these parts: 36000 + 7200 = 43200 s, 12.5 + 3 = 15.5 kWh,
        // and 3.125 + 0.375 = 3.50 EUR.
        SimuWerte.Kanal[1] = TAuswKanal{1500, 14, 36000, 12.5, 3.125, 7200, 3, 0.375};
        // Channel 2 gives 3600 s, 0,060 kWh and 0.016 rounded to 0,02 EUR.
        SimuWerte.Kanal[2] = TAuswKanal{60, 2, 3600, 0.06, 0.016, 0, 0, 0};
        Waehrung = QStringLiteral("EUR");
    }
    void TearDown() override
    {
        // Resets the text source replaced in OneTariffAndTheWindowsOwnTexts, so it does not carry
        // over into other tests.
        SetAuswertungQuelle({});
        PlexaTest::TearDown();
    }
    static QStringList Lines()
    {
        CsvExportContext c(u';');
        ExportCsvEvaluation(c);
        QStringList lines = c.Text().split(QStringLiteral("\r\n"));
        // Drops the empty piece left after the final CR LF.
        lines.removeLast();
        return lines;
    }
};

TEST_F(CsvEvaluationTest, PeriodTariffsAndChannelColumns)
{
    const QStringList expected = {
        "Analysis;",
        "",
        "Period;;",
        "Start;" + DatumText(TDatum{2027, 3, 1}) + ";",
        "End;" + DatumText(TDatum{2027, 3, 7}) + ";",
        "Total;" + SekundenStundenText(7 * 86400) + ";",
        "",
        "Energy Costs;",
        "Tariff 1;0,25 EUR/kWh;",
        "From;06:00;",
        "Until;22:00;",
        "Energy Costs;",
        "Tariff 2;0,13 EUR/kWh;",
        "From;22:00;",
        "Until;06:00;",
        "",
        KanalTitel(1) + ";",
        "Electrical Power;1500 W;",
        AuswertungText(1) + ";" + SekundenDauerText(43200) + ";",
        AuswertungText(3) + ";14;",
        AuswertungText(4) + ";15,500 kWh;",
        AuswertungText(5) + ";3,50 EUR;",
        "",
        KanalTitel(2) + ";",
        "Electrical Power;60 W;",
        AuswertungText(1) + ";" + SekundenDauerText(3600) + ";",
        AuswertungText(3) + ";2;",
        AuswertungText(4) + ";0,060 kWh;",
        AuswertungText(5) + ";0,02 EUR;",
    };
    // Both sides are joined with '\n', so a failure prints two readable blocks of rows.
    EXPECT_EQ(Lines().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

TEST_F(CsvEvaluationTest, OneTariffAndTheWindowsOwnTexts)
{
    // With equal start and end times there is only one tariff: one "Energy Costs" row and no
    // tariff 2 row.
    SimuWerte.ZE = SimuWerte.ZS;
    // The window shows a load typed wrongly: exported as typed.
    SetAuswertungQuelle([] {
        // Starts from the texts built from the data and changes only two fields, so the other rows
        // keep their usual values.
        TAuswertungTexte t = AuswertungTexteAusDaten();
        t.Kanal[1].Leistung = QStringLiteral("=1,5kW");
        t.Kanal[1].Verbrauch.clear();
        return t;
    });
    const QStringList lines = Lines();
    EXPECT_EQ(lines.count("Energy Costs;"), 1);
    EXPECT_FALSE(lines.contains(QStringLiteral("Tariff 2;0,13 EUR/kWh;")));
    // The leading '=' gets an apostrophe so a spreadsheet does not read the cell as a formula. The
    // unit is still appended after the typed text.
    EXPECT_TRUE(lines.contains(QStringLiteral("Electrical Power;'=1,5kW W;")));
    // The cleared consumption text leaves an empty value cell.
    EXPECT_TRUE(lines.contains(AuswertungText(4) + QStringLiteral(";;")));
}

TEST(ThousandsTest, GroupsAndRounds)
{
    SetLocaleFacts(LocaleFacts{u',', u'.', u';', QStringLiteral("HH:mm:ss")});
    // Groups of three digits are split by '.' and two decimals follow ','.
    EXPECT_EQ(ZahlMitTausendern(1234567.891, 2), "1.234.567,89");
    // Rounding to three decimals carries into a new thousands group.
    EXPECT_EQ(ZahlMitTausendern(999.9995, 3), "1.000,000");
    // A negative value that rounds to zero is written without a minus sign.
    EXPECT_EQ(ZahlMitTausendern(-0.001, 2), "0,00");
    EXPECT_EQ(ZahlMitTausendern(-12345, 0), "-12.345");
    // This test has no fixture, so it puts the locale back itself.
    ResetLocaleFacts();
}

} // namespace
