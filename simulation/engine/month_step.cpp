/*
 * Moves a date by whole calendar months by way of a month count from year zero, then keeps the day
 * inside the target month.
 */
#include "engine/month_step.h"

#include "time/calendar.h"

#include <algorithm>
#include <cstdint>

TDatum DatumPlusMonate(const TDatum& d, int months)
{
    const TDatum b = DatumBegrenzt(d);
    const int64_t index = int64_t{b.Jahr} * 12 + (b.Monat - 1) + months;
    const int64_t year = std::clamp<int64_t>(index / 12 - (index % 12 < 0 ? 1 : 0), 1, 9999);
    const int month = static_cast<int>(((index % 12) + 12) % 12) + 1;
    const int day = std::min<int>(b.Tag, TageImMonat(static_cast<int>(year), month));
    return TDatum{static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
}
