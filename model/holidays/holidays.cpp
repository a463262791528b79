/*
 * Decides which holiday of the current set Feiertage falls on or covers a date. Each holiday kind
 * is turned into a span of seconds on a day-number scale. Fixed holidays use their stored dates,
 * Easter and Chinese New Year holidays are offset from the feast day of the year asked for, and
 * weekday rules start on a weekday found next to an anchor date. Yearly fixed holidays are
 * searched first and are matched inside the leap year 2016, so that any month and day, 29 February
 * included, can be compared. The file also holds the global set lists and clamps the selected
 * holiday and set positions.
 */
#include "holidays/holidays.h"

#include "time/calendar.h"
#include "time/easter_cny.h"
#include "io/settings.h"

#include <optional>

TFeiertage Feiertage;
QStringList HolidaySetNames;
QStringList HolidayTemplateNames;
QList<int> HolidaySetFiles;
QList<int> HolidayTemplateFiles;
QList<QByteArray> HolidaySetStamps;
QList<QByteArray> HolidayTemplateStamps;

namespace {

constexpr int64_t SecondsPerDay = 86400;
// Easter and Chinese New Year are known for these years only.
constexpr int FirstFeastYear = 2000;
constexpr int LastFeastYear = 2100;

int64_t TimeSeconds(const TZeit& t)
{
    // Seconds since midnight, e.g. 06:30:15 gives 23415.
    return int64_t{t.Stunde} * 3600 + int64_t{t.Minute} * 60 + t.Sekunde;
}

// Day number of a calendar date; nullopt when the date does not exist or
// lies beyond the years a TDatum holds.
std::optional<int64_t> DayNumber(int year, int month, int day)
{
    // Checking against TageImMonat makes 30 February give nullopt instead of rolling over into
    // March.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > TageImMonat(year, month))
        return std::nullopt;
    return TagAusDatum(TDatum{static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day)});
}

std::optional<int64_t> DayNumber(const TDatum& d)
{
    return DayNumber(d.Jahr, d.Monat, d.Tag);
}

// The date a number of days away; nullopt when it leaves the years a TDatum holds.
std::optional<TDatum> DatumOfDayNumber(int64_t day)
{
    const TDatum d = DatumAusTag(day); // clamped into 0001-01-01..9999-12-31
    // The round trip detects clamping: a day number past 9999-12-31 comes back as that date, whose
    // number differs.
    if (TagAusDatum(d) != day)
        return std::nullopt;
    return d;
}

// False when there is no day, or when the day lies outside the TDatum years, before `test` is ever
// called.
bool IsHolidayDay(const std::optional<int64_t>& day, bool (*test)(const TDatum&))
{
    if (!day)
        return false;
    const std::optional<TDatum> d = DatumOfDayNumber(*day);
    return d && test(*d);
}

struct Span {
    int64_t begin = 0; // seconds on the day-number scale
    int64_t end = 0;
};

std::optional<Span> DaysSpan(const std::optional<int64_t>& beginDay, const TZeit& beginTime,
                             const std::optional<int64_t>& endDay, const TZeit& endTime)
{
    if (!beginDay || !endDay)
        return std::nullopt;
    // Day 100 at 06:00 gives 100 * 86400 + 21600 = 8661600.
    return Span{*beginDay * SecondsPerDay + TimeSeconds(beginTime), *endDay * SecondsPerDay + TimeSeconds(endTime)};
}

