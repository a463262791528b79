#pragma once

// The week graph's geometry without widgets: the raster and size steps, the
// cell under a mouse position, the range of cells a drag spans and the
// weekdays and times that range stands for.

#include "project/project_records.h"

#include <array>
#include <cstdint>

inline constexpr int GraphTage = 7;
// Slots per weekday the slot arrays hold; the finest raster uses 1440.
inline constexpr int GraphSlotKapazitaet = 3600;
inline constexpr int GraphRasterAnzahl = 6;
// Minutes per slot of each raster choice (the combo's item index).
inline constexpr std::array<int, GraphRasterAnzahl> GraphRasterMinuten = {30, 15, 10, 5, 2, 1};

// Border flags of a mouse cell.
namespace GraphRand {
inline constexpr int Oben = 1; // above the grid
inline constexpr int Unten = 2; // below the last row
inline constexpr int Links = 4; // left of the visible part
inline constexpr int Rechts = 8; // right of the visible part
inline constexpr int Zurueckgesetzt = 16; // the mouse left the grid's neighbourhood
} // namespace GraphRand

// A cell: display row 0..6 (row 0 is the first weekday of the setting), slot
// 0..SlotsProTag-1, and where the mouse was when it lay outside.
struct TGraphPunkt {
    int Zeile = 0;
    int Slot = 0;
    int Rand = 0;
    bool operator==(const TGraphPunkt&) const = default;
};

bool GleicheZelle(const TGraphPunkt& a, const TGraphPunkt& b);

// First and last row and slot of a range, each pair in order.
struct TGraphBereich {
    int ZeileVon = 0;
    int ZeileBis = 0;
    int SlotVon = 0;
    int SlotBis = 0;
    bool operator==(const TGraphBereich&) const = default;
};

TGraphBereich BereichOrdnen(const TGraphPunkt& a, const TGraphPunkt& b);
bool PunktImBereich(const TGraphBereich& bereich, const TGraphPunkt& p);

struct TGraphMasse {
    int Groesse = 2;
    int Zeilenhoehe = 22;
    int RasterWahl = 0;
    int RasterMinuten = 30;
    int SlotsProTag = 48;
    int SlotBreite = 14;
    int SymbolX = 1;
    int SymbolY = 6;
    int Breite() const { return SlotBreite * SlotsProTag; }
    int Hoehe() const { return GraphTage * Zeilenhoehe; }
};

// The layout for a size step (0..2), a raster choice (0..5) and the width of
// the scroll box; values outside their ranges count as the nearest one.
TGraphMasse GraphMasse(int groesse, int rasterWahl, int scrollBoxBreite);

// The cell under (x, y), relative to the grid's top-left corner; scrollPos is
// the scroll box's horizontal position and sichtBreite the smaller of its
// width and the grid's width.
TGraphPunkt PunktAusPixel(int x, int y, const TGraphMasse& m, int scrollPos, int sichtBreite);

// The stored weekday (1..7) of a display row.
int GespeicherterTag(int zeile);
// The display row (0..6) of a stored weekday.
int AnzeigeZeile(int tag);
// The stored weekday mask of the range's rows.
uint8_t TageMaske(const TGraphBereich& bereich);
// Whether the entry's time falls into the range's slots.
bool ZeitImBereich(const TSchaltzeit& e, const TGraphBereich& bereich, int rasterMinuten);
// The start time of a slot.
TZeit SlotZeit(int slot, int rasterMinuten);
