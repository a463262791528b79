/*
 * Computes Easter Sunday by the Western or the Orthodox computus and looks up Chinese New Year in
 * a fixed table of month and day, both kept for 2000..2100. EasterTable caches the Easter dates of
 * that range, so IsEaster is a plain lookup. The cache starts with the Western dates.
 * FillEasterTable recomputes every year by the rule in Data.Setting.Osr, so IsEaster reflects a
 * changed rule only after that call. EasterDateByRule computes directly for any year and feeds the
 * cache. The Chinese New Year lookups return false or an empty date outside the table's years.
 */
#include "time/easter_cny.h"

#include "time/calendar.h"
#include "project/project_globals.h"

#include <algorithm>

// Indexed by year; each entry holds only {month, day}, and TableDate adds the year from the index.
const RangeArray<std::array<uint8_t, 2>, ErstesFestJahr, LetztesFestJahr> ChineseNewYearTable{{{
    {{2, 5}}, {{1, 24}}, {{2, 12}}, {{2, 1}}, {{1, 22}}, // 2000
    {{2, 9}}, {{1, 29}}, {{2, 18}}, {{2, 7}}, {{1, 26}}, // 2005
    {{2, 14}}, {{2, 3}}, {{1, 23}}, {{2, 10}}, {{1, 31}}, // 2010
    {{2, 19}}, {{2, 8}}, {{1, 28}}, {{2, 16}}, {{2, 5}}, // 2015
    {{1, 25}}, {{2, 12}}, {{2, 1}}, {{1, 22}}, {{2, 10}}, // 2020
    {{1, 29}}, {{2, 17}}, {{2, 6}}, {{1, 26}}, {{2, 13}}, // 2025
    {{2, 3}}, {{1, 23}}, {{2, 11}}, {{1, 31}}, {{2, 19}}, // 2030
    {{2, 8}}, {{1, 28}}, {{2, 15}}, {{2, 4}}, {{1, 24}}, // 2035
    {{2, 12}}, {{2, 1}}, {{1, 22}}, {{2, 10}}, {{1, 30}}, // 2040
    {{2, 17}}, {{2, 6}}, {{1, 26}}, {{2, 14}}, {{2, 2}}, // 2045
    {{1, 23}}, {{2, 11}}, {{2, 1}}, {{2, 19}}, {{2, 8}}, // 2050
    {{1, 28}}, {{2, 15}}, {{2, 4}}, {{1, 24}}, {{2, 12}}, // 2055
    {{2, 2}}, {{1, 21}}, {{2, 9}}, {{1, 29}}, {{2, 17}}, // 2060
    {{2, 5}}, {{1, 26}}, {{2, 14}}, {{2, 3}}, {{1, 23}}, // 2065
    {{2, 11}}, {{1, 31}}, {{2, 19}}, {{2, 7}}, {{1, 27}}, // 2070
    {{2, 15}}, {{2, 5}}, {{1, 24}}, {{2, 12}}, {{2, 2}}, // 2075
    {{1, 22}}, {{2, 9}}, {{1, 29}}, {{2, 17}}, {{2, 6}}, // 2080
    {{1, 26}}, {{2, 14}}, {{2, 3}}, {{1, 24}}, {{2, 10}}, // 2085
    {{1, 30}}, {{2, 18}}, {{2, 7}}, {{1, 27}}, {{2, 15}}, // 2090
    {{2, 5}}, {{1, 25}}, {{2, 12}}, {{2, 1}}, {{1, 21}}, // 2095
    {{2, 9}}, // 2100
}}};

