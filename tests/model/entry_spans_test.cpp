/*
 * Tests `DBEntryRange`, which turns a date entry into begin and end date-times for a year and an
 * index. The entry kinds are fixed, Easter offsets, series, weekday rule, Chinese New Year and
 * every-year. The file also tests `SZEntrySpan`, which places a weekly period entry in seconds
 * from the start of the week, and `PeriodeInnerhalbTag`. The helpers `Entry` and `Period` build
 * base entries that each case then adjusts. Results depend on the globals `Data.Setting.Osr` and
 * `DeviceInfo.FlagsB`, so tests set these before calling.
 */
#include "rules/entry_spans.h"
#include "time_rule_tables.h"

#include <limits>

namespace {

using EntrySpans = TimeRulesTest;

// Base entry from 10 to 12 May 2021, 08:00 to 18:30; each case overwrites only the fields its kind
// reads.
TDatumsBereich Entry(uint8_t kind)
{
    TDatumsBereich e;
    e.Ty = kind;
    e.Sd = TDatum{2021, 5, 10};
    e.Ed = TDatum{2021, 5, 12};
    e.St = TZeit{8, 0, 0};
    e.Et = TZeit{18, 30, 0};
    return e;
}

TEST_F(EntrySpans, DateEntryRangesByKind)
{
    Data.Setting.Osr = 0;
    struct Case {
        const char* name;
        TDatumsBereich entry;
        int year;
        int n;
        TDatumZeit begin;
        TDatumZeit end;
    };
    std::vector<Case> cases;
    // A fixed entry ignores the year and index: asking for 2030 still returns the stored 2021
    // dates.
    cases.push_back({"fixed", Entry(0), 2030, 0, {{2021, 5, 10}, {8, 0, 0}}, {{2021, 5, 12}, {18, 30, 0}}});
    {
        TDatumsBereich e = Entry(2);
        e.Dw = 2;
        // Both ends move by n times Dw days: 10 May plus 3 × 2 gives 16 May, and 12 May gives 18
        // May.
        cases.push_back({"series", e, 2021, 3, {{2021, 5, 16}, {8, 0, 0}}, {{2021, 5, 18}, {18, 30, 0}}});
        e.Dw = 30;
        // With Dw = 30 and n = 8, 10 May (day 130) plus 240 days is day 370, which is 5 January
        // 2022.
        cases.push_back({"series over the year", e, 2021, 8, {{2022, 1, 5}, {8, 0, 0}}, {{2022, 1, 7}, {18, 30, 0}}});
    }
    {
        TDatumsBereich e = Entry(3);
        e.Wt = 5; // last
        e.Ww = 7; // Sunday
        e.St = TZeit{10, 30, 15};
        e.Dd = 25;
        // Here n picks the month: 3 is March, and the last Sunday of March 2021 is the 28th. The
        // end comes out at 11:00:00 in both weekday cases while `Et` stays 18:30.
        cases.push_back({"weekday rule", e, 2021, 3, {{2021, 3, 28}, {10, 30, 15}}, {{2021, 3, 29}, {11, 0, 0}}});
        e.Wt = 2;
        e.Ww = 1;
        e.Dd = 1;
        // December 2099 starts on a Tuesday, so its second Monday (Wt 2, Ww 1) is the 14th.
        cases.push_back({"weekday rule, 2099", e, 2099, 12, {{2099, 12, 14}, {10, 30, 15}}, {{2099, 12, 14}, {11, 0, 0}}});
    }
    {
        TDatumsBereich e = Entry(100);
        e.Sd2016 = TDatum{2016, 12, 20};
        e.Ed2016 = TDatum{2016, 1, 10};
        // The every-year kind reads the 2016 copies; an end earlier in the year than the start
        // puts the end in the following year.
        cases.push_back({"every year over new year", e, 2021, 0, {{2021, 12, 20}, {8, 0, 0}}, {{2022, 1, 10}, {18, 30, 0}}});
        e.Sd2016 = TDatum{2016, 2, 29};
        e.Ed2016 = TDatum{2016, 3, 2};
        // In a common year a 29 February start becomes 1 March at 00:00 instead of at `St`; the
        // leap-year case keeps both.
        cases.push_back({"every year from 29 February", e, 2021, 0, {{2021, 3, 1}, {0, 0, 0}}, {{2021, 3, 2}, {18, 30, 0}}});
        cases.push_back({"every year from 29 February, leap year", e, 2024, 0, {{2024, 2, 29}, {8, 0, 0}}, {{2024, 3, 2}, {18, 30, 0}}});
        e.Sd2016 = TDatum{2016, 3, 1};
        e.Ed2016 = TDatum{2016, 2, 29};
        // The end falls in 2022, which has no 29 February, so it becomes 1 March 2022 at 00:00.
        cases.push_back({"every year to 29 February", e, 2021, 0, {{2021, 3, 1}, {8, 0, 0}}, {{2022, 3, 1}, {0, 0, 0}}});
    }
    {
        TDatumsBereich e = Entry(1);
        // Offset 81 lands on Easter Sunday, 20 April 2025, so 79 is Good Friday the 18th and 82 is
        // Monday the 21st.
        e.So = 81 - 2;
        e.Eo = 81 + 1;
        cases.push_back({"Easter", e, 2025, 0, {{2025, 4, 18}, {8, 0, 0}}, {{2025, 4, 21}, {18, 30, 0}}});
        e.So = 82;
        e.Eo = 81;
        // `Eo` below `So` moves the end to the next year: offset 81 in 2026 is Easter Sunday, 5
        // April.
        cases.push_back({"Easter, end next year", e, 2025, 0, {{2025, 4, 21}, {8, 0, 0}}, {{2026, 4, 5}, {18, 30, 0}}});
    }
    {
        TDatumsBereich e = Entry(4);
        e.Sc = 20;
        e.Ec = 23;
        // Offset 20 is New Year's Day itself, 29 January 2025, so 23 is 1 February.
        cases.push_back({"Chinese New Year", e, 2025, 0, {{2025, 1, 29}, {8, 0, 0}}, {{2025, 2, 1}, {18, 30, 0}}});
        e.Sc = 21;
        e.Ec = 20;
        // `Ec` below `Sc` puts the end at offset 20 of 2026, Chinese New Year on 17 February.
        cases.push_back({"Chinese New Year, end next year", e, 2025, 0, {{2025, 1, 30}, {8, 0, 0}}, {{2026, 2, 17}, {18, 30, 0}}});
    }
    // An unknown kind leaves both ends at 1 January of year 1 with a default time.
    cases.push_back({"unknown kind covers nothing", Entry(7), 2025, 0, {{1, 1, 1}, {}}, {{1, 1, 1}, {}}});

    for (const Case& c : cases) {
        TDatumZeit begin, end;
        DBEntryRange(c.entry, c.year, c.n, begin, end);
        EXPECT_EQ(begin, c.begin) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
    }
}

TEST_F(EntrySpans, DamagedWeekdayRuleStaysInsideTheMonth)
{
    TDatumsBereich e = Entry(3);
    e.Wt = -3;
    e.Ww = 99;
    TDatumZeit begin, end;
    // Wt, Ww and the index 14 are all out of range, yet the result still lands in December 2021.
    DBEntryRange(e, 2021, 14, begin, end);
    EXPECT_EQ(begin.Datum, (TDatum{2021, 12, 5})); // first Sunday of December
}

// Builds a type-3 period from `from` to `to`. The day masks use bit 0x80 for Monday down to 0x02
// for Sunday, and the second-day mask is 0 when there is none.
TSchaltzeit Period(uint8_t days, TZeit from, TZeit to, uint8_t secondDay = 0)
{
    TSchaltzeit e;
    e.Ty = 3;
    e.Zu = 3;
    e.We = days;
    e.Ze = from;
    e.Fe = to;
    e.Fd = secondDay;
    return e;
}

TEST_F(EntrySpans, PeriodSpansInWeekSeconds)
{
    constexpr int32_t Day = 86400;
    constexpr int32_t Week = 7 * Day;
    struct Case {
        const char* name;
        TSchaltzeit entry;
        int day;
        uint32_t flagsB;
        int32_t start;
        int32_t end;
    };
    const Case cases[] = {
        {"several days, same day", Period(0xC0, {6, 0, 0}, {22, 0, 0}), 7, 0, 6 * Day + 6 * 3600, 6 * Day + 22 * 3600},
        {"several days, over midnight", Period(0xC0, {22, 0, 0}, {6, 0, 0}), 1, 0, 22 * 3600, Day + 6 * 3600},
        {"several days, Sunday to Monday", Period(0x82, {22, 0, 0}, {6, 0, 0}), 7, 0, 6 * Day + 22 * 3600, Week + 6 * 3600},
        {"one day to a later day", Period(0x80, {8, 0, 0}, {10, 0, 0}, 0x20), 1, 0, 8 * 3600, 2 * Day + 10 * 3600},
        {"one day to an earlier day", Period(0x20, {8, 0, 0}, {10, 0, 0}, 0x80), 3, 0, 2 * Day + 8 * 3600, Week + 10 * 3600},
        {"one day, same moment", Period(0x80, {8, 0, 0}, {8, 0, 0}, 0x80), 1, 0, 8 * 3600, 8 * 3600},
        {"one day, same moment, whole week", Period(0x80, {8, 0, 0}, {8, 0, 0}, 0x80), 1, 0x20, 8 * 3600, Week + 8 * 3600},
        {"one day without second day", Period(0x80, {8, 0, 0}, {10, 0, 0}, 0), 1, 0x20, 8 * 3600, 8 * 3600},
    };
    // `DeviceInfo.FlagsB` 0x20 changes how a zero-length one-day period and a missing second day
    // are read, so it is set per case.
    for (const Case& c : cases) {
        DeviceInfo.FlagsB = c.flagsB;
        int32_t start = -1, end = -1;
        int state = -1;
        // The span is placed by the `day` argument (1 Monday to 7 Sunday), not by the mask: the
        // first case, with day 7, starts on the seventh day although 0xC0 marks Monday and
        // Tuesday.
        SZEntrySpan(c.entry, c.day, start, end, state);
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
        EXPECT_EQ(state, 3) << c.name;
    }
}

TEST_F(EntrySpans, PeriodWithinOneDay)
{
    DeviceInfo.FlagsB = 0;
    EXPECT_TRUE(PeriodeInnerhalbTag(Period(0x80, {8, 0, 0}, {10, 0, 0}, 0x80)));
    // Ending on the next day still counts when the span is under a day; Monday 8:00 to Tuesday
    // 10:00 is 26 hours and fails.
    EXPECT_TRUE(PeriodeInnerhalbTag(Period(0x80, {22, 0, 0}, {6, 0, 0}, 0x40))); // 8 hours over midnight
    EXPECT_FALSE(PeriodeInnerhalbTag(Period(0x80, {8, 0, 0}, {10, 0, 0}, 0x40)));
    // An equal start and end with the same day, a missing second day, or two days in the mask all
    // count as not within one day.
    EXPECT_FALSE(PeriodeInnerhalbTag(Period(0x80, {8, 0, 0}, {8, 0, 0}, 0x80)));
    EXPECT_FALSE(PeriodeInnerhalbTag(Period(0x80, {8, 0, 0}, {10, 0, 0}, 0)));
    EXPECT_FALSE(PeriodeInnerhalbTag(Period(0xC0, {8, 0, 0}, {10, 0, 0}, 0x80)));
}

// Times from a damaged file near the end of the 32-bit range: the end moved
// past the start stays the latest second there is, never wraps before it.
TEST_F(EntrySpans, PeriodEndNearTheRangeLimitDoesNotWrap)
{
    TSchaltzeit e;
    e.Ty = 3;
    e.We = 0x80;
    e.Fd = 0x80;
    // 596523 hours is 2147482800 seconds, plus 14 minutes gives 2147483640. An end a minute
    // earlier would be moved a week later and pass 2^31 − 1, so it stops at the maximum instead.
    e.Ze = TZeit{596523, 14, 0}; // 2147483640 seconds
    e.Fe = TZeit{596523, 13, 0}; // a minute before
    int32_t start = 0;
    int32_t end = 0;
    int state = 0;
    SZEntrySpan(e, 1, start, end, state);
    EXPECT_EQ(start, 2147483640);
    EXPECT_EQ(end, std::numeric_limits<int32_t>::max());
}

} // namespace
