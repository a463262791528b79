/*
 * Builds the texts shown while hovering over or editing the week graph. EintragsHinweis lists the
 * entries in the cell under the mouse, giving a detailed multi-line form for one cycle, pulse or
 * period when the start word allows it. WerkzeugHinweis describes the cell or the range the
 * current tool covers, and WerkzeugHinweisSlot chooses the slot that text refers to.
 * VerschiebenHinweis shows where a moved range would land, wrapping around the week and the day.
 */
#include "graph/graph_labels.h"

#include "graph/graph_slots.h"
#include "texts/texts.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

namespace {

// Largest number of lines in an entry list, including the closing "..." line.
constexpr int MaxZeilen = 9;

// The short name of a display row's day.
QString ZeilenTag(int zeile)
{
    return WochentagKurz(zeile + 1, true);
}

// The short name of the first day of a stored mask.
QString MaskenTag(uint8_t mask)
{
    return WochentagKurz(ErsterWochentag(mask));
}

QString SlotText(int slot, int rasterMinuten)
{
    return ZeitText(SlotZeit(slot, rasterMinuten));
}

QString ZelleText(const TGraphPunkt& p, int rasterMinuten)
{
    return ZeilenTag(p.Zeile) + u' ' + SlotText(p.Slot, rasterMinuten);
}

} // namespace

QStringList EintragsHinweis(const TP& program, int zeile, int slot, uint32_t startWort, int rasterMinuten)
{
    QStringList lines;
    // When no entry-kind bit is set in the start word, nothing is listed.
    if ((startWort & StartBit::Arten) == 0)
        return lines;
    const uint8_t tagBit = WochentagBit(GespeicherterTag(zeile));
    std::vector<const TSchaltzeit*> eintraege;
    for (const TSchaltzeit& e : program.SZ) {
        const int32_t minuten = ZeitZuMinuten(e.Ze);
        // An entry belongs to the cell when its weekday mask contains the row's day and its minute
        // falls into this slot. Example: raster 15 and 08:20 give 500/15 = 33. Negative minute
        // values are skipped.
        if ((e.We & tagBit) != 0 && minuten >= 0 && minuten / rasterMinuten == slot)
            eintraege.push_back(&e);
    }
    if (eintraege.empty())
        return lines;
    // The detailed forms below apply only when the start word does not mark several entries, and
    // they use the first matching entry.
    const bool einer = (startWort & StartBit::Mehrere) == 0;
    const TSchaltzeit& e = *eintraege.front();
    const QString tag = ZeilenTag(zeile);
    if (einer && (startWort & (StartBit::Zyklus | StartBit::ZyklusEndlos)) != 0 && e.Ty == SZKindCycle) {
        lines << SZArtText(e.Ty) + u':';
        lines << MaskenTag(e.We) + u' ' + ZeitText(e.Ze) + u' ' + BeginnText();
        // An end day value of 1 is shown as endless; any other value is shown as its first day
        // plus the end time.
        lines << (e.Ed == 1 ? EndlosText() : MaskenTag(e.Ed) + u' ' + ZeitText(e.En) + u' ' + SZTabSpalte2Text(8));
        lines << ZeitTextHMS(e.Pu) + u' ' + SZTabSpalte2Text(6);
        lines << ZeitTextHMS(e.Pa) + u' ' + SZTabSpalte2Text(7);
        return lines;
    }
    if (einer && (startWort & (StartBit::ImpulsEin | StartBit::ImpulsAus)) != 0 && e.Ty == SZKindPulse) {
        lines << tag + u' ' + ZeitTextHMS(e.Ze) + u' ' + SZArtText(e.Ty) + u' ' + SZStatusText(e.Zu);
        lines << MinSecText(e.Im) + u' ' + SZTabSpalte2Text(5);
        return lines;
    }
    if (einer && (startWort & (StartBit::PeriodeEin | StartBit::PeriodeAus)) != 0 && e.Ty == SZKindPeriod) {
        QString endTag;
        // The end day comes from Fd when the period has a single weekday. Otherwise it is the same
        // row when the end time is not earlier than the start, or the next row, wrapping so that
        // row 6 ends on row 0.
        if (AnzahlWochentage(e.We) == 1)
            endTag = MaskenTag(e.Fd);
        else if (ZeitZuMinuten(e.Fe) >= ZeitZuMinuten(e.Ze))
            endTag = tag;
        else
            endTag = ZeilenTag((zeile + 1) % GraphTage);
        lines << SZStatusText(e.Zu) + u':';
        lines << tag + u' ' + ZeitText(e.Ze) + u' ' + BeginnText();
        lines << endTag + u' ' + ZeitText(e.Fe) + u' ' + SZTabSpalte2Text(8);
        return lines;
    }
    for (const TSchaltzeit* p : eintraege) {
        // With more than MaxZeilen entries, the list stops after eight lines and adds "...", so 12
        // entries give 8 lines plus "..."; exactly 9 entries are all shown.
        if (lines.size() == MaxZeilen - 1 && eintraege.size() > MaxZeilen) {
            lines << QStringLiteral("     ...");
            break;
        }
        // For pulses, ZeitTextAuto is called with 1 instead of 0. Periods leave out the kind text
        // and cycles leave out the state text.
        QString line = tag + u' ' + ZeitTextAuto(p->Ze, p->Ty == SZKindPulse ? 1 : 0) + u' ';
        if (p->Ty != SZKindPeriod)
            line += SZArtText(p->Ty) + u' ';
        if (p->Ty != SZKindCycle)
            line += SZStatusText(p->Zu);
        lines << line;
    }
    return lines;
}

