/*
 * Checks the holiday model: finding the date of a weekday rule, looking up which entry of the
 * global holiday list starts on or covers a date, and the index clamps for the holiday list and
 * for the named holiday sets. The helpers build entries from NewHoliday defaults and put them
 * straight into the global Feiertage.Liste. The fixture empties that list before and after each
 * test, so entries left behind by another test cannot change which index a lookup returns. The
 * lookups return a position in the list, or -1 when no entry matches.
 */
#include "time/easter_cny.h"
#include "holidays/holidays.h"
#include "project/project_globals.h"
#include "io/settings.h"

#include <gtest/gtest.h>

namespace {

// Starts from NewHoliday, so any field a test leaves alone keeps the defaults checked in
// NewHolidayTest below.
TFeiertag Holiday(int32_t kind, const char* name)
{
    TFeiertag h = NewHoliday();
    h.Ty = kind;
    h.Na = QString::fromUtf8(name);
    return h;
}

TFeiertag Yearly(const char* name, uint16_t sm, uint16_t st, uint16_t em, uint16_t et)
{
    TFeiertag h = Holiday(HolidayFixedYearly, name);
    h.SM = sm;
    h.ST = st;
    h.EM = em;
    h.ET = et;
    return h;
}

// For a weekday rule, SO holds the weekday code instead of a day offset. The cases below show that
// 0 to 6 pick Monday to Sunday strictly after SM/ST, and -1 to -7 pick Monday to Sunday strictly
// before it.
TFeiertag Rule(uint16_t sm, uint16_t st, int32_t code)
{
    TFeiertag h = Holiday(HolidayWeekdayRule, "rule");
    h.SM = sm;
    h.ST = st;
    h.SO = code;
    return h;
}

// Offsets count days from the Easter or Chinese New Year date. The tests below treat from as the
// first covered day and to as the first day no longer covered, so -2 to 1 spans Good Friday to
// Easter Sunday.
TFeiertag Relative(int32_t kind, const char* name, int32_t from, int32_t to)
{
    TFeiertag h = Holiday(kind, name);
    h.SO = from;
    h.EO = to;
    return h;
}

TDatum D(int y, int m, int d)
{
    return TDatum{static_cast<uint16_t>(y), static_cast<uint16_t>(m), static_cast<uint16_t>(d)};
}

class HolidaysTest : public ::testing::Test {
protected:
    // Osr is pinned so every test sees the same setting, and FillEasterTable runs before any test
    // looks up an Easter-relative date.
    void SetUp() override
    {
        Data.Setting.Osr = 0;
        FillEasterTable();
        Feiertage = TFeiertage{};
    }
    void TearDown() override { Feiertage = TFeiertage{}; }
};

struct RuleCase {
    uint16_t sm, st;
    int32_t code;
    int year;
    TDatum expected;
};

// An empty TDatum means no date. That happens for an impossible start day such as 29 February in a
// non-leap year, for month 13, or for a code outside -7..6. The search may cross the year
// boundary, so the returned Jahr can differ from the year asked for.
TEST(WeekdayRuleDateTest, FindsTheWeekdayStrictlyAfterOrBeforeTheDate)
{
    const RuleCase cases[] = {
        {11, 1, 6, 2026, D(2026, 11, 8)}, // 1 November 2026 is itself a Sunday
        {4, 30, 0, 2025, D(2025, 5, 5)}, // first Monday of May
        {4, 30, 0, 2026, D(2026, 5, 4)},
        {6, 1, -1, 2025, D(2025, 5, 26)}, // last Monday of May
        {6, 1, -1, 2026, D(2026, 5, 25)}, // 1 June 2026 is a Monday: the one before
        {6, 1, 0, 2026, D(2026, 6, 8)}, // and the one after
        {9, 1, -1, 2026, D(2026, 8, 31)},
        {6, 18, 4, 2025, D(2025, 6, 20)}, // Friday between 19 and 25 June
        {6, 18, 4, 2026, D(2026, 6, 19)},
        {10, 30, 5, 2025, D(2025, 11, 1)}, // Saturday between 31 October and 6 November
        {10, 30, 5, 2026, D(2026, 10, 31)},
        {1, 1, -7, 2026, D(2025, 12, 28)}, // last Sunday before: into the year before
        {12, 31, 0, 2025, D(2026, 1, 5)}, // first Monday after: into the next year
        {2, 29, 0, 2024, D(2024, 3, 4)},
        {2, 29, 0, 2025, TDatum{}}, // no such day in 2025
        {13, 1, 0, 2025, TDatum{}},
        {6, 1, 7, 2025, TDatum{}}, // codes out of range
        {6, 1, -8, 2025, TDatum{}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sm << "/" << c.st << " code " << c.code << " in " << c.year);
        const TDatum got = WeekdayRuleDate(Rule(c.sm, c.st, c.code), c.year);
        EXPECT_EQ(got.Jahr, c.expected.Jahr);
        EXPECT_EQ(got.Monat, c.expected.Monat);
        EXPECT_EQ(got.Tag, c.expected.Tag);
    }
    // Only the weekday-rule kind is evaluated; the same fields under another kind give no date.
    TFeiertag notARule = Rule(6, 1, 0);
    notARule.Ty = HolidayFixedYearly;
    EXPECT_EQ(WeekdayRuleDate(notARule, 2025), TDatum{});
}

struct AtDateCase {
    TDatum date;
    int exact; // HolidayAtDate without covering
    int covering; // with covering
};

// Each case is checked three ways: the exact lookup matches only the entry's first day, the
// covering lookup matches every day of its range, and IsHolidayDate must agree with the covering
// result.
void ExpectAtDates(const std::vector<AtDateCase>& cases)
{
    for (const AtDateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.Jahr << "-" << c.date.Monat << "-" << c.date.Tag);
        EXPECT_EQ(HolidayAtDate(c.date, false), c.exact);
        EXPECT_EQ(HolidayAtDate(c.date, true), c.covering);
        EXPECT_EQ(IsHolidayDate(c.date), c.covering >= 0);
    }
}