// The moments a holiday covers in the given year; nullopt when it has none.
std::optional<Span> CoveredSpan(const TFeiertag& h, int year)
{
    switch (h.Ty) {
    case HolidayFixedYearly:
    case HolidayFixedOnce:
        // Both fixed kinds use their stored start and end years, not `year`.
        return DaysSpan(DayNumber(h.SJ, h.SM, h.ST), h.SS, DayNumber(h.EJ, h.EM, h.ET), h.ES);
    case HolidayEaster: {
        if (year < FirstFeastYear || year > LastFeastYear)
            return std::nullopt;
        const std::optional<int64_t> easter = DayNumber(EasterDate(year));
        if (!easter)
            return std::nullopt;
        // Offsets are in days from Easter Sunday, e.g. SO = -2, EO = -1 with both hours 0 covers
        // Good Friday from midnight to midnight.
        return DaysSpan(*easter + h.SO, h.SS, *easter + h.EO, h.ES);
    }
    case HolidayChineseNewYear: {
        const std::optional<int64_t> cny = DayNumber(CNYDate(year));
        if (!cny)
            return std::nullopt;
        return DaysSpan(*cny + h.SO, h.SS, *cny + h.EO, h.ES);
    }
    case HolidayWeekdayRule: {
        // The duration counts whole hours from the start hour.
        const std::optional<int64_t> start = DayNumber(WeekdayRuleDate(h, year));
        if (!start)
            return std::nullopt;
        // Minutes and seconds are dropped. With start hour 8, EO = 1 and ES hour 4, the span lasts
        // 24 + 4 = 28 hours from 08:00 of the start day.
        const int64_t beginHours = *start * 24 + h.SS.Stunde;
        const int64_t endHours = beginHours + int64_t{h.EO} * 24 + h.ES.Stunde;
        return Span{beginHours * 3600, endHours * 3600};
    }
    default:
        return std::nullopt;
    }
}

bool CoversDate(const TFeiertag& h, const TDatum& d, int64_t day)
{
    const std::optional<Span> span = CoveredSpan(h, d.Jahr);
    if (!span)
        return false;
    const int64_t dayStart = day * SecondsPerDay;
    // A date is covered when the span overlaps its midnight-to-23:00 window. A span that begins at
    // 22:00 covers that day, one that begins at 23:30 does not, and one that ends exactly at
    // midnight does not cover the following day.
    return dayStart + 23 * 3600 >= span->begin && dayStart < span->end;
}

bool FallsOnDate(const TFeiertag& h, const TDatum& d, int64_t day)
{
    // Asks whether the date is the holiday's first day. Fixed yearly holidays give false here
    // because YearlyHolidayAtDate handles them.
    switch (h.Ty) {
    case HolidayEaster:
        // Subtracting the offset leads back to the feast day: with SO = 1, the date must be the
        // day after Easter.
        return IsHolidayDay(day - h.SO, IsEaster);
    case HolidayChineseNewYear:
        return IsHolidayDay(day - h.SO, IsChineseNewYear);
    case HolidayWeekdayRule:
        return WeekdayRuleDate(h, d.Jahr) == d;
    case HolidayFixedOnce:
        return h.SJ == d.Jahr && h.SM == d.Monat && h.ST == d.Tag;
    default:
        return false;
    }
}

int HolidayCount()
{
    return static_cast<int>(Feiertage.Liste.size());
}

} // namespace

TDatum WeekdayRuleDate(const TFeiertag& h, int year)
{
    // An empty TDatum marks no date, both here and for a day number out of range.
    if (h.Ty != HolidayWeekdayRule || !IsWeekdayRuleCode(h.SO))
        return {};
    // The anchor is the holiday's month and day in the asked year; 29 February fails in a common
    // year.
    const std::optional<int64_t> anchor = DayNumber(year, h.SM, h.ST);
    if (!anchor)
        return {};
    const int anchorWeekday = IsoWochentag(*anchor) - 1; // 0 = Monday
    int64_t target = 0;
    if (h.SO >= 0) {
        // Anchor Wednesday (2), code 0 (Monday): delta = (0 - 2 + 7) % 7 = 5, so the following
        // Monday. An anchor that is itself the weekday gives delta 0, which turns into 7 because
        // the day must lie strictly after.
        int delta = (h.SO - anchorWeekday + 7) % 7;
        target = *anchor + (delta == 0 ? 7 : delta);
    } else {
        // Codes -1..-7 map to weekdays 0..6. Anchor Wednesday, code -1: delta = (2 - 0 + 7) % 7 =
        // 2, so the Monday two days earlier.
        const int weekday = -h.SO - 1;
        int delta = (anchorWeekday - weekday + 7) % 7;
        target = *anchor - (delta == 0 ? 7 : delta);
    }
    return DatumOfDayNumber(target).value_or(TDatum{});
}

