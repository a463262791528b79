/*
 * Draws the evaluation printout one step per call: the period and tariffs first, then one column
 * of texts per valid channel. Each call runs one step, drawing at most one line, and stores in f.S
 * the section and step to run next, so drawing can resume from any saved state. The period section
 * hands over to the channel section, and that one to the channel-advance section, which loops back
 * until the device's channels are used up. The period and channel steps fetch the texts anew
 * through AuswertungTexte on each call.
 */
#include "report/evaluation_report.h"

#include "devices/device_info.h"
#include "project/simulation_records.h"
#include "report/captions.h"
#include "report/evaluation_texts.h"
#include "report/page_renderer.h"
#include "texts/texts.h"

namespace {

// Values of f.S.Section; the period section is 1.
constexpr int SectionChannel = 30;
constexpr int SectionNextChannel = 31;

// Small caption at the left, value at ValueColumn, then Y moves by advanceBy and the next step is
// set; a larger advanceBy leaves a blank line before the next heading.
void Pair(TReportFrame& f, const TCaptionKey& key, const QString& value, int advanceBy, int next)
{
    f.Small(LabelCaption(key));
    f.Plain(value, ValueColumn);
    f.Y += advanceBy;
    f.S.Step = next;
}

void PairText(TReportFrame& f, const QString& label, const QString& value, int next)
{
    f.Small(label);
    f.Plain(value, ValueColumn);
    f.Y += advance::SmallLineAndGap;
    f.S.Step = next;
}

// The price text, a space and the current tariff unit caption.
QString Preis(const QString& price)
{
    return price + u' ' + LabelCaption(caption::SimuEinheitTarif);
}

void SectionPeriod(TReportFrame& f)
{
    const TAuswertungTexte t = AuswertungTexte();
    switch (f.S.Step) {
    case 1:
        f.TextAt(LabelCaption(caption::AuswertungForm), 0, KindTitle);
        f.Y += advance::Line;
        f.S.Step = 10;
        return;
    case 10:
        f.Heading(LabelCaption(caption::SimuZeitraum));
        f.Y += advance::LineAndGap;
        f.S.Step = 11;
        return;
    // The start is the first day's beginning and the end text is the last simulated day, so the
    // period reads as whole days up to 24:00.
    case 11: Pair(f, caption::SimuStart, t.Start + QStringLiteral(" 00:00"), advance::SmallLineAndGap, 12); return;
    case 12: Pair(f, caption::SimuEnde, t.Ende + QStringLiteral(" 24:00"), advance::SmallLineAndGap, 13); return;
    case 13:
        Pair(f, caption::SimuGesamtZeit, t.GesamtZeit, advance::LineAndGap + advance::Line, 20);
        return;
    case 20:
        f.Heading(LabelCaption(caption::SimuPreis));
        f.Y += advance::LineAndGap;
        f.S.Step = 21;
        return;
    case 21: Pair(f, caption::SimuPreisHT, Preis(t.PreisHT), advance::SmallLineAndGap, 22); return;
    case 22: Pair(f, caption::SimuFrom, t.ZeitHTStart, advance::SmallLineAndGap, 23); return;
    case 23:
        // One tariff only when its window starts where it ends.
        Pair(f, caption::SimuUntil, t.ZeitHTEnde, advance::SmallLineAndGap,
            SimuWerte.ZS == SimuWerte.ZE ? 40 : 30);
        return;
    // The low tariff block follows the high one after an extra small line.
    case 30:
        f.Y += advance::SmallLine;
        Pair(f, caption::SimuPreisNT, Preis(t.PreisNT), advance::SmallLineAndGap, 31);
        return;
    case 31: Pair(f, caption::SimuFrom, t.ZeitNTStart, advance::SmallLineAndGap, 32); return;
    case 32: Pair(f, caption::SimuUntil, t.ZeitNTEnde, advance::SmallLineAndGap, 40); return;
    // GotoSection resets step and row to 0, where the channel section starts with its heading.
    case 40: f.GotoSection(SectionChannel); return;
    default: f.FinishReport(); return;
    }
}

void SectionChannelColumn(TReportFrame& f)
{
    const int ch = f.S.Channel;
    const int n = KanalAnzeigeNr(ch);
    const TAuswertungTexte t = AuswertungTexte();
    // t.Kanal holds only shown numbers 1 to 100; any other number draws the column with empty
    // texts.
    const TAuswertungKanalTexte k = n >= 1 && n <= 100 ? t.Kanal[n] : TAuswertungKanalTexte{};
    switch (f.S.Step) {
    case 0:
        f.Y += advance::Line;
        f.Heading(KanalTitel(ch));
        f.Y += advance::LineAndGap;
        f.S.Step = 10;
        return;
    case 10: Pair(f, caption::SimuLeistung, k.Leistung + QStringLiteral(" W"), advance::SmallLineAndGap, 11); return;
    case 11:
        PairText(f, AuswertungText(1), k.EinSek + QStringLiteral("    ( = ") + k.EinStd + QStringLiteral(" )"), 12);
        return;
    case 12: PairText(f, AuswertungText(3), k.SchaltPunkteEin, 13); return;
    case 13: PairText(f, AuswertungText(4), k.Verbrauch, 14); return;
    case 14:
        // The step set here is overwritten by GotoSection, which moves on to the next channel.
        PairText(f, AuswertungText(5), k.Kosten, 0);
        f.GotoSection(SectionNextChannel);
        return;
    default: f.FinishReport(); return;
    }
}

void SectionNext(TReportFrame& f)
{
    // The check comes before the increment: with 4 channels, channel 4 ends the report and channel
    // 3 moves on to 4.
    if (f.S.Channel >= DeviceInfo.Kanaele) {
        f.FinishReport();
        return;
    }
    ++f.S.Channel;
    // An invalid number stays here, so that the next step tries the next one.
    if (KanalGueltig(f.S.Channel))
        f.GotoSection(SectionChannel);
}

} // namespace

// Unknown sections end the report, and so do unknown steps within each section.
void EvaluationReportStep(TReportFrame& frame)
{
    switch (frame.S.Section) {
    case 1: SectionPeriod(frame); return;
    case SectionChannel: SectionChannelColumn(frame); return;
    case SectionNextChannel: SectionNext(frame); return;
    default: frame.FinishReport(); return;
    }
}
