/*
 * Picks the look of one week-graph cell. Regeln walks a fixed list of 30 rules in order and
 * returns the first that matches, with its number kept in Regel. ZellStil then adds the selection
 * shade on top. The rules first preview the active drawing tool, under the mouse or along a drag,
 * then read the cell's start word a, then its running word z, and fall back to an empty cell.
 */
#include "graph/graph_style.h"

#include "graph/graph_slots.h"


namespace {

// The lowest "T" state present in a mask whose "T3" bit is t3.
GraphFarbe NiedrigsterTZustand(uint32_t bits, uint32_t t3)
{
    // Tests the six bits T3..T8 upward from t3 and maps bit n to the colour n places after
    // GraphFarbe::T3, which relies on T3..T8 being consecutive in the enum. Example: a mask with
    // t3<<2 and t3<<4 set gives T5. A mask with none of them gives Weiss.
    for (int n = 0; n < 6; ++n)
        if ((bits & (t3 << n)) != 0)
            return static_cast<GraphFarbe>(static_cast<int>(GraphFarbe::T3) + n);
    return GraphFarbe::Weiss;
}

// The dash of a switching point: a running cycle, else a running pulse.
GraphFarbe PunktStrich(uint32_t z)
{
    // A running cycle wins over a running pulse, so a cell where both run gets a blue dash.
    if ((z & ZustandBit::Zyklus) != 0)
        return GraphFarbe::Blau;
    if ((z & ZustandBit::Impuls) != 0)
        return GraphFarbe::Orange;
    return GraphFarbe::Keine;
}

bool Hat(uint32_t word, uint32_t bits)
{
    return (word & bits) != 0;
}

// Auswahl always starts false here; only ZellStil sets it.
TZellStil Stil(int regel, GraphFarbe fuellung, GraphFarbe strich = GraphFarbe::Keine,
    GraphSymbol symbol = GraphSymbol::Keins, GraphRahmen rahmen = GraphRahmen::Keiner)
{
    return {regel, fuellung, strich, symbol, rahmen, false};
}

TZellStil Regeln(const TGraphEditor& ed, int zeile, int slot, uint32_t a, uint32_t z)
{
    using namespace GraphCode;
    const uint32_t c = ed.Code;
    const bool werkzeug = ZeichenWerkzeug(c);
    const TGraphBereich b = ed.Bereich();
    const bool zeileImBereich = zeile >= b.ZeileVon && zeile <= b.ZeileBis;
    const bool mausZelle = zeile == ed.Maus.Zeile && slot == ed.Maus.Slot;
    const bool startZelle = zeile == ed.Start.Zeile && slot == ed.Start.Slot;
    const bool mausSlotAnders = ed.Maus.Slot != ed.Start.Slot;
    const GraphFarbe farbe = WerkzeugFarbe(c);

    // Hover preview (rule 1): only when no drag is running and the mouse is not on a cell edge
    // (Rand 0). It is drawn raised, while every drag preview below is drawn sunken.
    if (werkzeug && mausZelle && ed.Maus.Rand == 0 && !ed.Ziehen) {
        GraphSymbol symbol = WerkzeugSymbol(c);
        // With the cycle-end tool, hovering over the cell where the cycle began previews an
        // endless cycle instead of an end.
        if (c == ZyklusEnde)
            symbol = zeile == ed.ZyklusStart.Zeile && slot == ed.ZyklusStart.Slot ? GraphSymbol::ZyklusOhneEnde
                                                                                  : GraphSymbol::ZyklusEnde;
        if (c == PeriodeEinEnde || c == PeriodeAusEnde)
            symbol = GraphSymbol::ImpulsEnde;
        return Stil(1, farbe, GraphFarbe::Keine, symbol, GraphRahmen::Erhaben);
    }
    if (werkzeug && ed.Ziehen) {
        // Tools placed with two separate clicks get no range preview from rule 2.
        const bool zweiKlick = c == ZyklusEnde || c == ZyklusEndeGesetzt || c == Zyklus || c == PeriodeEinEnde
            || c == PeriodeEinEndeGesetzt || c == PeriodeAusEnde || c == PeriodeAusEndeGesetzt;
        // Rule 2 fills every row of the dragged range, in the start slot's column only.
        if (!zweiKlick && slot == ed.Start.Slot && zeileImBereich)
            return Stil(2, farbe, GraphFarbe::Keine, WerkzeugSymbol(c), GraphRahmen::Versenkt);
        // An on-off or off-on drag previews its second point in the opposite colour. Example:
        // EinAus dragged from slot 10 to slot 14 shows green at slot 10 (rule 2) and red at slot
        // 14, in each row of the range.
        if ((c == EinAus || c == AusEin) && mausSlotAnders && slot == ed.Maus.Slot && zeileImBereich)
            return Stil(3, c == EinAus ? GraphFarbe::Rot : GraphFarbe::Gruen, GraphFarbe::Keine, GraphSymbol::Keins,
                GraphRahmen::Versenkt);
        if (c == Zyklus && startZelle)
            return Stil(4, farbe, GraphFarbe::Keine, GraphSymbol::ZyklusStart, GraphRahmen::Versenkt);
        if (c == Zyklus && mausZelle)
            return Stil(5, farbe, GraphFarbe::Keine, GraphSymbol::ZyklusEnde, GraphRahmen::Versenkt);
        // The period end is previewed in the rows EndZeile gives, which may be the next day's rows
        // when the mouse is before the start.
        if ((c == PeriodeEin || c == PeriodeAus) && mausSlotAnders && slot == ed.Maus.Slot && EndZeile(ed, zeile))
            return Stil(6, c == PeriodeEin ? GraphFarbe::Gruen : GraphFarbe::Rot, GraphFarbe::Keine,
                GraphSymbol::ImpulsEnde, GraphRahmen::Versenkt);
    }
    // Start-word rules come before running-word rules, so a cell that starts something shows the
    // start even while something else runs or ends there. Several starts in one cell show plain
    // black.
    if (Hat(a, StartBit::Mehrere))
        return Stil(7, GraphFarbe::Schwarz);
    if (Hat(a, StartBit::Ein))
        return Stil(8, GraphFarbe::Gruen, PunktStrich(z));
    if (Hat(a, StartBit::TZustaende))
        return Stil(9, NiedrigsterTZustand(a, StartBit::T3), PunktStrich(z));
    if (Hat(a, StartBit::Aus))
        return Stil(10, GraphFarbe::Rot, PunktStrich(z));
    // While a cycle runs, the blue dash takes the place of the pulse icon.
    if (Hat(a, StartBit::ImpulsEin))
        return Hat(z, ZustandBit::Zyklus) ? Stil(11, GraphFarbe::Orange, GraphFarbe::Blau)
                                          : Stil(11, GraphFarbe::Orange, GraphFarbe::Keine, GraphSymbol::ImpulsEin);
    if (Hat(a, StartBit::ImpulsAus))
        return Hat(z, ZustandBit::Zyklus) ? Stil(12, GraphFarbe::Orange, GraphFarbe::Blau)
                                          : Stil(12, GraphFarbe::Orange, GraphFarbe::Keine, GraphSymbol::ImpulsAus);
    // A period start inside a running off-period shows a red dash instead of the start icon.
    if (Hat(a, StartBit::PeriodeEin))
        return Hat(z, ZustandBit::PeriodeAus) ? Stil(13, GraphFarbe::Gruen, GraphFarbe::Rot)
                                              : Stil(13, GraphFarbe::Gruen, GraphFarbe::Keine, GraphSymbol::FixStart);
    if (Hat(a, StartBit::PeriodeAus))
        return Stil(14, GraphFarbe::Rot, GraphFarbe::Keine, GraphSymbol::FixStart);
    if (Hat(a, StartBit::Zyklus))
        return Stil(15, GraphFarbe::Blau, GraphFarbe::Keine, GraphSymbol::ZyklusStart);
    if (Hat(a, StartBit::ZyklusEndlos))
        return Stil(16, GraphFarbe::Blau, GraphFarbe::Keine, GraphSymbol::ZyklusOhneEnde);
    if (Hat(z, ZustandBit::ZyklusEnde))
        return Stil(17, GraphFarbe::Blau, GraphFarbe::Keine, GraphSymbol::ZyklusEnde);
    if (Hat(z, ZustandBit::ImpulsEnde))
        return Hat(z, ZustandBit::Zyklus) ? Stil(18, GraphFarbe::Orange, GraphFarbe::Blau)
                                          : Stil(18, GraphFarbe::Orange, GraphFarbe::Keine, GraphSymbol::ImpulsEnde);
    if (Hat(z, ZustandBit::Zyklus))
        return Stil(19, GraphFarbe::Weiss, GraphFarbe::Blau);
    if (Hat(z, ZustandBit::Impuls))
        return Stil(20, GraphFarbe::Weiss, GraphFarbe::Orange);
    if (Hat(z, ZustandBit::PeriodeAusEnde))
        return Stil(21, GraphFarbe::Rot, GraphFarbe::Keine, GraphSymbol::ImpulsEnde);
    if (Hat(z, ZustandBit::PeriodeEinEnde))
        return Hat(z, ZustandBit::PeriodeAus) ? Stil(22, GraphFarbe::Gruen, GraphFarbe::Rot)
                                              : Stil(22, GraphFarbe::Gruen, GraphFarbe::Keine, GraphSymbol::ImpulsEnde);
    if (Hat(z, ZustandBit::PeriodeAus))
        return Stil(23, GraphFarbe::Weiss, GraphFarbe::Rot);
    if (Hat(z, ZustandBit::PeriodeEin))
        return Stil(24, GraphFarbe::Weiss, GraphFarbe::Gruen);
    if (Hat(z, ZustandBit::TZustaende))
        return Stil(25, GraphFarbe::Weiss, NiedrigsterTZustand(z, ZustandBit::T3));
    if (Hat(z, ZustandBit::Ein))
        return Stil(26, GraphFarbe::Weiss, GraphFarbe::Gruen);
    // A running "off" state is only drawn when the program uses tariff states.
    if (Hat(z, ZustandBit::Aus) && ed.PunktPeriodenZustaende)
        return Stil(27, GraphFarbe::Weiss, GraphFarbe::Rot);
    if (Hat(z, ZustandBit::AstroSicher))
        return Stil(28, GraphFarbe::AstroSicher);
    if (Hat(z, ZustandBit::AstroBand))
        return Stil(29, GraphFarbe::AstroBand);
    // Rule 30 is the empty cell, tinted like the astro band in a twilight program.
    return Stil(30, ed.Daemmerung ? GraphFarbe::AstroBand : GraphFarbe::Weiss);
}

} // namespace