int YearlyHolidayAtDate(const TDatum& d, bool covering)
{
    // The date itself must exist in its own year; its month and day are then placed in 2016 for
    // comparison.
    const std::optional<int64_t> day2016 = DayNumber(2016, d.Monat, d.Tag);
    if (!DayNumber(d) || !day2016)
        return -1;
    const int64_t moment = *day2016 * SecondsPerDay;
    for (int i = 0; i < HolidayCount(); ++i) {
        const TFeiertag& h = Feiertage.Liste[static_cast<size_t>(i)];
        if (h.Ty != HolidayFixedYearly)
            continue;
        // Without `covering`, only a start on this month and day counts, and the first such
        // holiday in list order wins.
        if (!covering) {
            if (h.SM == d.Monat && h.ST == d.Tag)
                return i;
            continue;
        }
        const std::optional<Span> span = DaysSpan(DayNumber(2016, h.SM, h.ST), h.SS, DayNumber(2016, h.EM, h.ET), h.ES);
        if (!span)
            continue;
        // An end before the begin means the span wraps past 31 December, e.g. 31 December 12:00 to
        // 1 January 12:00. The date is then covered from the begin onwards or before the end.
        const bool overNewYear = span->end < span->begin;
        const bool covers = overNewYear ? (moment >= span->begin || moment < span->end)
                                        : (moment >= span->begin && moment < span->end);
        if (covers)
            return i;
    }
    return -1;
}

int HolidayAtDate(const TDatum& d, bool covering)
{
    const int yearly = YearlyHolidayAtDate(d, covering);
    if (yearly >= 0)
        return yearly;
    const std::optional<int64_t> day = DayNumber(d);
    if (!day)
        return -1;
    for (int i = 0; i < HolidayCount(); ++i) {
        const TFeiertag& h = Feiertage.Liste[static_cast<size_t>(i)];
        if (covering ? CoversDate(h, d, *day) : FallsOnDate(h, d, *day))
            return i;
    }
    return -1;
}

bool IsHolidayDate(const TDatum& d)
{
    return HolidayAtDate(d, true) >= 0;
}

bool IsFreeHolidayDate(const TDatum& d)
{
    return YearlyHolidayAtDate(d, true) >= 0;
}

int EasterHolidayIndex(int dayCode)
{
    for (int i = 0; i < HolidayCount(); ++i) {
        const TFeiertag& h = Feiertage.Liste[static_cast<size_t>(i)];
        // The code carries the Easter offset plus 81, so code 79 looks for SO = -2. Comparing as
        // int64 keeps the subtraction from overflowing.
        if (h.Ty == HolidayEaster && int64_t{h.SO} == int64_t{dayCode} - 81)
            return i;
    }
    return -1;
}

int CNYHolidayIndex(int dayCode)
{
    for (int i = 0; i < HolidayCount(); ++i) {
        const TFeiertag& h = Feiertage.Liste[static_cast<size_t>(i)];
        // The code carries the offset plus 20, so code 20 looks for the New Year's day itself.
        if (h.Ty == HolidayChineseNewYear && int64_t{h.SO} == int64_t{dayCode} - 20)
            return i;
    }
    return -1;
}

TFeiertag NewHoliday()
{
    return TFeiertag{};
}

void ClampHolidayIndex()
{
    // An empty list also resets the index to 0, even though no holiday sits there.
    if (Feiertage.Index < 0 || Feiertage.Index >= HolidayCount())
        Feiertage.Index = 0;
}

void ClampHolidaySetIndex()
{
    // Predefined sets count toward the listed positions only while TemplateH is set.
    const qsizetype listed = HolidaySetNames.size() + (TemplateH ? HolidayTemplateNames.size() : 0);
    if (IndexH > listed - 1)
        IndexH = static_cast<int32_t>(listed - 1);
    // A negative index (no set listed, or a damaged settings file) would name
    // no file; the first position is the one the dialogs can show.
    if (IndexH < 0)
        IndexH = 0;
}
