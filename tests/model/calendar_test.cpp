/*
 * Checks the date arithmetic of calendar.h against QDate and fixed values. It covers day numbers
 * counted from 1899-12-30, the clamping of impossible dates and of NaN or out-of-range numbers,
 * and fractional DateTime values. It also covers February 29 in common years, 64-bit hour and
 * second counts since 2000, week seconds, the n-th weekday of a month, and the Easter and Chinese
 * New Year day codes. The tests run on the TimeRulesTest fixture under the name Calendar; the
 * Easter test writes Data.Setting.Osr.
 */
#include "time/calendar.h"
#include "time_rule_tables.h"

#include <cmath>
#include <limits>

namespace {

using Calendar = TimeRulesTest;

TEST_F(Calendar, DayNumbersAgreeWithQDate)
{
    // Day 0 is 1899-12-30, so 2000-01-01 is day 36526.
    EXPECT_EQ(DateTimeAusDatum(TDatum{1899, 12, 30}), 0.0);
    EXPECT_EQ(DateTimeAusDatum(TDatum{2000, 1, 1}), 36526.0);
    const QDate origin(1899, 12, 30);
    // Walks every day from December 1999 to January 2101, which crosses the leap year 2000 and the
    // non-leap year 2100. The 0.75 added to the day number checks that the fraction of the day is
    // dropped.
    for (QDate d(1999, 12, 1); d <= QDate(2101, 1, 31); d = d.addDays(1)) {
        const TDatum t = DatumAusQDate(d);
        ASSERT_EQ(TagAusDatum(t), origin.daysTo(d)) << d.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(DatumAusDateTime(origin.daysTo(d) + 0.75), t);
        ASSERT_EQ(IsoWochentag(TagAusDatum(t)), d.dayOfWeek());
        ASSERT_EQ(TagDesJahres(DateTimeAusDatum(t)), d.dayOfYear());
    }
}

// Dates from a file or an image may be impossible; every conversion uses the
// clamped date and never fails.
TEST_F(Calendar, ImpossibleDatesAreClamped)
{
    struct Case {
        TDatum in;
        TDatum clamped;
    };
    // The day is clamped to the month's length, the month to 1..12 and the year to 1..9999. A zero
    // day or month becomes 1.
    const Case cases[] = {
        {{2021, 2, 30}, {2021, 2, 28}},
        {{2020, 2, 30}, {2020, 2, 29}},
        {{2100, 2, 29}, {2100, 2, 28}},
        {{2021, 4, 31}, {2021, 4, 30}},
        {{2021, 13, 5}, {2021, 12, 5}},
        {{2021, 0, 0}, {2021, 1, 1}},
        {{0, 0, 0}, {1, 1, 1}},
        {{10000, 6, 15}, {9999, 6, 15}},
        {{65535, 65535, 65535}, {9999, 12, 31}},
        {{2021, 6, 15}, {2021, 6, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        EXPECT_EQ(DatumBegrenzt(c.in), c.clamped);
        EXPECT_EQ(DateTimeAusDatum(c.in), DateTimeAusDatum(c.clamped));
        EXPECT_EQ(DatumAusDateTime(DateTimeAusDatum(c.in)), c.clamped);
        EXPECT_EQ(SekundenSeit2000(TDatumZeit{c.in, {}}), SekundenSeit2000(TDatumZeit{c.clamped, {}}));
        // Week 5 of any weekday falls back to the last occurrence, and every month has at least 28
        // days, so the result is never before day 22.
        EXPECT_GE(NthWeekdayOfMonth(TDatum{c.in.Jahr, c.in.Monat, 5}, 6), 22);
    }

    const double inf = std::numeric_limits<double>::infinity();
    // NaN gives day 0, the origin. Infinities and huge values give the year limits.
    EXPECT_EQ(DatumAusDateTime(std::nan("")), (TDatum{1899, 12, 30}));
    EXPECT_EQ(DatumAusDateTime(inf), (TDatum{9999, 12, 31}));
    EXPECT_EQ(DatumAusDateTime(-inf), (TDatum{1, 1, 1}));
    EXPECT_EQ(DatumAusDateTime(1e300), (TDatum{9999, 12, 31}));
    EXPECT_EQ(SekundenZuDatumZeit(std::numeric_limits<int64_t>::max()).Datum, (TDatum{9999, 12, 31}));
    EXPECT_EQ(StundenZuDatumZeit(std::numeric_limits<int64_t>::min()).Datum, (TDatum{1, 1, 1}));
    // The day number is clamped to 1..366 before it is mapped into 2016.
    EXPECT_EQ(TagIn2016(0), (TDatum{2016, 1, 1}));
    EXPECT_EQ(TagIn2016(400), (TDatum{2016, 12, 31}));
}

TEST_F(Calendar, DateTimeValues)
{
    EXPECT_EQ(DatumZeitZuDateTime(TDatumZeit{{2000, 1, 1}, {12, 0, 0}}), 36526.5);
    EXPECT_EQ(DatumUndZeitZuDateTime(TDatum{2000, 1, 2}, TZeit{6, 0, 0}), 36527.25);
    EXPECT_EQ(DatumZuDateTime(TDatum{2000, 1, 2}), 36527.0);
    // As the old platform: rounded to milliseconds before the day is taken.
    EXPECT_EQ(DatumAusDateTime(36526.99999999999), (TDatum{2000, 1, 2}));
    EXPECT_EQ(DatumAusDateTime(36526.9999), (TDatum{2000, 1, 1}));
    EXPECT_EQ(TagIn2016(1), (TDatum{2016, 1, 1}));
    EXPECT_EQ(TagIn2016(60), (TDatum{2016, 2, 29}));
    EXPECT_EQ(TagIn2016(366), (TDatum{2016, 12, 31}));
    EXPECT_EQ(TagDesJahres(DateTimeAusDatum(TDatum{2021, 3, 1})), 60);
    // The order of the dates does not matter: the count of days between them is never negative.
    EXPECT_EQ(TageZwischen(TDatum{2021, 3, 1}, TDatum{2020, 3, 1}), 365);
    EXPECT_EQ(TageZwischen(TDatum{2020, 3, 1}, TDatum{2021, 3, 1}), 365);
}

TEST_F(Calendar, February29InACommonYearBecomesMarch1)
{
    struct Case {
        TDatumZeit in;
        TDatumZeit out;
    };
    // A February date past the month's end in a common year becomes 1 March at 00:00, dropping its
    // time. Every valid date is left as it is.
    const Case cases[] = {
        {{{2021, 2, 29}, {10, 30, 0}}, {{2021, 3, 1}, {0, 0, 0}}},
        {{{2021, 2, 30}, {10, 30, 0}}, {{2021, 3, 1}, {0, 0, 0}}},
        {{{2020, 2, 29}, {10, 30, 0}}, {{2020, 2, 29}, {10, 30, 0}}},
        {{{2021, 2, 28}, {10, 30, 0}}, {{2021, 2, 28}, {10, 30, 0}}},
        {{{2021, 3, 29}, {10, 30, 0}}, {{2021, 3, 29}, {10, 30, 0}}},
        // 2100 is divisible by 4 but no leap year.
        {{{2100, 2, 29}, {10, 30, 0}}, {{2100, 3, 1}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        TDatumZeit dz = c.in;
        Feb29ZuMaerz1(dz);
        EXPECT_EQ(dz, c.out) << testing::PrintToString(c.in);
    }
}

TEST_F(Calendar, HoursAndSecondsSince2000Are64Bit)
{
    // Hours are truncated: 05:59 is hour 5.
    EXPECT_EQ(StundenSeit2000(TDatumZeit{{2000, 1, 1}, {5, 59, 0}}), 5);
    int64_t b = 0, e = 0;
    // 2000-01-02 01:00 is 24 + 1 = 25 hours after the start of 2000, so the range is 5..25 and
    // lasts 20 hours.
    StundenBereich(TDatumZeit{{2000, 1, 1}, {5, 0, 0}}, TDatumZeit{{2000, 1, 2}, {1, 0, 0}}, b, e);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(e, 25);
    EXPECT_EQ(DauerStunden(TDatumZeit{{2000, 1, 1}, {5, 0, 0}}, TDatumZeit{{2000, 1, 2}, {1, 0, 0}}), 20);

    // 2^31 seconds after 2000-01-01 00:00:00.
    const TDatumZeit overflow32{{2068, 1, 19}, {3, 14, 8}};
    // 2^31 = 2147483648 seconds, one past the int32 range, so the count must be held in 64 bits.
    EXPECT_EQ(SekundenSeit2000(overflow32), int64_t{1} << 31);
    EXPECT_EQ(SekundenZuDatumZeit(int64_t{1} << 31), overflow32);

    const TDatumZeit last{{2099, 12, 31}, {23, 59, 59}};
    const int64_t lastSeconds = int64_t{QDate(2000, 1, 1).daysTo(QDate(2099, 12, 31))} * 86400 + 86399;
    EXPECT_EQ(SekundenSeit2000(last), lastSeconds);
    EXPECT_EQ(SekundenZuDatumZeit(lastSeconds), last);
    EXPECT_EQ(StundenSeit2000(last), lastSeconds / 3600);
    EXPECT_EQ(StundenZuDatumZeit(lastSeconds / 3600), (TDatumZeit{{2099, 12, 31}, {23, 0, 0}}));
    // Week seconds count from Monday 00:00. 2099-12-31 is a Thursday, three days in.
    EXPECT_EQ(WochenSekundeAusDatum(last), 3 * 86400 + 86399); // a Thursday

    // Before 2000 the time of day stays 0..23:59:59.
    EXPECT_EQ(SekundenZuDatumZeit(-1), (TDatumZeit{{1999, 12, 31}, {23, 59, 59}}));
    EXPECT_EQ(StundenZuDatumZeit(-1), (TDatumZeit{{1999, 12, 31}, {23, 0, 0}}));

    // The shortcuts without a date in between agree with the round trips,
    // also where the day is clamped to 0001-01-01 or 9999-12-31.
    EXPECT_EQ(StundenAmTag(TagAusDatum(TDatum{2099, 12, 31}), 23), StundenSeit2000(last));
    // Hour 30 overflows into the next day in both forms and must give the same count.
    EXPECT_EQ(StundenAmTag(TagAusDatum(TDatum{1999, 12, 31}), 30), StundenSeit2000(TDatumZeit{{1999, 12, 31}, {30, 0, 0}}));
    // The list holds hours inside the range and hours past both year limits, where StundenBegrenzt
    // must clamp just as the round trip through a date does.
    for (const int64_t h : {int64_t{-1}, int64_t{5}, lastSeconds / 3600, int64_t{-17528000}, int64_t{-17600000},
             int64_t{70128000}, int64_t{70200000}})
        EXPECT_EQ(StundenBegrenzt(h), StundenSeit2000(StundenZuDatumZeit(h))) << h;
    EXPECT_EQ(StundenBegrenzt(int64_t{70200000}), StundenSeit2000(TDatumZeit{{9999, 12, 31}, {0, 0, 0}}));
}

TEST_F(Calendar, WeekSecondOfADate)
{
    // Monday 00:00:01 is second 1. Sunday 23:59:59 is 7 * 86400 - 1 = 604799.
    EXPECT_EQ(WochenSekundeAusDatum(TDatumZeit{{2025, 6, 16}, {0, 0, 1}}), 1); // Monday
    EXPECT_EQ(WochenSekundeAusDatum(TDatumZeit{{2025, 6, 15}, {23, 59, 59}}), 604799); // Sunday
}

// Checked against a plain walk over the month's days.
TEST_F(Calendar, NthWeekdayOfMonthMatchesAWalkOverTheMonth)
{
    // Weekday 0 is Monday, because QDate numbers Monday as 1. When a month has only four
    // occurrences of a weekday, week 5 expects the last one.
    for (int y = 2008; y <= 2100; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int weekday = 0; weekday < 7; ++weekday) {
                std::vector<int> days;
                for (QDate d(y, m, 1); d.month() == m; d = d.addDays(1))
                    if (d.dayOfWeek() == weekday + 1)
                        days.push_back(d.day());
                for (int w = 1; w <= 5; ++w) {
                    const int expected = w <= int(days.size()) ? days[size_t(w - 1)] : days.back();
                    const TDatum ymw{uint16_t(y), uint16_t(m), uint16_t(w)};
                    ASSERT_EQ(NthWeekdayOfMonth(ymw, weekday), expected)
                        << y << '-' << m << " week " << w << " weekday " << weekday;
                    ASSERT_EQ(NthWeekdayImMonat(TagAusDatum(TDatum{ymw.Jahr, ymw.Monat, 1}), TageImMonat(y, m), w, weekday), expected);
                }
            }

    // Values from outside are clamped: week into 1..5, weekday into 0..6.
    EXPECT_EQ(NthWeekdayOfMonth(TDatum{2021, 2, 0}, 0), 1);
    EXPECT_EQ(NthWeekdayOfMonth(TDatum{2021, 2, 9}, 0), 22);
    // Weekday 200 becomes 6 (Sunday), and the last Sunday of March 2021 is the 28th. Weekday -4
    // becomes 0 (Monday), and 1 March 2021 is a Monday.
    EXPECT_EQ(NthWeekdayOfMonth(TDatum{2021, 3, 5}, 200), 28);
    EXPECT_EQ(NthWeekdayOfMonth(TDatum{2021, 3, 1}, -4), 1);
    EXPECT_EQ(NthWeekdayImMonat(TagAusDatum(TDatum{2021, 3, 1}), 31, 9, 200), 28);
}

TEST_F(Calendar, EasterAndChineseNewYearDayCodes)
{
    Data.Setting.Osr = 0;
    // Code 81 is the Easter Sunday of the rule chosen by Osr, and codes below it count days
    // before: 79 is Good Friday.
    EXPECT_EQ(OsterDatum(2025, 81), DateTimeAusDatum(TDatum{2025, 4, 20}));
    EXPECT_EQ(OsterDatum(2025, 81 - 2), DateTimeAusDatum(TDatum{2025, 4, 18}));
    Data.Setting.Osr = 1;
    EXPECT_EQ(OsterDatum(2024, 82), DateTimeAusDatum(TDatum{2024, 5, 6}));
    // Code 20 is the Chinese New Year day itself, and 23 is three days later.
    EXPECT_EQ(CNYDatum(2025, 20), DateTimeAusDatum(TDatum{2025, 1, 29}));
    EXPECT_EQ(CNYDatum(2025, 23), DateTimeAusDatum(TDatum{2025, 2, 1}));
    // No table entry: a day long before any evaluated period.
    EXPECT_EQ(DatumAusDateTime(CNYDatum(2101, 20)), (TDatum{1, 1, 1}));
}

} // namespace
