/*
 * Tests Easter dates under rule 0 and rule 1 against CSV reference tables, and Chinese New Year
 * dates against an astronomical table. `EasterDateByRule` takes the rule as a parameter.
 * `EasterDate` and `FillEasterTable` instead read the rule from the global `Data.Setting.Osr`, so
 * each test sets it first. `IsEaster` consults the table that `FillEasterTable` built, so that
 * table must be refilled after every rule change.
 */
#include "time/calendar.h"
#include "time/easter_cny.h"
#include "time_rule_tables.h"

namespace {

using EasterAndNewYear = TimeRulesTest;

// The reference dates come from python-dateutil and a second algorithm; the
// old short formulas agree for 2000..2099 and fail in 2100.
TEST_F(EasterAndNewYear, EasterAgreesWithTheReferenceTable)
{
    const auto rows = ReadReferenceTable("easter_2000_2100.csv");
    // The 101 rows are the years 2000 through 2100 inclusive; stopping on a wrong count keeps the
    // loop from indexing a short file.
    ASSERT_EQ(rows.size(), 101u);
    for (const QByteArrayList& row : rows) {
        const int year = row[0].toInt();
        EXPECT_EQ(EasterDateByRule(year, 0), ReferenceDate(row[1])) << year;
        EXPECT_EQ(EasterDateByRule(year, 1), ReferenceDate(row[2])) << year;
        // Columns 3 and 4 are compared only before 2100, where the short formulas stop agreeing;
        // 2100 itself is pinned by the two checks after the loop.
        if (year < 2100) {
            EXPECT_EQ(EasterDateByRule(year, 0), ReferenceDate(row[3])) << year;
            EXPECT_EQ(EasterDateByRule(year, 1), ReferenceDate(row[4])) << year;
        }
    }
    EXPECT_EQ(EasterDateByRule(2100, 0), (TDatum{2100, 3, 28}));
    EXPECT_EQ(EasterDateByRule(2100, 1), (TDatum{2100, 5, 2}));
}

TEST_F(EasterAndNewYear, EasterByTheProjectRule)
{
    struct Case {
        int rule;
        int year;
        TDatum date;
    };
    const Case cases[] = {
        {0, 2000, {2000, 4, 23}}, {0, 2019, {2019, 4, 21}}, {0, 2025, {2025, 4, 20}},
        {1, 2000, {2000, 4, 30}}, {1, 2025, {2025, 4, 20}}, {1, 2024, {2024, 5, 5}},
        {7, 2024, {2024, 3, 31}}, // an unknown rule counts as the standard one
    };
    for (const Case& c : cases) {
        // `EasterDate` has no rule parameter, so every case stores its rule in the setting before
        // asking.
        Data.Setting.Osr = c.rule;
        EXPECT_EQ(EasterDate(c.year), c.date) << c.rule << ' ' << c.year;
    }
    // Years far outside the table still give a date.
    EXPECT_TRUE(DatumGueltig(EasterDateByRule(0, 1)));
    EXPECT_TRUE(DatumGueltig(EasterDateByRule(70000, 0)));
}

TEST_F(EasterAndNewYear, EasterTableFollowsTheRule)
{
    Data.Setting.Osr = 1;
    // `IsEaster` reads this table, not the rule, so it answers for rule 1 only after this refill.
    FillEasterTable();
    EXPECT_EQ(EasterTable[2024], (TDatum{2024, 5, 5}));
    EXPECT_TRUE(IsEaster(TDatum{2024, 5, 5}));
    EXPECT_FALSE(IsEaster(TDatum{2024, 3, 31}));
    // 2100 is the last year the table holds.
    EXPECT_TRUE(IsEaster(TDatum{2100, 5, 2}));

    Data.Setting.Osr = 0;
    FillEasterTable();
    EXPECT_TRUE(IsEaster(TDatum{2024, 3, 31}));
    EXPECT_FALSE(IsEaster(TDatum{2101, 4, 10})); // Easter 2101, beyond the table
    // 1999 is below the table, so even a real Easter Sunday there is not found.
    EXPECT_FALSE(IsEaster(TDatum{1999, 4, 4}));
}

// The reference dates are computed from new moons and solar terms.
TEST_F(EasterAndNewYear, ChineseNewYearTableAgreesWithTheAstronomicalDates)
{
    const auto rows = ReadReferenceTable("chinese_new_year.csv");
    ASSERT_EQ(rows.size(), 101u);
    for (const QByteArrayList& row : rows) {
        const int year = row[0].toInt();
        const TDatum date = ReferenceDate(row[1]);
        EXPECT_EQ(CNYDate(year), date) << year;
        EXPECT_TRUE(IsChineseNewYear(date)) << year;
        // The day after New Year is rejected, so only a single day matches, not a span.
        EXPECT_FALSE(IsChineseNewYear(DatumAusTag(TagAusDatum(date) + 1))) << year;
    }
    // Years outside 2000 through 2100 give a default-constructed date rather than a guess.
    EXPECT_EQ(CNYDate(1999), TDatum{});
    EXPECT_EQ(CNYDate(2101), TDatum{});
    EXPECT_FALSE(IsChineseNewYear(TDatum{2101, 1, 29}));
}

} // namespace
