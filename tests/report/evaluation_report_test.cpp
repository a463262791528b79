/*
 * Tests the evaluation printout through the shared report fixture. Each test builds a device
 * project with a fixed one-week simulation period and two prices, renders every page of the
 * evaluation kind, and searches all drawn texts for expected strings. SetUp fixes the separators
 * so that formatted numbers come out predictably. The first test checks the period, the prices and
 * which channels print. The second checks that a window whose ends are equal gives a single price
 * block.
 */
#include "report_fixture.h"

#include "devices/device_info.h"
#include "io/locale_facts.h"
#include "io/settings.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "report/evaluation_texts.h"
#include "report/page_renderer.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

namespace {

class EvaluationReportTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Comma decimals, so 0.25 prints as "0,25" and 0.125 rounds to "0,13" in the expected
        // texts.
        SetLocaleFacts(LocaleFacts{u',', u'.', u';', QStringLiteral("HH:mm:ss")});
    }
    // A new project of the device (which resets the evaluation), then one
    // week evaluated with two tariffs.
    static void UseDevice(int type)
    {
        BuildDeviceInfo(type, DeviceInfo);
        NewProject();
        // From 1 March 00:00 to 8 March 00:00; the report is expected to show the end as 7 March
        // "24:00".
        SimData.Start = TDatumZeit{TDatum{2027, 3, 1}, TZeit{}};
        SimData.Ende = TDatumZeit{TDatum{2027, 3, 8}, TZeit{}};
        SimData.Status = 0;
        // 7 × 86400 = 604800 seconds, the week between start and end.
        SimuWerte.Gesamt = 7 * 86400;
        SimuWerte.PH = 0.25;
        SimuWerte.PN = 0.125;
        // A window from 06:00 to 22:00; the second test sets both ends equal.
        SimuWerte.ZS = TZeit{6, 0, 0};
        SimuWerte.ZE = TZeit{22, 0, 0};
        Waehrung = QStringLiteral("EUR");
    }
    // Texts of all pages, page by page, each in drawing order.
    static std::vector<QString> AllTexts(const std::vector<Page>& pages)
    {
        std::vector<QString> out;
        for (const Page& p : pages)
            for (const TCanvasOp* op : Texts(p.Canvas))
                out.push_back(op->Str);
        return out;
    }
    static bool Has(const std::vector<QString>& texts, const QString& s)
    {
        return std::find(texts.begin(), texts.end(), s) != texts.end();
    }
};

TEST_F(EvaluationReportTest, PeriodTwoTariffsAndEveryValidChannel)
{
    // Channels 1 and 2, numbers 3 and 4 left empty, then the module's.
    UseDevice(8);
    // Values scale with the channel number, so channel 1 gives 100.0, printed as "100 W", and 3600
    // seconds, printed as a duration and in hours.
    for (int ch = 1; ch <= DeviceInfo.Kanaele; ++ch)
        SimuWerte.Kanal[ch] = TAuswKanal{100.0 * ch, ch, 3600 * ch, 0.1 * ch, 0.01 * ch, 0, 0, 0};
    const std::vector<Page> pages = RenderAll(Counted(TPrintKind::Evaluation));
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages.back().Outcome.Done);
    const std::vector<QString> texts = AllTexts(pages);
    // On failure, the message lists every drawn text joined with '|'.
    for (const QString& s : {QStringLiteral("Analysis"), QStringLiteral("Period"),
             DatumText(TDatum{2027, 3, 1}) + QStringLiteral(" 00:00"),
             DatumText(TDatum{2027, 3, 7}) + QStringLiteral(" 24:00"), QStringLiteral("0,25 EUR/kWh"),
             QStringLiteral("0,13 EUR/kWh"), QStringLiteral("22:00"), QStringLiteral("100 W"),
             SekundenDauerText(3600) + QStringLiteral("    ( = ") + StundenText(3600) + QStringLiteral(" )")})
        EXPECT_TRUE(Has(texts, s)) << s.toStdString() << " in " << QStringList(texts.begin(), texts.end()).join(u'|').toStdString();
    int channels = 0;
    for (int ch = 1; ch <= DeviceInfo.Kanaele; ++ch) {
        // A channel's title must appear exactly when KanalGueltig accepts it.
        const bool printed = Has(texts, KanalTitel(ch));
        EXPECT_EQ(printed, KanalGueltig(ch)) << ch;
        channels += printed;
        if (printed) {
            // The cost text is looked up by display number, not by channel index.
            const int n = KanalAnzeigeNr(ch);
            EXPECT_TRUE(Has(texts, AuswertungTexte().Kanal[n].Kosten)) << ch;
        }
    }
    EXPECT_GE(channels, 2);
}

TEST_F(EvaluationReportTest, OneTariffBlockWhenTheWindowStartsWhereItEnds)
{
    UseDevice(32);
    // With equal ends only the first price prints, and a single "From" label appears.
    SimuWerte.ZE = SimuWerte.ZS;
    const std::vector<QString> texts = AllTexts(RenderAll(Counted(TPrintKind::Evaluation)));
    EXPECT_TRUE(Has(texts, QStringLiteral("0,25 EUR/kWh")));
    EXPECT_FALSE(Has(texts, QStringLiteral("0,13 EUR/kWh")));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("From")), 1);
}

} // namespace