int WerkzeugHinweisSlot(const TGraphEditor& ed)
{
    using namespace GraphCode;
    // Outside a drag, and for the cycle tool, the hint follows the mouse. Two-point tools follow
    // the mouse once it leaves the start slot; every other tool stays on the start slot.
    if (!ed.Ziehen || ed.Code == Zyklus)
        return ed.Maus.Slot;
    const bool zweiPunkte = ed.Code == EinAus || ed.Code == AusEin || ed.Code == PeriodeEin || ed.Code == PeriodeAus;
    if (zweiPunkte && ed.Maus.Slot != ed.Start.Slot)
        return ed.Maus.Slot;
    return ed.Start.Slot;
}

QString WerkzeugHinweis(const TGraphEditor& ed, int rasterMinuten)
{
    using namespace GraphCode;
    const uint32_t c = ed.Code;
    // Once a cycle or period end has been set, no tool hint is shown.
    if (c == ZyklusEndeGesetzt || c == PeriodeEinEndeGesetzt || c == PeriodeAusEndeGesetzt)
        return {};
    if (!ed.Ziehen) {
        // Before a cycle end is placed, the start cell itself reads as endless, and any other cell
        // is shown with a leading dash.
        if (c == ZyklusEnde)
            return GleicheZelle(ed.Maus, ed.ZyklusStart) ? EndlosText()
                                                         : QStringLiteral("- ") + ZelleText(ed.Maus, rasterMinuten);
        return ZelleText(ed.Maus, rasterMinuten);
    }
    if (c == Zyklus)
        return ZelleText(ed.Start, rasterMinuten) + QStringLiteral(" - ") + ZelleText(ed.Maus, rasterMinuten);
    const TGraphBereich b = ed.Bereich();
    QString text = ZeilenTag(b.ZeileVon);
    // A drag over several rows names the first and the last day, joined by a dash.
    if (b.ZeileBis != b.ZeileVon)
        text += u'-' + ZeilenTag(b.ZeileBis);
    text += u' ' + SlotText(ed.Start.Slot, rasterMinuten);
    const bool zweiPunkte = c == EinAus || c == AusEin || c == PeriodeEin || c == PeriodeAus;
    if (zweiPunkte && ed.Maus.Slot != ed.Start.Slot)
        text += u'-' + SlotText(ed.Maus.Slot, rasterMinuten);
    return text;
}

QString VerschiebenHinweis(const TGraphEditor& ed, int slotsProTag, int rasterMinuten)
{
    const TGraphBereich b = ed.Bereich();
    const int dz = ed.Maus.Zeile - ed.Verschieben.Zeile;
    const int ds = ed.Maus.Slot - ed.Verschieben.Slot;
    // Wraps negative values into range, for example (-1 % 7 + 7) % 7 = 6, so moving a range left
    // past Monday or midnight lands on the other end.
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const TGraphPunkt von{wrap(b.ZeileVon + dz, GraphTage), wrap(b.SlotVon + ds, slotsProTag), 0};
    QString text = ZelleText(von, rasterMinuten);
    // The second cell is added only when the range spans more than one row or slot.
    if (b.ZeileVon != b.ZeileBis || b.SlotVon != b.SlotBis) {
        const TGraphPunkt bis{wrap(b.ZeileBis + dz, GraphTage), wrap(b.SlotBis + ds, slotsProTag), 0};
        text += u':' + ZelleText(bis, rasterMinuten);
    }
    return text;
}