namespace {

// Gregorian computus (the Clavian epact reckoning): valid for every year of
// the Gregorian calendar, 2100 included.
TDatum WesternEaster(int y)
{
    // Worked for 2024: golden 11, century 21, leapCorrection 3, moonCorrection 1, sunday 2517,
    // epact 19, n 25, then 31, which gives 31 March.
    const int golden = y % 19 + 1;
    const int century = y / 100 + 1;
    const int leapCorrection = 3 * century / 4 - 12;
    const int moonCorrection = (8 * century + 5) / 25 - 5;
    const int sunday = 5 * y / 4 - leapCorrection - 10;
    // C++ % keeps the sign of the left side, and for late centuries leapCorrection can outweigh
    // the rest; for 9999, 31 + 27 - 63 is -5, so negative epacts are shifted into 0..29.
    int epact = (11 * golden + 20 + moonCorrection - leapCorrection) % 30;
    if (epact < 0)
        epact += 30;
    // With epact 24, n becomes 49 (18 April) instead of 50. With epact 25 and golden above 11, n
    // becomes 48 (17 April) instead of 49.
    if ((epact == 25 && golden > 11) || epact == 24)
        ++epact;
    // n is the full moon as a day counted from 1 March; values below 21 move a lunar month later
    // so that it is never before 21 March.
    int n = 44 - epact;
    if (n < 21)
        n += 30;
    // Adds 1..7, never 0, so a full moon on a Sunday moves a whole week to the following Sunday.
    n += 7 - (sunday + n) % 7;
    // n past 31 is a day of April: 32 is 1 April.
    return n > 31 ? TDatum{static_cast<uint16_t>(y), 4, static_cast<uint16_t>(n - 31)}
                  : TDatum{static_cast<uint16_t>(y), 3, static_cast<uint16_t>(n)};
}

// Julian computus, then the date moved into the Gregorian calendar. The gap
// between the calendars grows from 13 to 14 days on 1 March 2100 (Julian
// 29 February 2100), before any Easter of that year.
TDatum OrthodoxEaster(int y)
{
    // Worked for 2024: d is 25, e is 6 and gap is 13, so 22 March + 44 days is 5 May; the
    // day-number round trip carries the overflow past the end of March.
    const int d = (19 * (y % 19) + 15) % 30;
    const int e = (2 * (y % 4) + 4 * (y % 7) + 6 * d + 6) % 7;
    const int gap = y / 100 - y / 400 - 2;
    return DatumAusTag(TagAusDatum(TDatum{static_cast<uint16_t>(y), 3, 22}) + d + e + gap);
}

// Precondition: year lies in ChineseNewYearTable, which IsChineseNewYear and CNYDate check first.
TDatum TableDate(int year)
{
    const auto& md = ChineseNewYearTable[year];
    return TDatum{static_cast<uint16_t>(year), md[0], md[1]};
}

} // namespace

// Filled for the standard rule, the rule of a new project, until the first
// FillEasterTable.
RangeArray<TDatum, ErstesFestJahr, LetztesFestJahr> EasterTable = [] {
    RangeArray<TDatum, ErstesFestJahr, LetztesFestJahr> table{};
    for (int y = ErstesFestJahr; y <= LetztesFestJahr; ++y)
        table[y] = WesternEaster(y);
    return table;
}();

TDatum EasterDateByRule(int year, int rule)
{
    // Clamping keeps the uint16_t casts and the date conversions inside supported dates.
    year = std::clamp(year, 1, 9999);
    return rule == 1 ? OrthodoxEaster(year) : WesternEaster(year);
}

TDatum EasterDate(int year)
{
    // Reads the setting on every call, unlike IsEaster, which reads the cache.
    return EasterDateByRule(year, Data.Setting.Osr);
}

void FillEasterTable()
{
    for (int y = ErstesFestJahr; y <= LetztesFestJahr; ++y)
        EasterTable[y] = EasterDate(y);
}

bool IsEaster(const TDatum& d)
{
    // Outside the cached years no date counts as Easter, whatever the rule.
    if (!EasterTable.Contains(d.Jahr))
        return false;
    const TDatum& e = EasterTable[d.Jahr];
    // The cache entry already has the same year, so month and day decide.
    return e.Monat == d.Monat && e.Tag == d.Tag;
}

bool IsChineseNewYear(const TDatum& d)
{
    if (!ChineseNewYearTable.Contains(d.Jahr))
        return false;
    const TDatum c = TableDate(d.Jahr);
    return c.Monat == d.Monat && c.Tag == d.Tag;
}

// The empty date returned outside the table has year 0, which CNYDatum tests for.
TDatum CNYDate(int year)
{
    if (!ChineseNewYearTable.Contains(year))
        return {};
    return TableDate(year);
}
