// The evaluation export: the analysis window's captions and field texts as
// they stand.

#include "csv/csv_blocks.h"
#include "csv/csv_context.h"

#include "devices/device_info.h"
#include "project/simulation_records.h"
#include "report/captions.h"
#include "report/evaluation_texts.h"
#include "texts/texts.h"

namespace {

// Each tariff takes four rows: a heading, the price caption with the value and unit joined by a
// space, then the start and the end text, each beside its caption.
void Tarif(CsvExportContext& c, const TCaptionKey& preis, const QString& wert, const QString& von, const QString& bis)
{
    c.Row({LabelCaption(caption::SimuPreis)});
    c.Row({LabelCaption(preis), wert + u' ' + LabelCaption(caption::SimuEinheitTarif)});
    c.Row({LabelCaption(caption::SimuFrom), von});
    c.Row({LabelCaption(caption::SimuUntil), bis});
}

} // namespace

void ExportCsvEvaluation(CsvExportContext& c)
{
    const TAuswertungTexte t = AuswertungTexte();
    c.Row({LabelCaption(caption::AuswertungForm)});
    c.BlankRow();
    c.Row({LabelCaption(caption::SimuZeitraum), QString()});
    c.Row({LabelCaption(caption::SimuStart), t.Start});
    c.Row({LabelCaption(caption::SimuEnde), t.Ende});
    c.Row({LabelCaption(caption::SimuGesamtZeit), t.GesamtZeit});
    c.BlankRow();
    Tarif(c, caption::SimuPreisHT, t.PreisHT, t.ZeitHTStart, t.ZeitHTEnde);
    // The second tariff block is written only when SimuWerte.ZS and SimuWerte.ZE differ; equal
    // values leave just the first block.
    if (!(SimuWerte.ZS == SimuWerte.ZE))
        Tarif(c, caption::SimuPreisNT, t.PreisNT, t.ZeitNTStart, t.ZeitNTEnde);
    for (int ch = 1; ch <= DeviceInfo.Kanaele; ++ch) {
        if (!KanalGueltig(ch))
            continue;
        const int n = KanalAnzeigeNr(ch);
        // Texts are looked up by the channel's display number, not by its index. A display number
        // outside 1 to 100 yields default-constructed texts, so the channel's rows still appear.
        const TAuswertungKanalTexte k = n >= 1 && n <= 100 ? t.Kanal[n] : TAuswertungKanalTexte{};
        c.BlankRow();
        c.Row({KanalTitel(ch)});
        // The power cell is user text with " W" appended, so the suffix is written even when the
        // power text holds nothing.
        c.Cell(LabelCaption(caption::SimuLeistung));
        c.UserCell(k.Leistung + QStringLiteral(" W"));
        c.EndRow();
        c.Row({AuswertungText(1), k.EinSek});
        c.Row({AuswertungText(3), k.SchaltPunkteEin});
        c.Row({AuswertungText(4), k.Verbrauch});
        c.Row({AuswertungText(5), k.Kosten});
    }
}
