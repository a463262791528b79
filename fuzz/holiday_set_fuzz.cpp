// Holiday-set files come from the user's folder and may be damaged or foreign:
// reading one, and asking its holidays for dates, must never misbehave.

#include "holidays/holiday_files.h"
#include "holidays/holidays.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TFeiertage set;
    if (!ParseHolidaySet(content, set))
        return 0;
    Feiertage = set;
    const TDatum dates[] = {{2025, 1, 1}, {2026, 4, 3}, {2024, 2, 29}, {2100, 12, 31}, {2000, 1, 1}};
    for (const TDatum& d : dates) {
        HolidayAtDate(d, false);
        HolidayAtDate(d, true);
    }
    for (const TFeiertag& h : set.Liste)
        WeekdayRuleDate(h, 2025);
    EasterHolidayIndex(79);
    CNYHolidayIndex(20);
    Feiertage = TFeiertage{};
    return 0;
}