// The drawing tools are the codes from Ein to T8 inclusive, so this depends on the order of
// GraphCode.
bool ZeichenWerkzeug(uint32_t code)
{
    return code >= GraphCode::Ein && code <= GraphCode::T8;
}

GraphFarbe WerkzeugFarbe(uint32_t code)
{
    using namespace GraphCode;
    switch (code) {
    case Ein:
    case EinAus:
    case PeriodeEin:
    case PeriodeEinEnde:
        return GraphFarbe::Gruen;
    case Aus:
    case AusEin:
    case PeriodeAus:
    case PeriodeAusEnde:
        return GraphFarbe::Rot;
    case ImpulsEin:
    case ImpulsAus:
        return GraphFarbe::Orange;
    case ZyklusEnde:
    case Zyklus:
        return GraphFarbe::Blau;
    default:
        // T-codes map by offset. Example: code T5 is T3+2, which gives colour T3+2, that is T5.
        if (code >= T3 && code <= T8)
            return static_cast<GraphFarbe>(static_cast<int>(GraphFarbe::T3) + static_cast<int>(code - T3));
        return GraphFarbe::Weiss;
    }
}

GraphSymbol WerkzeugSymbol(uint32_t code)
{
    using namespace GraphCode;
    switch (code) {
    case ImpulsEin:
        return GraphSymbol::ImpulsEin;
    case ImpulsAus:
        return GraphSymbol::ImpulsAus;
    case Zyklus:
        return GraphSymbol::ZyklusStart;
    case PeriodeEin:
    case PeriodeAus:
        return GraphSymbol::FixStart;
    default:
        return GraphSymbol::Keins;
    }
}