// A yearly range whose end month comes before its start month wraps into the next year, here 24
// December to 2 January, with 2 January itself not covered. IsFreeHolidayDate is true for a yearly
// entry in any later year.
TEST_F(HolidaysTest, YearlyRangeOverTheNewYear)
{
    Feiertage.Liste = {Yearly("Christmas holidays", 12, 24, 1, 2)};
    ExpectAtDates({
        {D(2025, 12, 23), -1, -1},
        {D(2025, 12, 24), 0, 0},
        {D(2025, 12, 31), -1, 0},
        {D(2026, 1, 1), -1, 0},
        {D(2026, 1, 2), -1, -1}, // the end is exclusive
        {D(2026, 1, 3), -1, -1},
    });
    EXPECT_TRUE(IsFreeHolidayDate(D(2030, 1, 1)));
}

// The covering lookup tests the date at 00:00, so a range that starts at 12:00 on 10 March does
// not cover 10 March, while the exact lookup still finds its first day.
TEST_F(HolidaysTest, YearlyRangeStartsAtItsHour)
{
    TFeiertag h = Yearly("from noon", 3, 10, 3, 12);
    h.SS.Stunde = 12;
    Feiertage.Liste = {h};
    EXPECT_EQ(YearlyHolidayAtDate(D(2025, 3, 10), false), 0);
    EXPECT_EQ(YearlyHolidayAtDate(D(2025, 3, 10), true), -1); // midnight lies before the start
    EXPECT_EQ(YearlyHolidayAtDate(D(2025, 3, 11), true), 0);
    EXPECT_EQ(YearlyHolidayAtDate(D(2024, 2, 29), true), -1);
}

// Easter 2025 falls on 20 April, so -2 to 1 covers 18 to 20 April. In 2026 Easter is 5 April,
// putting Good Friday on 3 April.
TEST_F(HolidaysTest, EasterRangeCoversItsDays)
{
    Feiertage.Liste = {Relative(HolidayEaster, "Good Friday to Easter Sunday", -2, 1)};
    ExpectAtDates({
        {D(2025, 4, 17), -1, -1},
        {D(2025, 4, 18), 0, 0},
        {D(2025, 4, 20), -1, 0},
        {D(2025, 4, 21), -1, -1},
        {D(2026, 4, 3), 0, 0},
        {D(2101, 4, 15), -1, -1}, // Easter is known up to 2100 only
    });
}

