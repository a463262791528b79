#pragma once

// Dates: the project's TDatum records, the old platform's date-time value
// (days since 1899-12-30) and hours and seconds since 2000-01-01 (64-bit: the
// supported years run to 2099, past the 32-bit limit in 2068).
//
// Dates read from a file or a device image may be impossible (30 February,
// month 13, year 0). Every conversion below accepts them and never throws,
// loops or crashes; it uses the date DatumBegrenzt gives instead:
//   - the year is clamped into 1..9999,
//   - the month is clamped into 1..12,
//   - the day is clamped into 1..the last day of that month.
// So 2021-02-30 counts as 2021-02-28, 2021-13-05 as 2021-12-05 and
// 0000-00-00 as 0001-01-01. Date-time values outside 0001-01-01..9999-12-31
// are clamped to those days; a value that is not a number counts as 0
// (1899-12-30). Time parts are added as a plain count of seconds, so 24:00:00
// is the next midnight.

#include "project/project_records.h"

#include <QDate>

#include <algorithm>
#include <cstdint>

// Day numbers of 2000-01-01 and of the first and last day a date may have.
namespace KalenderTage {
inline constexpr int64_t Tag2000 = 36526;
inline constexpr int64_t ErsterTag = -693593; // 0001-01-01
inline constexpr int64_t LetzterTag = 2958465; // 9999-12-31
} // namespace KalenderTage

// The dates a user may enter: the first and the last day of the years the
// project covers (ErstesJahr..LetztesJahr).
inline constexpr TDatum ErstesEingabeDatum{ErstesJahr, 1, 1};
inline constexpr TDatum LetztesEingabeDatum{LetztesJahr, 12, 31};

bool DatumGueltig(const TDatum& d);
QDate QDateAusDatum(const TDatum& d); // invalid QDate for an invalid date
TDatum DatumAusQDate(const QDate& d);

TDatum DatumBegrenzt(const TDatum& d); // the fallback described above
inline bool IstSchaltjahr(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
inline int TageImMonat(int year, int month) // month clamped into 1..12
{
    constexpr int Tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    month = std::clamp(month, 1, 12);
    return month == 2 && IstSchaltjahr(year) ? 29 : Tage[month - 1];
}
// Day numbers: whole days since 1899-12-30, the integer part of a date-time.
int64_t TagAusDatum(const TDatum& d);
TDatum DatumAusTag(int64_t day);
inline int IsoWochentag(int64_t day) // 1 = Monday .. 7 = Sunday
{
    // 1899-12-30 was a Saturday.
    const int64_t r = (day + 5) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

TDatum DatumAusDateTime(TDateTime value);
TDateTime DateTimeAusDatum(const TDatum& d);
TDateTime DatumZuDateTime(const TDatum& d);
TDateTime DatumZeitZuDateTime(const TDatumZeit& dz);
TDateTime DatumUndZeitZuDateTime(const TDatum& d, const TZeit& t);
TDatum TagIn2016(int dayOfYear); // dayOfYear clamped into 1..366
int TagDesJahres(TDateTime value);
void Feb29ZuMaerz1(TDatumZeit& dz);
int64_t StundenSeit2000(const TDatumZeit& dz);
void StundenBereich(const TDatumZeit& begin, const TDatumZeit& end, int64_t& beginHours, int64_t& endHours);
int64_t DauerStunden(const TDatumZeit& begin, const TDatumZeit& end);
int32_t TageZwischen(const TDatum& a, const TDatum& b);
int64_t SekundenSeit2000(const TDatumZeit& dz);
int32_t WochenSekundeAusDatum(const TDatumZeit& dz);
TDatumZeit SekundenZuDatumZeit(int64_t secondsSince2000);
TDatumZeit StundenZuDatumZeit(int64_t hoursSince2000);
// Hours since 2000 of the given hour of a day number: StundenSeit2000 of that
// day without the round trip through a date.
// (Inline, as the next two: walks over many months call them per month.)
inline int64_t StundenAmTag(int64_t day, int32_t hour)
{
    using namespace KalenderTage;
    return (std::clamp(day, ErsterTag, LetzterTag) - Tag2000) * 24 + hour;
}
// StundenSeit2000(StundenZuDatumZeit(h)): h itself unless its day lies
// outside 0001-01-01..9999-12-31.
inline int64_t StundenBegrenzt(int64_t hoursSince2000)
{
    using namespace KalenderTage;
    if (hoursSince2000 >= (ErsterTag - Tag2000) * 24 && hoursSince2000 < (LetzterTag + 1 - Tag2000) * 24)
        return hoursSince2000;
    const int64_t q = hoursSince2000 / 24;
    const int64_t days = hoursSince2000 % 24 != 0 && hoursSince2000 < 0 ? q - 1 : q;
    const int64_t day = std::clamp(Tag2000 + days, ErsterTag, LetzterTag);
    return (day - Tag2000) * 24 + (hoursSince2000 - days * 24);
}

// Day of the month of the w-th given weekday (0 = Monday .. 6 = Sunday) of
// the month; w (in Tag) 5 means the last one. Values from outside are
// clamped: w into 1..5, the weekday into 0..6, year and month as above.
int NthWeekdayOfMonth(const TDatum& yearMonthWeek, int weekday);
// The same for the month that begins on day number firstDay and has
// daysInMonth days (for a walk over many months; week and weekday clamped
// as above).
inline int NthWeekdayImMonat(int64_t firstDay, int daysInMonth, int week, int weekday)
{
    week = std::clamp(week, 1, 5);
    weekday = std::clamp(weekday, 0, 6);
    const int d1 = IsoWochentag(firstDay) - 1;
    int x = weekday - d1 + 1;
    if (x <= 0)
        x += 7;
    int day = x + 7 * (week - 1);
    if (day > daysInMonth)
        day -= 7;
    return day;
}

// Easter Sunday by the project's rule + code - 81 days.
TDateTime OsterDatum(int year, int code);
// Chinese New Year + code - 20 days. For a year outside the table
// (2000..2100) there is none: the result then lies at 0001-01-01 + the
// offset, a day no evaluated period reaches.
TDateTime CNYDatum(int year, int code);