bool EndZeile(const TGraphEditor& ed, int zeile)
{
    const TGraphBereich b = ed.Bereich();
    const int F = b.ZeileVon;
    const int L = b.ZeileBis;
    // The second point lies after the first on the same day, so the preview rows are exactly the
    // range rows.
    if (ed.Maus.Slot > ed.Start.Slot)
        return zeile >= F && zeile <= L;
    // The second point lies before the first: it falls on the next day.
    if (F == L)
        return zeile == ed.Maus.Zeile;
    // Each range row's end falls on the following row. Example: range rows 2..4 previews in rows
    // 3..5.
    if (zeile >= F + 1 && zeile <= L + 1)
        return true;
    // The last day's end wraps around to row 0.
    return zeile == 0 && L == GraphTage - 1 && F < GraphTage - 1;
}

TZellStil ZellStil(const TGraphEditor& ed, int zeile, int slot, uint32_t a, uint32_t z)
{
    // The rule's fill and dash come first; the selection is only laid over them.
    TZellStil stil = Regeln(ed, zeile, slot, a, z);
    const bool bereichsModus = ed.Code == GraphCode::Bereich || ed.Code == GraphCode::BereichZiehen;
    // In range mode, a cell inside the range being selected loses its dash. A marked cell outside
    // that case keeps its dash and only gets the selection shade.
    if (bereichsModus && PunktImBereich(ed.Bereich(), {zeile, slot, 0})) {
        stil.Auswahl = true;
        stil.Strich = GraphFarbe::Keine;
    } else if ((a & StartBit::Markiert) != 0) {
        stil.Auswahl = true;
    }
    return stil;
}
