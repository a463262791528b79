#include "time/calendar.h"

#include "time/easter_cny.h"

#include <algorithm>
#include <cmath>

using namespace KalenderTage;

namespace {

// 1899-12-30 counted from 1970-01-01, the epoch of the civil-day formulas.
constexpr int64_t Tag1899Ab1970 = -25569;

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1970-01-01 of a proleptic Gregorian date (valid input only:
// years from 1 on, so the year counted from March is never negative and
// plain unsigned division does).
int64_t TageAb1970(uint32_t y, uint32_t m, uint32_t d)
{
    y -= m <= 2 ? 1 : 0;
    const uint32_t era = y / 400;
    const uint32_t yoe = y - era * 400;
    const uint32_t mp = (m + 9) % 12;
    const uint32_t doy = (153 * mp + 2) / 5 + d - 1;
    const uint32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return int64_t{era} * 146097 + doe - 719468;
}

// The date of a day counted from 1970-01-01, for the days from 0001-01-01 to
// 9999-12-31 (counted from 0000-03-01 they are positive and few enough for
// plain unsigned division).
TDatum DatumAb1970(int64_t tag)
{
    const auto z = static_cast<uint32_t>(tag + 719468);
    const uint32_t era = z / 146097;
    const uint32_t doe = z - era * 146097;
    const uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const uint32_t mp = (5 * doy + 2) / 153;
    const uint32_t d = doy - (153 * mp + 2) / 5 + 1;
    const uint32_t m = mp < 10 ? mp + 3 : mp - 9;
    const uint32_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return TDatum{static_cast<uint16_t>(y), static_cast<uint16_t>(m), static_cast<uint16_t>(d)};
}

int64_t ZeitSekunden(const TZeit& t)
{
    return int64_t{t.Stunde} * 3600 + int64_t{t.Minute} * 60 + t.Sekunde;
}

TDatumZeit AusTagUndSekunde(int64_t day, int64_t secondOfDay)
{
    const auto s = static_cast<int32_t>(secondOfDay);
    return TDatumZeit{DatumAusTag(day), TZeit{s / 3600, s / 60 % 60, s % 60}};
}

} // namespace

bool DatumGueltig(const TDatum& d)
{
    return QDate::isValid(d.Jahr, d.Monat, d.Tag);
}

QDate QDateAusDatum(const TDatum& d)
{
    return QDate(d.Jahr, d.Monat, d.Tag);
}

TDatum DatumAusQDate(const QDate& d)
{
    if (!d.isValid())
        return {};
    return TDatum{static_cast<uint16_t>(d.year()), static_cast<uint16_t>(d.month()), static_cast<uint16_t>(d.day())};
}

TDatum DatumBegrenzt(const TDatum& d)
{
    const int jahr = std::clamp<int>(d.Jahr, 1, 9999);
    const int monat = std::clamp<int>(d.Monat, 1, 12);
    const int tag = std::clamp<int>(d.Tag, 1, TageImMonat(jahr, monat));
    return TDatum{static_cast<uint16_t>(jahr), static_cast<uint16_t>(monat), static_cast<uint16_t>(tag)};
}

int64_t TagAusDatum(const TDatum& d)
{
    // Days up to 28 exist in every month: only other dates need DatumBegrenzt.
    const bool sicher = d.Jahr >= 1 && d.Jahr <= 9999 && d.Monat >= 1 && d.Monat <= 12 && d.Tag >= 1 && d.Tag <= 28;
    const TDatum b = sicher ? d : DatumBegrenzt(d);
    return TageAb1970(b.Jahr, b.Monat, b.Tag) - Tag1899Ab1970;
}

TDatum DatumAusTag(int64_t day)
{
    return DatumAb1970(std::clamp(day, ErsterTag, LetzterTag) + Tag1899Ab1970);
}

TDatum DatumAusDateTime(TDateTime value)
{
    if (std::isnan(value))
        value = 0;
    value = std::clamp(value, static_cast<double>(ErsterTag - 1), static_cast<double>(LetzterTag + 1));
    // As the old platform: round to milliseconds, then the whole days toward zero.
    const auto ms = std::llround(value * 86400000.0);
    return DatumAusTag(ms / 86400000);
}

TDateTime DateTimeAusDatum(const TDatum& d)
{
    return static_cast<TDateTime>(TagAusDatum(d));
}

TDateTime DatumZuDateTime(const TDatum& d)
{
    return DateTimeAusDatum(d);
}

TDateTime DatumZeitZuDateTime(const TDatumZeit& dz)
{
    return DatumUndZeitZuDateTime(dz.Datum, dz.Zeit);
}

TDateTime DatumUndZeitZuDateTime(const TDatum& d, const TZeit& t)
{
    const auto day = static_cast<TDateTime>(TagAusDatum(d));
    const TDateTime fraction = static_cast<TDateTime>(ZeitSekunden(t)) / 86400.0;
    // Before 1899-12-30 the old platform counts the time away from zero.
    return day < 0 ? day - fraction : day + fraction;
}

TDatum TagIn2016(int dayOfYear)
{
    return DatumAusTag(TagAusDatum(TDatum{2016, 1, 1}) + std::clamp(dayOfYear, 1, 366) - 1);
}

int TagDesJahres(TDateTime value)
{
    const TDatum d = DatumAusDateTime(value);
    return static_cast<int>(TagAusDatum(d) - TagAusDatum(TDatum{d.Jahr, 1, 1})) + 1;
}

// A yearly date of 29 February falls on 1 March in a common year. The full
// Gregorian rule decides, so that 2100 (no leap year) is handled too.
void Feb29ZuMaerz1(TDatumZeit& dz)
{
    if (!IstSchaltjahr(dz.Datum.Jahr) && dz.Datum.Monat == 2 && dz.Datum.Tag >= 29) {
        dz.Datum.Monat = 3;
        dz.Datum.Tag = 1;
        dz.Zeit = TZeit{};
    }
}

int64_t StundenSeit2000(const TDatumZeit& dz)
{
    return (TagAusDatum(dz.Datum) - Tag2000) * 24 + dz.Zeit.Stunde;
}

void StundenBereich(const TDatumZeit& begin, const TDatumZeit& end, int64_t& beginHours, int64_t& endHours)
{
    beginHours = StundenSeit2000(begin);
    endHours = StundenSeit2000(end);
}

int64_t DauerStunden(const TDatumZeit& begin, const TDatumZeit& end)
{
    return StundenSeit2000(end) - StundenSeit2000(begin);
}

int32_t TageZwischen(const TDatum& a, const TDatum& b)
{
    const int64_t diff = TagAusDatum(b) - TagAusDatum(a);
    return static_cast<int32_t>(diff < 0 ? -diff : diff);
}

int64_t SekundenSeit2000(const TDatumZeit& dz)
{
    return (TagAusDatum(dz.Datum) - Tag2000) * 86400 + ZeitSekunden(dz.Zeit);
}

int32_t WochenSekundeAusDatum(const TDatumZeit& dz)
{
    return static_cast<int32_t>((IsoWochentag(TagAusDatum(dz.Datum)) - 1) * int64_t{86400} + ZeitSekunden(dz.Zeit));
}

// Floor division: a moment before 2000 still gets a time of day 0..23:59:59.
TDatumZeit SekundenZuDatumZeit(int64_t secondsSince2000)
{
    const int64_t days = FloorDiv(secondsSince2000, 86400);
    return AusTagUndSekunde(Tag2000 + days, secondsSince2000 - days * 86400);
}

TDatumZeit StundenZuDatumZeit(int64_t hoursSince2000)
{
    const int64_t days = FloorDiv(hoursSince2000, 24);
    return AusTagUndSekunde(Tag2000 + days, (hoursSince2000 - days * 24) * 3600);
}

int NthWeekdayOfMonth(const TDatum& yearMonthWeek, int weekday)
{
    const TDatum first = DatumBegrenzt(TDatum{yearMonthWeek.Jahr, yearMonthWeek.Monat, 1});
    return NthWeekdayImMonat(TagAusDatum(first), TageImMonat(first.Jahr, first.Monat), yearMonthWeek.Tag, weekday);
}

TDateTime OsterDatum(int year, int code)
{
    return DateTimeAusDatum(EasterDate(year)) + code - 81;
}

TDateTime CNYDatum(int year, int code)
{
    const TDatum cny = CNYDate(year);
    const TDatum basis = cny.Jahr == 0 ? TDatum{1, 1, 1} : cny;
    return DateTimeAusDatum(basis) + code - 20;
}