// Chinese New Year 2025 is 29 January, so Eve covers 28 January and Spring Festival covers 29 to
// 31 January. On 29 January Eve has already ended, so entry 1 is found in both modes. In 2026 the
// Eve is 16 February.
TEST_F(HolidaysTest, ChineseNewYearRange)
{
    Feiertage.Liste = {Relative(HolidayChineseNewYear, "Eve", -1, 0), Relative(HolidayChineseNewYear, "Spring Festival", 0, 3)};
    ExpectAtDates({
        {D(2025, 1, 28), 0, 0},
        {D(2025, 1, 29), 1, 1},
        {D(2025, 1, 31), -1, 1},
        {D(2025, 2, 1), -1, -1},
        {D(2026, 2, 16), 0, 0},
        {D(2101, 1, 29), -1, -1}, // no table entry
    });
}

// The start is Friday 20 June 2025 at 18:00, and EO days plus ES hours are added to it: 18:00 + 1
// day + 6 hours gives Sunday 00:00. Saturday is therefore covered and Sunday is not. In 2026 the
// rule picks Friday 19 June.
TEST_F(HolidaysTest, WeekdayRuleRangeRunsForItsDuration)
{
    TFeiertag h = Rule(6, 18, 4); // Friday 20 June 2025
    h.SS.Stunde = 18;
    h.EO = 1;
    h.ES.Stunde = 6; // until Sunday 00:00
    Feiertage.Liste = {h};
    ExpectAtDates({
        {D(2025, 6, 19), -1, -1},
        {D(2025, 6, 20), 0, 0},
        {D(2025, 6, 21), -1, 0},
        {D(2025, 6, 22), -1, -1},
        {D(2026, 6, 19), 0, 0},
    });
}

// A once-only entry is bound to its SJ and EJ years, so the same days in 2026 are no holiday.
// IsFreeHolidayDate is false for it even on its own day.
TEST_F(HolidaysTest, FixedOnceOnlyInItsYear)
{
    TFeiertag h = Holiday(HolidayFixedOnce, "once");
    h.SJ = 2025;
    h.SM = 5;
    h.ST = 5;
    h.EJ = 2025;
    h.EM = 5;
    h.ET = 7;
    Feiertage.Liste = {h};
    ExpectAtDates({
        {D(2025, 5, 5), 0, 0},
        {D(2025, 5, 6), -1, 0},
        {D(2025, 5, 7), -1, -1},
        {D(2026, 5, 5), -1, -1},
    });
    EXPECT_FALSE(IsFreeHolidayDate(D(2025, 5, 5)));
}

// On 20 April 2025, Easter Sunday, both the Easter entry at 2 and the yearly entry at 3 start, and
// the yearly one wins. Among Easter entries the earlier position wins, 2 over 4. An unknown kind
// (9) and a rule code of 12 are passed over without ending the search. An empty or impossible date
// returns -1.
TEST_F(HolidaysTest, YearlyHolidaysComeFirstThenListOrder)
{
    TFeiertag broken = Holiday(9, "unknown kind");
    TFeiertag badRule = Rule(4, 19, 12);
    Feiertage.Liste = {broken, badRule, Relative(HolidayEaster, "Easter", 0, 1), Yearly("20 April", 4, 20, 4, 21),
                       Relative(HolidayEaster, "Easter again", 0, 1)};
    EXPECT_EQ(HolidayAtDate(D(2025, 4, 20), false), 3);
    EXPECT_EQ(HolidayAtDate(D(2026, 4, 5), false), 2);
    EXPECT_EQ(HolidayAtDate(D(2026, 4, 5), true), 2);
    EXPECT_EQ(HolidayAtDate(TDatum{}, true), -1);
    EXPECT_EQ(HolidayAtDate(D(2025, 2, 30), false), -1);
}

