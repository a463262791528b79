#pragma once

// The two slot arrays the week graph paints from: what starts in each slot of
// the week (from the entry list) and what runs in it (from the week
// timeline). Filling them needs no widget; the graph owns one fixed pair so
// that a rebuild allocates nothing.

#include "graph/graph_geometry.h"
#include "project/project_records.h"
#include "rules/week_timeline.h"

#include <array>
#include <cstdint>

// What starts in a slot.
namespace StartBit {
inline constexpr uint32_t Ein = 0x1; // switching point, on
inline constexpr uint32_t Aus = 0x2; // switching point, off
inline constexpr uint32_t ImpulsEin = 0x4;
inline constexpr uint32_t ImpulsAus = 0x8;
inline constexpr uint32_t Zyklus = 0x10; // cycle with an end day
inline constexpr uint32_t ZyklusEndlos = 0x20;
inline constexpr uint32_t PeriodeEin = 0x40;
inline constexpr uint32_t PeriodeAus = 0x80;
inline constexpr uint32_t T3 = 0x100; // "T3".."T8": 0x100 << (n - 3)
inline constexpr uint32_t TZustaende = 0x3F00;
inline constexpr uint32_t Arten = 0x3FFF; // any entry
inline constexpr uint32_t Markiert = 0x40000000; // a selected or marked entry starts or ends here
inline constexpr uint32_t Mehrere = 0x80000000; // more than one entry starts here
} // namespace StartBit

// What runs in a slot.
namespace ZustandBit {
inline constexpr uint32_t Aus = 0x1;
inline constexpr uint32_t Ein = 0x2;
inline constexpr uint32_t T3 = 0x4; // "T3".."T8": 0x4 << (n - 3)
inline constexpr uint32_t TZustaende = 0xFC;
inline constexpr uint32_t Impuls = 0x100;
inline constexpr uint32_t Zyklus = 0x200;
inline constexpr uint32_t ZyklusEnde = 0x400;
inline constexpr uint32_t ImpulsEnde = 0x800;
inline constexpr uint32_t PeriodeEin = 0x1000;
inline constexpr uint32_t PeriodeAus = 0x2000;
inline constexpr uint32_t PeriodeEinEnde = 0x4000;
inline constexpr uint32_t PeriodeAusEnde = 0x8000;
inline constexpr uint32_t AstroSicher = 0x10000; // surely in the astro "on" time
inline constexpr uint32_t AstroBand = 0x20000; // sunrise or sunset crosses it during the year
} // namespace ZustandBit

// Index [weekday - 1][slot], weekday 1..7 in the stored order (Monday first).
using TSlotArray = std::array<std::array<uint32_t, GraphSlotKapazitaet>, GraphTage>;

struct TSlotMarken {
    TSlotArray Start{};
    TSlotArray Zustand{};
};

// The astro band of a channel, in seconds of the day.
struct TAstroBand {
    bool Aktiv = false;
    int32_t Modus = 0;
    int32_t FruehAufgang = 0;
    int32_t FruehUntergang = 0;
    int32_t SpaetAufgang = 0;
    int32_t SpaetUntergang = 0;
    int32_t Impulsdauer = 0;
    bool ImpulsMorgens = false;
    bool ImpulsAbends = false;
};

// The band of channel k from DeviceInfo, Data and YearData: inactive unless
// the channel has an astro function and its year has no polar day or night.
TAstroBand AstroBandVonKanal(int k);

// Clears slots 0..slotsProTag-1 of every weekday and fills them from the
// program's entries. A time outside the day (a damaged or hand-edited file)
// marks nothing.
void StartMarkenFuellen(const TP& program, int rasterMinuten, TSlotArray& start);
// Clears and fills the running states from a week timeline.
void ZustandMarkenFuellen(const TWS& timeline, int rasterMinuten, const TAstroBand& astro, TSlotArray& zustand);

// The state bit a switching state carries through the week (0 for states
// without one).
uint32_t ZustandsBit(uint8_t zustand);
