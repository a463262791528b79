#pragma once

// The automatic fill of the project's own astro table: the computed sunrise
// and sunset of the location shifted by offsets that may differ in up to six
// consecutive parts of the year, or one of the two fixed national tables.

#include "astro/astro.h"
#include "project/range_array.h"

#include <cstdint>

inline constexpr int FuellTeile = 6;

// One part of the year with its offsets; days of the leap year 2016.
struct TFuellPeriode {
    int32_t Start = 1;
    int32_t Ende = 366;
    int32_t OffsetMorgen = 0; // minutes, -120..120
    int32_t OffsetAbend = 0;
    uint8_t Aktiv = 1;
    uint8_t Fehler = 0; // does not end after the part before it
    bool operator==(const TFuellPeriode&) const = default;
};

// Kept between openings of the fill dialog.
extern RangeArray<TFuellPeriode, 1, FuellTeile> FuellPerioden;

void FuellPeriodenZuruecksetzen();
// Each part starts the day after the one before it ends; the chain stops at
// the part that ends on day 366. A part that does not end after the one
// before it is marked. True when no active part is marked.
bool FuellPeriodenVerketten();

enum class TFuellModus { Offset = 0, Met = 1, Nbn = 2 };

// Sunrise and sunset of the project location for each day of 2016, in
// standard time, without the own table; Polar when a day has none.
struct TFuellBasis {
    RangeArray<TAstroTag, 1, 366> Tag{};
    bool Polar = false;
};
TFuellBasis FuellBasisBerechnen();

// Fills all 366 rows of Data.AstroTab by the method. Offset: the basis
// shifted by the part's offsets, sunrise kept before noon and sunset after
// it; name and zone stay. The fixed tables: the table reset first, then
// every row from the table, its name and zone 13.
void AstroTabFuellen(TFuellModus modus, const TFuellBasis& basis);
