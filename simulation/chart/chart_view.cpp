/*
 * Fixed tables per zoom 0..6 (seconds per pixel, step buttons, axis marks) and date arithmetic on
 * the view's first moment through the calendar functions. Nothing is kept between calls: each
 * function returns a new moment or period.
 */
#include "chart/chart_view.h"

#include "engine/month_step.h"
#include "time/calendar.h"

#include <algorithm>

namespace {

constexpr int64_t Minute = 60;
constexpr int64_t Stunde = 3600;
constexpr int64_t Tag = 86400;

// For example, zoom 3 is 120 s per pixel, its - and + buttons move 6 hours and its -- and ++
// buttons one day.
constexpr std::array<TZoomStufe, ZoomStufen> Zooms = {{
    {1, 2, SchrittEinheit::Minuten, 10, SchrittEinheit::Minuten},
    {10, 1, SchrittEinheit::Stunden, 3, SchrittEinheit::Stunden},
    {60, 3, SchrittEinheit::Stunden, 12, SchrittEinheit::Stunden},
    {120, 6, SchrittEinheit::Stunden, 1, SchrittEinheit::Tage},
    {600, 1, SchrittEinheit::Tage, 7, SchrittEinheit::Tage},
    {3600, 7, SchrittEinheit::Tage, 1, SchrittEinheit::Monate},
    {43200, 1, SchrittEinheit::Monate, 12, SchrittEinheit::Monate},
}};

// For example, zoom 4 walks by the hour, labels the time every 12 hours, the date, the double tick
// and the grid every 24, the long tick every 6 and the short one every hour.
constexpr std::array<TAchsenStufe, ZoomStufen> Achsen = {{
    {10, false, 60, 86400, 60, 30, 10, 60},
    {60, false, 600, 86400, 600, 300, 60, 600},
    {600, false, 3600, 86400, 3600, 1800, 600, 3600},
    {600, false, 7200, 86400, 3600, 1800, 600, 3600},
    {3600, true, 12, 24, 24, 6, 1, 24},
    {3600, true, 168, 168, 168, 24, 12, 168},
    {3600, true, 1344, 1344, 672, 672, 168, 672},
}};

int64_t Sekunden(const TDatumZeit& d) { return SekundenSeit2000(d); }

} // namespace

const TZoomStufe& ZoomStufe(int zoom)
{
    // Any zoom outside the tables gets the nearest end row, never an out-of-range index.
    return Zooms[static_cast<std::size_t>(std::clamp(zoom, 0, ZoomStufen - 1))];
}

const TAchsenStufe& AchsenStufe(int zoom)
{
    return Achsen[static_cast<std::size_t>(std::clamp(zoom, 0, ZoomStufen - 1))];
}

TDatumZeit SichtStartBegrenzt(const TDatumZeit& start, int zoom)
{
    TDatumZeit s = start;
    // The whole moment is checked against the latest start, but only the year against the
    // earliest, so any moment before 2008 becomes 2008-01-01.
    if (Sekunden(s) > Sekunden(SichtSpaetestens))
        s = SichtSpaetestens;
    else if (s.Datum.Jahr < SichtFruehestens.Datum.Jahr)
        s = SichtFruehestens;
    s.Zeit.Sekunde = 0;
    // At zoom 2 and 3, minute 37 becomes 30.
    if (zoom >= 4)
        s.Zeit.Minute = 0;
    else if (zoom >= 2)
        s.Zeit.Minute -= s.Zeit.Minute % 10;
    return s;
}

TSimZeitraumTage SichtZeitraum(const TDatumZeit& start, int64_t sichtSekunden)
{
    const int64_t tag = TagAusDatum(start.Datum);
    // For example, 1000 px at 120 s/px is 120000 s, one whole day, so the period ends on the start
    // day plus 3 (exclusive).
    return {DatumAusTag(tag), DatumAusTag(tag + sichtSekunden / Tag + 2)};
}

TDatumZeit SichtVerschoben(const TDatumZeit& start, int32_t schritt, int32_t einheit)
{
    switch (einheit) {
    case SchrittEinheit::Minuten:
    case SchrittEinheit::Stunden: {
        const int64_t um = schritt * (einheit == SchrittEinheit::Minuten ? Minute : Stunde);
        return SekundenZuDatumZeit(Sekunden(start) + um);
    }
    case SchrittEinheit::Tage: {
        TDatumZeit d{DatumAusTag(TagAusDatum(start.Datum) + schritt), start.Zeit};
        // The hour and seconds of the start stay; only the minutes go to 0.
        d.Zeit.Minute = 0;
        return d;
    }
    case SchrittEinheit::Monate: return TDatumZeit{DatumPlusMonate(start.Datum, schritt), TZeit{}};
    default: return start;
    }
}

TDatumZeit ZoomStart(const TDatumZeit& sichtStart, int32_t x, int zoomAlt, int zoomNeu)
{
    // For example, x = 100 from zoom 3 to 4: m = start + 12000 s, new start = m - 60000 s.
    const int64_t m = Sekunden(sichtStart) + int64_t{x} * ZoomStufe(zoomAlt).SekProPixel;
    return SekundenZuDatumZeit(m - int64_t{x} * ZoomStufe(zoomNeu).SekProPixel);
}