// Two entries share Good Friday's offsets; the lookup returns the first of them, index 1. It
// returns -1 when no entry of that kind fits the code.
TEST_F(HolidaysTest, DayCodesFindTheirHoliday)
{
    Feiertage.Liste = {Yearly("x", 1, 1, 1, 2), Relative(HolidayEaster, "Good Friday", -2, -1),
                       Relative(HolidayChineseNewYear, "CNY", 0, 1), Relative(HolidayEaster, "Good Friday 2", -2, -1)};
    EXPECT_EQ(EasterHolidayIndex(79), 1);
    EXPECT_EQ(EasterHolidayIndex(81), -1);
    EXPECT_EQ(CNYHolidayIndex(20), 2);
    EXPECT_EQ(CNYHolidayIndex(79), -1);
}

TEST(NewHolidayTest, Defaults)
{
    const TFeiertag h = NewHoliday();
    EXPECT_EQ(h.Ty, 0);
    EXPECT_TRUE(h.Na.isEmpty());
    EXPECT_EQ(h.SJ, 2016);
    EXPECT_EQ(h.SM, 1);
    EXPECT_EQ(h.ST, 1);
    EXPECT_EQ(h.SS, (TZeit{0, 0, 0}));
    EXPECT_EQ(h.EJ, 2016);
    EXPECT_EQ(h.EM, 1);
    EXPECT_EQ(h.ET, 2);
    EXPECT_EQ(h.ES, (TZeit{0, 0, 0}));
    EXPECT_EQ(h.SO, 0);
    EXPECT_EQ(h.EO, 1);
}

// Out-of-range indices reset to 0, not to the last entry: in a two-entry list both 2 and -1 become
// 0.
TEST_F(HolidaysTest, ClampHolidayIndex)
{
    Feiertage.Liste = {NewHoliday(), NewHoliday()};
    for (const auto& [index, expected] : {std::pair{1, 1}, {2, 0}, {-1, 0}}) {
        Feiertage.Index = index;
        ClampHolidayIndex();
        EXPECT_EQ(Feiertage.Index, expected) << index;
    }
}

struct SetIndexCase {
    int own, templates;
    bool templateH;
    int32_t indexH, expected;
};

// IndexH is kept within the own sets, plus the template sets when TemplateH is set. With 2 own
// sets and 3 templates, the last valid index is 4 if templates count and 1 otherwise. No sets at
// all, or a negative index, gives 0. The globals are reset at the end so they do not carry into
// later tests.
TEST(ClampHolidaySetIndexTest, CountsTemplatesOnlyWhenListed)
{
    const SetIndexCase cases[] = {
        {2, 3, true, 4, 4},  {2, 3, true, 5, 4}, {2, 3, false, 4, 1}, {2, 3, false, 1, 1},
        {0, 3, false, 2, 0}, {0, 0, true, 0, 0}, {2, 3, true, -3, 0},
    };
    const bool oldTemplateH = TemplateH;
    for (const SetIndexCase& c : cases) {
        HolidaySetNames = QStringList(c.own, QStringLiteral("own"));
        HolidayTemplateNames = QStringList(c.templates, QStringLiteral("template"));
        TemplateH = c.templateH;
        IndexH = c.indexH;
        ClampHolidaySetIndex();
        EXPECT_EQ(IndexH, c.expected) << c.own << " " << c.templates << " " << c.templateH << " " << c.indexH;
    }
    HolidaySetNames.clear();
    HolidayTemplateNames.clear();
    TemplateH = oldTemplateH;
    IndexH = 0;
}

// Codes -7..6 map onto list positions 0..13, and converting back returns every code unchanged.
TEST(RuleIndexTest, CodesMapToListPositions)
{
    EXPECT_EQ(RuleIndexFromOffset(-7), 0);
    EXPECT_EQ(RuleIndexFromOffset(6), 13);
    for (int code = -7; code <= 6; ++code)
        EXPECT_EQ(RuleOffsetFromIndex(RuleIndexFromOffset(code)), code);
}

} // namespace
