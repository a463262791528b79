/*
 * Turns date entries and switching entries into concrete time spans. DBEntryRange picks the begin
 * and end of a date entry in a given year by its kind: fixed dates, Easter-based dates, a series
 * shifted by n repetitions, the n-th weekday of a month with a length in hours, Chinese New Year
 * dates, or yearly dates taken from their 2016 copies. SZEntrySpan gives the week seconds a
 * switching entry covers from a start day. PeriodeInnerhalbTag builds on it to tell whether a
 * single-weekday entry lasts less than a day.
 */
#include "rules/entry_spans.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "time/easter_cny.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <algorithm>

namespace {

TDatumZeit AmTag(TDateTime day, const TZeit& t)
{
    return TDatumZeit{DatumAusDateTime(day), t};
}

// Compares whole seconds since 2000, so the date decides before the time of day does.
bool Vor(const TDatumZeit& a, const TDatumZeit& b)
{
    return SekundenSeit2000(a) < SekundenSeit2000(b);
}

// A yearly date taken from its 2016 copy into another year.
TDatumZeit ImJahr(const TDatum& d2016, int year, const TZeit& t)
{
    TDatumZeit dz{TDatum{static_cast<uint16_t>(year), d2016.Monat, d2016.Tag}, t};
    // A 29 February copied from 2016 need not exist in year, so the date goes through
    // Feb29ZuMaerz1.
    Feb29ZuMaerz1(dz);
    return dz;
}

TDatum PlusTage(const TDatum& d, int64_t days)
{
    return DatumAusTag(TagAusDatum(d) + days);
}

} // namespace

void DBEntryRange(const TDatumsBereich& e, int year, int n, TDatumZeit& begin, TDatumZeit& end)
{
    switch (e.Ty) {
    case 0:
        begin = TDatumZeit{e.Sd, e.St};
        end = TDatumZeit{e.Ed, e.Et};
        break;
    case 1:
        begin = AmTag(OsterDatum(year, e.So), e.St);
        end = AmTag(OsterDatum(year, e.Eo), e.Et);
        // An end before the begin in the same year means the range crosses the year end, so the
        // end is taken from year + 1.
        if (Vor(end, begin))
            end = AmTag(OsterDatum(year + 1, e.Eo), e.Et);
        break;
    case 2: {
        // The series shifts both dates by n times Dw days, in 64 bits; n = 3 and Dw = 7 give 21
        // days later.
        const int64_t shift = int64_t{n} * e.Dw;
        begin = TDatumZeit{PlusTage(e.Sd, shift), e.St};
        end = TDatumZeit{PlusTage(e.Ed, shift), e.Et};
        break;
    }
    case 3: {
        // Year and month are clamped to 1..9999 and 1..12, so an out-of-range n still names a real
        // month.
        const TDatum month{static_cast<uint16_t>(std::clamp(year, 1, 9999)), static_cast<uint16_t>(std::clamp(n, 1, 12)), 1};
        const int day = NthWeekdayOfMonth(TDatum{month.Jahr, month.Monat, static_cast<uint16_t>(std::clamp(e.Wt, 1, 5))}, e.Ww - 1);
        begin = TDatumZeit{TDatum{month.Jahr, month.Monat, static_cast<uint16_t>(day)}, e.St};
        // The end lies Dd hours after the begin, counted through hours since 2000.
        end = StundenZuDatumZeit(StundenSeit2000(begin) + e.Dd);
        break;
    }
    case 4:
        begin = AmTag(CNYDatum(year, e.Sc), e.St);
        end = AmTag(CNYDatum(year, e.Ec), e.Et);
        if (Vor(end, begin))
            end = AmTag(CNYDatum(year + 1, e.Ec), e.Et);
        break;
    case 100:
        begin = ImJahr(e.Sd2016, year, e.St);
        end = ImJahr(e.Ed2016, year, e.Et);
        if (Vor(end, begin))
            end = ImJahr(e.Ed2016, year + 1, e.Et);
        break;
    default:
        // A kind no version wrote: an empty range that covers nothing.
        begin = TDatumZeit{TDatum{1, 1, 1}, TZeit{}};
        end = begin;
        break;
    }
}

void SZEntrySpan(const TSchaltzeit& e, int day, int32_t& start, int32_t& endOut, int& state)
{
    start = WochenSekunde(e.Ze, day);
    state = e.Zu;
    // Wide: a damaged file may put the end anywhere; the result stays in 32 bits.
    int64_t end = 0;
    if (AnzahlWochentage(e.We) != 1) {
        // Fe not after Ze ends on the following day, and day 7 wraps to day 1.
        const int endDay = ZeitAufsteigend(e.Ze, e.Fe) ? day : (day >= 7 ? 1 : day + 1);
        end = WochenSekunde(e.Fe, endDay);
    } else if (e.Fd != 0) {
        end = WochenSekunde(e.Fe, ErsterWochentag(e.Fd));
        // On devices with SpecialUpToNMinus2, an end equal to the start means a whole week (604800
        // s).
        if ((DeviceInfo.FlagsB & FlagB::SpecialUpToNMinus2) != 0 && end == start)
            end += 604800;
    } else {
        end = start;
    }
    // An end that comes earlier in the week than the start lies in the next week. Example: start
    // on day 7 and end on day 1 gives a smaller end, and adding 604800 moves it past the start.
    if (end < start)
        end += 604800;
    endOut = static_cast<int32_t>(std::min<int64_t>(end, INT32_MAX));
}

bool PeriodeInnerhalbTag(const TSchaltzeit& e)
{
    if (AnzahlWochentage(e.We) != 1)
        return false;
    int32_t start = 0;
    int32_t end = 0;
    int state = 0;
    // The span is measured from the entry's first weekday; only a duration strictly between 0 and
    // 86400 s counts as within one day.
    SZEntrySpan(e, ErsterWochentag(e.We), start, end, state);
    const int64_t dauer = int64_t{end} - start;
    return dauer > 0 && dauer < 86400;
}
