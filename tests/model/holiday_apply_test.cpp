/*
 * Checks how HolidayDateEntries turns one holiday into date-range entries over a span of years.
 * Holiday builds a named holiday of a given kind from NewHoliday's defaults. Each test sets the
 * start and end fields before it compares the entries' kind code, dates, 2016-based dates and
 * times. The weekday-rule tests also put the holiday into the global Feiertage list, so that
 * HolidayAtDate can be checked against each entry's start.
 */
#include "holidays/holiday_apply.h"
#include "holidays/holidays.h"
#include "project/project_defaults.h"
#include "test_environment.h"

namespace {

class HolidayApply : public PlexaTest {};

// Every other field keeps NewHoliday's defaults, so each test's expectations depend only on the
// fields it sets.
TFeiertag Holiday(int32_t kind)
{
    TFeiertag h = NewHoliday();
    h.Ty = kind;
    h.Na = QStringLiteral("H");
    return h;
}

TEST_F(HolidayApply, OneEntryPerKindWithItsFields)
{
    TFeiertag fest = Holiday(HolidayFixedYearly);
    fest.SM = 12;
    fest.ST = 24;
    fest.EM = 1;
    fest.ET = 2;
    fest.SS = TZeit{8, 0, 0};
    TFeiertag ostern = Holiday(HolidayEaster);
    ostern.SO = -2;
    ostern.EO = 1;
    TFeiertag cny = Holiday(HolidayChineseNewYear);
    cny.SO = -3;
    cny.EO = 2;
    TFeiertag einmal = Holiday(HolidayFixedOnce);
    einmal.SJ = 2030;
    einmal.SM = 5;
    einmal.ST = 1;
    einmal.EJ = 2030;
    einmal.EM = 5;
    einmal.ET = 3;

    const TDatumsBereich base = NewDBEntry();
    // Kinds other than the weekday rule must give exactly one entry whatever the year span. On a
    // wrong count the lambda still returns a value, so the checks that follow still run.
    auto only = [](const TFeiertag& h) {
        const std::vector<TDatumsBereich> v = HolidayDateEntries(h, 2025, 2030);
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? TDatumsBereich{} : v.front();
    };
    // A fixed yearly holiday is stored in 2016 in both Sd and Sd2016, so 24 December to 2 January
    // keeps only month and day; its kind code is 100.
    TDatumsBereich e = only(fest);
    EXPECT_EQ(e.Ty, 100);
    EXPECT_EQ(e.Sd, (TDatum{2016, 12, 24}));
    EXPECT_EQ(e.Sd2016, (TDatum{2016, 12, 24}));
    EXPECT_EQ(e.Ed, (TDatum{2016, 1, 2}));
    EXPECT_EQ(e.St, (TZeit{8, 0, 0}));
    EXPECT_EQ(e.Dd, base.Dd) << "the other fields keep the defaults";

    e = only(ostern);
    EXPECT_EQ(e.Ty, 1);
    EXPECT_EQ(e.So, 79);
    EXPECT_EQ(e.Eo, 82);

    e = only(cny);
    EXPECT_EQ(e.Ty, 4);
    EXPECT_EQ(e.Sc, 17);
    EXPECT_EQ(e.Ec, 22);

    // A one-off holiday keeps its real year in Sd and Ed, while the 2016 fields carry only its
    // month and day.
    e = only(einmal);
    EXPECT_EQ(e.Ty, 0);
    EXPECT_EQ(e.Sd, (TDatum{2030, 5, 1}));
    EXPECT_EQ(e.Ed, (TDatum{2030, 5, 3}));
    EXPECT_EQ(e.Sd2016, (TDatum{2016, 5, 1}));
    EXPECT_EQ(e.Ed2016, (TDatum{2016, 5, 3}));

    // Kind 7 is none of the handled kinds and gives no entry.
    EXPECT_TRUE(HolidayDateEntries(Holiday(7), 2025, 2030).empty());
}

TEST_F(HolidayApply, WeekdayRuleGivesOneEntryPerYearAgainstTheMatching)
{
    // The first Monday after 1 November, from 08:00 for a day and six hours.
    TFeiertag h = Holiday(HolidayWeekdayRule);
    h.SM = 11;
    h.ST = 1;
    h.SO = 0;
    h.SS = TZeit{8, 0, 0};
    h.EO = 1;
    h.ES = TZeit{6, 0, 0};
    // The span 2024 to 2026 counts both ends, so three entries are expected, one per year.
    const std::vector<TDatumsBereich> v = HolidayDateEntries(h, 2024, 2026);
    ASSERT_EQ(v.size(), 3u);
    for (size_t i = 0; i < v.size(); ++i) {
        const int year = 2024 + static_cast<int>(i);
        SCOPED_TRACE(year);
        EXPECT_EQ(v[i].Ty, 0);
        EXPECT_EQ(v[i].Sd, WeekdayRuleDate(h, year));
        EXPECT_EQ(v[i].Sd2016, (TDatum{2016, v[i].Sd.Monat, v[i].Sd.Tag}));
        EXPECT_EQ(v[i].St, (TZeit{8, 0, 0}));
        // Ends the next day at 14:00.
        EXPECT_EQ(v[i].Ed, (TDatum{static_cast<uint16_t>(year), 11, static_cast<uint16_t>(v[i].Sd.Tag + 1)}));
        EXPECT_EQ(v[i].Et, (TZeit{14, 0, 0}));
        // The holiday matching finds the holiday on the entry's start date.
        Feiertage.Liste = {h};
        // With h as the only list member, index 0 means the entry's start date is matched to h.
        EXPECT_EQ(HolidayAtDate(v[i].Sd, false), 0);
    }
    EXPECT_TRUE(HolidayDateEntries(h, 2026, 2025).empty()) << "an end before the start adds nothing";
}

TEST_F(HolidayApply, WeekdayRuleEntriesLieWithinTheYearsHandled)
{
    // code goes to SO and picks the weekday rule; days and hours go to EO and ES, the length added
    // to the start.
    struct Case {
        const char* name;
        int month, day, code, days, hours;
        int from, until;
        std::vector<TDatum> starts;
    };
    const Case cases[] = {
        // 2099's Monday after 30 December is 4 January 2100.
        {"Monday after 30 December", 12, 30, 0, 1, 0, 2098, 2099, {{2099, 1, 5}}},
        // Starts on 31 December 2099 and would end in 2100.
        {"two days from the last day of 2099", 12, 24, 3, 2, 0, 2099, 2099, {}},
        {"ends with the last hour of 2099", 12, 24, 3, 0, 23, 2099, 2099, {{2099, 12, 31}}},
        // 2008's Sunday before 3 January is 30 December 2007.
        {"Sunday before 3 January", 1, 3, -7, 1, 0, 2008, 2009, {{2008, 12, 28}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFeiertag h = Holiday(HolidayWeekdayRule);
        h.SM = static_cast<uint16_t>(c.month);
        h.ST = static_cast<uint16_t>(c.day);
        h.SO = c.code;
        h.EO = c.days;
        h.ES = TZeit{c.hours, 0, 0};
        std::vector<TDatum> starts;
        // An entry that would reach outside the handled years is left out rather than cut short:
        // the second case gives no entry at all.
        for (const TDatumsBereich& e : HolidayDateEntries(h, c.from, c.until)) {
            starts.push_back(e.Sd);
            EXPECT_GE(e.Ed.Jahr, ErstesJahr);
            EXPECT_LE(e.Ed.Jahr, LetztesJahr);
        }
        EXPECT_EQ(starts, c.starts);
    }
}

} // namespace
