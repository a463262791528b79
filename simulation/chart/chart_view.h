#pragma once

// The visible range of the simulation chart without widgets: the zoom and
// axis tables, where the view starts (clamped and rounded), the simulated
// period it needs, the step buttons' moves and the zoom around a pixel.

#include "project/project_records.h"

#include <array>
#include <cstdint>

// Units of a step: minutes, hours, days, calendar months.
namespace SchrittEinheit {
inline constexpr int Minuten = 1;
inline constexpr int Stunden = 2;
inline constexpr int Tage = 3;
inline constexpr int Monate = 4;
} // namespace SchrittEinheit

struct TZoomStufe {
    int32_t SekProPixel;
    int32_t KleinSchritt; // the - and + buttons
    int32_t KleinEinheit; // SchrittEinheit
    int32_t GrossSchritt; // the -- and ++ buttons
    int32_t GrossEinheit;
};

inline constexpr int ZoomStufen = 7;
inline constexpr int ZoomAnfang = 3; // the zoom a new chart starts with
// The zoom index clamped into 0..6.
const TZoomStufe& ZoomStufe(int zoom);

// One zoom's axis: from index 4 on, the key is the wall-clock hour since
// 00:00 of the view's first day and the walk goes by hours; below, the key is the
// wall-clock second of the day and the walk goes by seconds.
struct TAchsenStufe {
    int64_t Schritt; // walk step in seconds
    bool Stunden; // key in hours since the view's first day
    int64_t ZeitLabel;
    int64_t DatumLabel;
    int64_t Doppel;
    int64_t Strich10;
    int64_t Strich6;
    int64_t Gitter;
};
const TAchsenStufe& AchsenStufe(int zoom);

// The left margin of the chart and the axis, in pixels.
inline constexpr int ChartRand = 16;

// Earliest and latest first moment of the view.
inline constexpr TDatumZeit SichtFruehestens{TDatum{2008, 1, 1}, TZeit{}};
inline constexpr TDatumZeit SichtSpaetestens{TDatum{2099, 10, 1}, TZeit{}};

// The first visible moment as the view uses it: clamped into
// 2008-01-01..2099-10-01 and rounded down (seconds always, minutes to 10 at
// zoom 2 and 3, to the hour from zoom 4 on).
TDatumZeit SichtStartBegrenzt(const TDatumZeit& start, int zoom);

// The simulated period of a view of `sichtSekunden` seconds that starts on
// `start` (already clamped): from its day at 00:00 to 2 days after the last
// visible whole day.
struct TSimZeitraumTage {
    TDatum Start;
    TDatum Ende; // exclusive
    bool operator==(const TSimZeitraumTage&) const = default;
};
TSimZeitraumTage SichtZeitraum(const TDatumZeit& start, int64_t sichtSekunden);

// The start moved by `schritt` units (SchrittEinheit): minutes and hours
// carry into the neighbouring days; a day step sets the minutes to 0, a
// month step the whole time to 00:00:00 and keeps the day within the target
// month (31 January + 1 month = 28 or 29 February).
TDatumZeit SichtVerschoben(const TDatumZeit& start, int32_t schritt, int32_t einheit);

// The start after a zoom from zoomAlt to zoomNeu around pixel x (counted
// from the margin) so that the moment under x stays there: m = first visible
// moment + x * old s/px, new start = m - x * new s/px (before rounding).
TDatumZeit ZoomStart(const TDatumZeit& sichtStart, int32_t x, int zoomAlt, int zoomNeu);
