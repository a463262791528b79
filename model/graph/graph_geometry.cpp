/*
 * Converts between mouse pixels, week-graph cells, stored weekdays and times of day, all without
 * widgets. GraphMasse has to be computed first, because PunktAusPixel, Breite and Hoehe all read
 * the slot width and row height it fixes. A drag's two corner cells are put in order by
 * BereichOrdnen, and TageMaske and ZeitImBereich then turn that range into a weekday mask and a
 * time test on entries.
 */
#include "graph/graph_geometry.h"

#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <algorithm>

namespace {
// Both arrays are indexed by the clamped size step 0..2.
constexpr std::array<int, 3> ZeilenhoeheJeGroesse = {14, 14, 22};
constexpr std::array<int, 3> MindestSlotBreite = {7, 14, 14};
} // namespace

bool GleicheZelle(const TGraphPunkt& a, const TGraphPunkt& b)
{
    return a.Zeile == b.Zeile && a.Slot == b.Slot;
}

TGraphBereich BereichOrdnen(const TGraphPunkt& a, const TGraphPunkt& b)
{
    return {std::min(a.Zeile, b.Zeile), std::max(a.Zeile, b.Zeile), std::min(a.Slot, b.Slot),
        std::max(a.Slot, b.Slot)};
}

bool PunktImBereich(const TGraphBereich& bereich, const TGraphPunkt& p)
{
    return p.Zeile >= bereich.ZeileVon && p.Zeile <= bereich.ZeileBis && p.Slot >= bereich.SlotVon
        && p.Slot <= bereich.SlotBis;
}

TGraphMasse GraphMasse(int groesse, int rasterWahl, int scrollBoxBreite)
{
    TGraphMasse m;
    m.Groesse = std::clamp(groesse, 0, 2);
    m.RasterWahl = std::clamp(rasterWahl, 0, GraphRasterAnzahl - 1);
    m.Zeilenhoehe = ZeilenhoeheJeGroesse[static_cast<size_t>(m.Groesse)];
    m.RasterMinuten = GraphRasterMinuten[static_cast<size_t>(m.RasterWahl)];
    m.SlotsProTag = 1440 / m.RasterMinuten;
    // Slot width is the box width divided among the day's slots, but never below the size's
    // minimum. Example: box width 801 with raster 30 gives 48 slots, so 800/48 = 16 pixels. With
    // raster 1 there are 1440 slots, 800/1440 = 0, and the minimum of 7 or 14 applies, making the
    // grid wider than the box.
    m.SlotBreite = std::max((scrollBoxBreite - 1) / m.SlotsProTag, MindestSlotBreite[static_cast<size_t>(m.Groesse)]);
    m.SymbolX = std::max(m.SlotBreite / 2 - 6, 0);
    m.SymbolY = std::max(m.Zeilenhoehe / 2 - 5, 0);
    return m;
}

TGraphPunkt PunktAusPixel(int x, int y, const TGraphMasse& m, int scrollPos, int sichtBreite)
{
    TGraphPunkt p;
    // Positions above the grid or below the last row are pinned to the edge row and flagged in
    // Rand, so a drag can continue outside.
    if (y < 0) {
        p.Zeile = 0;
        p.Rand |= GraphRand::Oben;
    } else {
        p.Zeile = y / m.Zeilenhoehe;
        if (p.Zeile > GraphTage - 1) {
            p.Zeile = GraphTage - 1;
            p.Rand |= GraphRand::Unten;
        }
    }
    // Outside the visible part the slot is taken from the visible edge, not from x, so dragging
    // past the border stops at the last visible slot.
    if (x < scrollPos) {
        p.Slot = scrollPos / m.SlotBreite;
        p.Rand |= GraphRand::Links;
    } else if (x >= scrollPos + sichtBreite) {
        p.Slot = (scrollPos + sichtBreite - 1) / m.SlotBreite;
        p.Rand |= GraphRand::Rechts;
    } else {
        p.Slot = x / m.SlotBreite;
    }
    // A visible part wider than the grid must not name a slot past the day.
    p.Slot = std::clamp(p.Slot, 0, m.SlotsProTag - 1);
    return p;
}

int GespeicherterTag(int zeile)
{
    // Rows are 0-based while stored weekdays start at 1, hence the +1 before WochentagVerschieben.
    return WochentagVerschieben(std::clamp(zeile, 0, GraphTage - 1) + 1);
}

int AnzeigeZeile(int tag)
{
    for (int z = 0; z < GraphTage; ++z)
        if (GespeicherterTag(z) == tag)
            return z;
    // Row 0 is the fallback when no row maps to the given weekday.
    return 0;
}

uint8_t TageMaske(const TGraphBereich& bereich)
{
    uint8_t mask = 0;
    for (int z = std::max(bereich.ZeileVon, 0); z <= std::min(bereich.ZeileBis, GraphTage - 1); ++z)
        mask |= WochentagBit(GespeicherterTag(z));
    return mask;
}

bool ZeitImBereich(const TSchaltzeit& e, const TGraphBereich& bereich, int rasterMinuten)
{
    const int32_t minuten = ZeitZuMinuten(e.Ze);
    // The test is half-open: slots 2..3 at 30 minutes accept 60 <= minutes < 120.
    return minuten >= bereich.SlotVon * rasterMinuten && minuten < (bereich.SlotBis + 1) * rasterMinuten;
}

TZeit SlotZeit(int slot, int rasterMinuten)
{
    return MinutenZuZeit(slot * rasterMinuten);
}
