// Date entries: which kinds a device takes, adding without duplicates, and
// the check code of one entry.

#include "rules/db_rules.h"
#include "project_check_fixture.h"

#include <climits>
#include <string>

using namespace checktest;

namespace {

// One row of the kind table: the two flag words written into DeviceInfo, the entry kind tried, and
// whether TryAddDBEntry must accept it. CaseName turns name into the gtest parameter name.
struct KindCase {
    const char* name;
    uint32_t flagsA;
    uint32_t flagsB;
    uint8_t kind;
    bool accepted;
};

// A kind is accepted when the device has the bit its row names for it. Refused rows set many other
// bits (0xFFFEFFFF, 0x1E5, 0x400 with extras) to show those do not stand in for it. Kinds 5 and
// 255 are refused even with every bit of both words set.
const KindCase kKindCases[] = {
    {"series with the series/rule flag", 0x10000, 0, 2, true},
    {"weekday rule with the series/rule flag", 0x10000, 0, 3, true},
    {"series without it, even with special programs", 0, 0x1E5, 2, false},
    {"weekday rule without it", 0xFFFEFFFF, 0x1E5, 3, false},
    {"fixed range with special date entries (0x1)", 0, 0x1, 0, true},
    {"every year with special date entries (0x80)", 0, 0x80, 100, true},
    {"Easter with special date entries (0x100)", 0, 0x100, 1, true},
    {"fixed range on a weekly-only device", 0x10000, 0x400 | 0x2 | 0x10, 0, false},
    {"Easter on a weekly-only device", 0, 0x400, 1, false},
    {"Chinese New Year with 0x20", 0, 0x20, 4, true},
    {"Chinese New Year with other special-program bits", 0, 0x1C5, 4, false},
    {"unknown kind 5", 0xFFFFFFFF, 0xFFFFFFFF, 5, false},
    {"unknown kind 255", 0xFFFFFFFF, 0xFFFFFFFF, 255, false},
};

// Adds the row parameter to ProjectCheckTest, so each row works on that fixture's DeviceInfo and
// Data.
class DBKindTest : public ProjectCheckTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DBKindTest, TryAddTakesOnlyTheKindsTheDeviceOffers)
{
    const KindCase& c = GetParam();
    DeviceInfo.FlagsA = c.flagsA;
    DeviceInfo.FlagsB = c.flagsB;
    // Every row uses the same dates, a day apart at 8:00, so only the kind and the flags differ
    // between rows.
    TDatumsBereich e = Range(c.kind, D(2025, 5, 1), Z(8), D(2025, 5, 2), Z(8));

    // Checking the list size as well proves that a refusal adds nothing and an acceptance adds
    // exactly one entry to channel 3, program 2.
    EXPECT_EQ(TryAddDBEntry(e, 3, 2), c.accepted);
    EXPECT_EQ(Data.K[3].P[2].DB.size(), c.accepted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DBKindTest, ::testing::ValuesIn(kKindCases),
    [](const auto& row) { return CaseName(row.param.name); });

TEST_F(ProjectCheckTest, TryAddRefusesSignallingTargetsAndPlacesOutsideTheProject)
{
    // 0x1E5 includes 0x1, which the kind table shows is enough for a fixed range, so only the
    // signalling rule can refuse these entries.
    DeviceInfo.FlagsB = 0x1E5;
    DeviceInfo.FlagsC = 0x1000000; // channels can be signalling targets
    Data.Setting.Sk[1] = 2; // channel 1 signals to channel 2
    const TDatumsBereich e = Range(0, D(2025, 5, 1), Z(8), D(2025, 5, 2), Z(8));

    // Channel 2 is a target, so the entry is refused and its list stays empty; channel 1 is the
    // source and takes the same entry.
    EXPECT_FALSE(TryAddDBEntry(e, 2, 1));
    EXPECT_TRUE(Data.K[2].P[1].DB.empty());
    EXPECT_TRUE(TryAddDBEntry(e, 1, 1));
    EXPECT_TRUE(TryAddDBEntry(e, 1, 1)); // taken, but joins the equal entry
    EXPECT_EQ(Data.K[1].P[1].DB.size(), 1u);

    // Both calls refuse channel 0, channels past 100, negative numbers, programs 17 and -1, and
    // the int extremes. AddDBEntryUnique reports the refusal as -1 where it would otherwise return
    // an index.
    for (const auto& [k, p] : {std::pair{0, 1}, {101, 1}, {-5, 1}, {1, 17}, {1, -1}, {INT_MAX, INT_MIN}}) {
        EXPECT_FALSE(TryAddDBEntry(e, k, p)) << k << "/" << p;
        EXPECT_EQ(AddDBEntryUnique(e, k, p), -1) << k << "/" << p;
    }
}

TEST_F(ProjectCheckTest, AddDBEntryAppendsADefaultEntryToTheCurrentProgram)
{
    // AddDBEntry reads channel and program from the globals AktKanal and AktProgramm rather than
    // from arguments, so they are set first.
    AktKanal = 4;
    AktProgramm = 3;
    AddDBEntry(2);
    AddDBEntry(2); // no duplicate check here
    const auto& db = Data.K[4].P[3].DB;
    ASSERT_EQ(db.size(), 2u);
    // Only the kind is passed; the dates come from the test clock, so the second entry shows the
    // defaults a new entry gets.
    EXPECT_EQ(db[1].Ty, 2);
    EXPECT_EQ(db[1].Sd, D(2025, 6, 15)); // the test clock's today
    EXPECT_EQ(db[1].Ed, D(2025, 6, 16));

    // Channel 0 and program 17 are out of range: neither call adds an entry, and the list of
    // channel 4, program 3 keeps its two.
    AktKanal = 0; // no channel chosen
    AddDBEntry(0);
    AktKanal = 4;
    AktProgramm = 17;
    AddDBEntry(0);
    EXPECT_EQ(db.size(), 2u);
}

// Equality of date entries: a base entry of each kind and one changed field.
TDatumsBereich Base(uint8_t kind)
{
    // Each field that some kind compares gets its own value here, so an EqualCase can change one
    // field and tell from the returned index whether that kind looks at it.
    TDatumsBereich e = Range(kind, D(2025, 5, 1), Z(8), D(2025, 5, 3), Z(17), 7);
    e.Sd2016 = D(2016, 5, 1);
    e.Ed2016 = D(2016, 5, 3);
    e.So = 81;
    e.Eo = 83;
    e.Sc = 20;
    e.Ec = 22;
    e.Dd = 4;
    e.Wt = 2;
    e.Ww = 3;
    e.Wm = 6;
    return e;
}

// change edits a copy of Base(kind); equal says whether AddDBEntryUnique must then match the
// existing entry instead of appending.
struct EqualCase {
    const char* name;
    uint8_t kind;
    void (*change)(TDatumsBereich&);
    bool equal;
};

// The rows show which fields each kind compares. Fixed ranges compare dates and hours, not minutes
// or the repetition. Yearly entries compare day and month of the 2016 dates, not the year. Easter
// and Chinese New Year compare their own offsets plus hours. Series also compare the repetition.
// The weekday rule compares weekday, week, month, duration and start hour, not the end time. A
// different Ty or an unknown kind never matches.
const EqualCase kEqualCases[] = {
    {"fixed: minutes of the start", 0, [](TDatumsBereich& e) { e.St.Minute = 30; }, true},
    {"fixed: hour of the start", 0, [](TDatumsBereich& e) { e.St.Stunde = 9; }, false},
    {"fixed: hour of the end", 0, [](TDatumsBereich& e) { e.Et.Stunde = 18; }, false},
    {"fixed: end date", 0, [](TDatumsBereich& e) { e.Ed.Tag = 4; }, false},
    {"fixed: year of the start", 0, [](TDatumsBereich& e) { e.Sd.Jahr = 2026; }, false},
    {"fixed: repetition is not its field", 0, [](TDatumsBereich& e) { e.Dw = 3; }, true},
    {"every year: day of the start", 100, [](TDatumsBereich& e) { e.Sd2016.Tag = 2; }, false},
    {"every year: month of the end", 100, [](TDatumsBereich& e) { e.Ed2016.Monat = 6; }, false},
    {"every year: the year is not compared", 100, [](TDatumsBereich& e) { e.Sd2016.Jahr = 2017; }, true},
    {"every year: the plain dates are not its fields", 100, [](TDatumsBereich& e) { e.Sd.Tag = 9; }, true},
    {"Easter: start offset", 1, [](TDatumsBereich& e) { e.So = 80; }, false},
    {"Easter: end hour", 1, [](TDatumsBereich& e) { e.Et.Stunde = 1; }, false},
    {"Easter: seconds of the end", 1, [](TDatumsBereich& e) { e.Et.Sekunde = 59; }, true},
    {"Chinese New Year: end offset", 4, [](TDatumsBereich& e) { e.Ec = 23; }, false},
    {"Chinese New Year: Easter offsets are not its fields", 4, [](TDatumsBereich& e) { e.So = 1; }, true},
    {"series: repetition", 2, [](TDatumsBereich& e) { e.Dw = 8; }, false},
    {"series: start date", 2, [](TDatumsBereich& e) { e.Sd.Monat = 4; }, false},
    {"series: minutes of the end", 2, [](TDatumsBereich& e) { e.Et.Minute = 59; }, true},
    {"weekday rule: weekday", 3, [](TDatumsBereich& e) { e.Ww = 4; }, false},
    {"weekday rule: week", 3, [](TDatumsBereich& e) { e.Wt = 5; }, false},
    {"weekday rule: month", 3, [](TDatumsBereich& e) { e.Wm = 0; }, false},
    {"weekday rule: duration", 3, [](TDatumsBereich& e) { e.Dd = 5; }, false},
    {"weekday rule: start hour", 3, [](TDatumsBereich& e) { e.St.Stunde = 7; }, false},
    {"weekday rule: the end time is not its field", 3, [](TDatumsBereich& e) { e.Et.Stunde = 3; }, true},
    {"another kind", 0, [](TDatumsBereich& e) { e.Ty = 2; }, false},
    {"unknown kinds are never equal", 9, [](TDatumsBereich&) {}, false},
};

class DBEqualTest : public ProjectCheckTest, public ::testing::WithParamInterface<EqualCase> {};

TEST_P(DBEqualTest, AddUniqueFindsOnlyEqualEntries)
{
    const EqualCase& c = GetParam();
    // An entry of another kind goes first, so the search must step past a non-matching entry and
    // find the match at index 1.
    const TDatumsBereich other = Base(c.kind == 0 ? 1 : 0); // stands in front, never equal
    const TDatumsBereich first = Base(c.kind);
    TDatumsBereich second = first;
    c.change(second);

    // The result is the index of the matched or appended entry: 0 and 1 for the first two, then 1
    // again on a match or 2 for a new entry.
    EXPECT_EQ(AddDBEntryUnique(other, 2, 5), 0);
    EXPECT_EQ(AddDBEntryUnique(first, 2, 5), 1);
    EXPECT_EQ(AddDBEntryUnique(second, 2, 5), c.equal ? 1 : 2);
    EXPECT_EQ(Data.K[2].P[5].DB.size(), c.equal ? 2u : 3u);
    EXPECT_EQ(Data.K[2].P[5].DB[1], first); // the existing entry is kept as it was
}

INSTANTIATE_TEST_SUITE_P(Kinds, DBEqualTest, ::testing::ValuesIn(kEqualCases),
    [](const auto& row) { return CaseName(row.param.name); });

// Check codes of single entries.
TDatumsBereich EveryYear(TDatum sd, TZeit st, TDatum ed, TZeit et)
{
    // The case's dates go into Sd2016/Ed2016, the fields the equality rows show kind 100 compares;
    // the plain dates are fixed to 1 and 2 January 2025.
    TDatumsBereich e = Range(100, D(2025, 1, 1), st, D(2025, 1, 2), et);
    e.Sd2016 = sd;
    e.Ed2016 = ed;
    return e;
}

TDatumsBereich Offsets(uint8_t kind, uint8_t start, TZeit st, uint8_t end, TZeit et)
{
    // Writes the offsets into both the Easter pair So/Eo and the Chinese New Year pair Sc/Ec, so
    // one helper builds entries of kind 1 and of kind 4.
    TDatumsBereich e = Range(kind, D(2025, 1, 1), st, D(2025, 1, 2), et);
    e.So = e.Sc = start;
    e.Eo = e.Ec = end;
    return e;
}

TDatumsBereich WeekdayRule(int32_t dd)
{
    // Start and end are the same moment and only the duration Dd varies; both rows expect code 0,
    // for zero and for -3.
    TDatumsBereich e = Range(3, D(2025, 1, 1), Z(8), D(2025, 1, 1), Z(8));
    e.Dd = dd;
    return e;
}

struct CodeCase {
    const char* name;
    TDatumsBereich entry;
    uint8_t code;
};

// 136 marks an entry without length: equal begin and end for fixed ranges and series, or an end
// within the begin's hour for yearly, Easter and Chinese New Year entries. 137 marks an end before
// the begin in fixed ranges and series, and impossible dates. 138 marks a series whose length
// reaches its repetition in days, or whose repetition is 0 or below. Example: 48 hours every 2
// days gives 2 × 24 = 48, so 138; 47 hours, or every 3 days, gives 0.
const CodeCase kCodeCases[] = {
    {"fixed range", Range(0, D(2025, 5, 1), Z(10), D(2025, 5, 8), Z(10)), 0},
    {"fixed range, begin equals end", Range(0, D(2025, 5, 1), Z(10), D(2025, 5, 1), Z(10)), 136},
    {"fixed range, half an hour", Range(0, D(2025, 5, 1), Z(10), D(2025, 5, 1), Z(10, 30)), 0},
    {"fixed range, end a minute early", Range(0, D(2025, 5, 1), Z(10), D(2025, 5, 1), Z(9, 59)), 137},
    {"fixed range, end a year early", Range(0, D(2025, 5, 1), Z(10), D(2024, 5, 1), Z(10)), 137},
    {"fixed range over the new year", Range(0, D(2025, 12, 31), Z(22), D(2026, 1, 1), Z(2)), 0},
    {"series, 48 hours every 2 days", Range(2, D(2025, 5, 1), Z(0), D(2025, 5, 3), Z(0), 2), 138},
    {"series, 47 hours every 2 days", Range(2, D(2025, 5, 1), Z(0), D(2025, 5, 2), Z(23), 2), 0},
    {"series, minutes below the next hour", Range(2, D(2025, 5, 1), Z(0), D(2025, 5, 2), Z(23, 59), 2), 0},
    {"series, 48 hours every 3 days", Range(2, D(2025, 5, 1), Z(0), D(2025, 5, 3), Z(0), 3), 0},
    {"series, begin equals end", Range(2, D(2025, 5, 1), Z(6), D(2025, 5, 1), Z(6), 2), 136},
    {"series, end before begin", Range(2, D(2025, 5, 2), Z(6), D(2025, 5, 1), Z(6), 2), 137},
    {"series without repetition", Range(2, D(2025, 5, 1), Z(6), D(2025, 5, 1), Z(7), 0), 138},
    {"series with a negative repetition", Range(2, D(2025, 5, 1), Z(6), D(2025, 5, 1), Z(7), -4), 138},
    {"series with the largest repetition", Range(2, D(2025, 5, 1), Z(6), D(2099, 5, 1), Z(7), INT32_MAX), 0},
    {"every year, same day and hour", EveryYear(D(2016, 12, 24), Z(8), D(2016, 12, 24), Z(8, 30)), 136},
    {"every year, same day, next hour", EveryYear(D(2016, 12, 24), Z(8), D(2016, 12, 24), Z(9)), 0},
    {"every year over the new year", EveryYear(D(2016, 12, 20), Z(0), D(2016, 1, 10), Z(0)), 0},
    {"every year on 29 February", EveryYear(D(2016, 2, 29), Z(0), D(2016, 3, 1), Z(0)), 0},
    {"Easter Sunday 08:00 to 08:30", Offsets(1, 81, Z(8), 81, Z(8, 30)), 136},
    {"Easter Sunday 08:00 to 09:00", Offsets(1, 81, Z(8), 81, Z(9)), 0},
    {"Easter, end offset before the start", Offsets(1, 85, Z(8), 80, Z(8)), 0},
    {"Chinese New Year, same day and hour", Offsets(4, 20, Z(0), 20, Z(0, 45)), 136},
    {"Chinese New Year, next day", Offsets(4, 20, Z(0), 21, Z(0)), 0},
    {"weekday rule without duration", WeekdayRule(0), 0},
    {"weekday rule with a negative duration", WeekdayRule(-3), 0},
    {"unknown kind", Range(7, D(2025, 5, 1), Z(10), D(2025, 5, 1), Z(10)), 0},
    // Dates that cannot exist (damaged file) are marked, never compared.
    {"fixed range from 30 February", Range(0, D(2025, 2, 30), Z(0), D(2025, 3, 5), Z(0)), 137},
    {"fixed range to month 13", Range(0, D(2025, 5, 1), Z(0), D(2025, 13, 5), Z(0)), 137},
    {"fixed range in year 0", Range(0, D(0, 0, 0), Z(0), D(0, 0, 0), Z(1)), 137},
    {"series to day 0", Range(2, D(2025, 5, 1), Z(0), D(2025, 5, 0), Z(0), 7), 137},
    {"series at the largest fields", Range(2, D(65535, 65535, 65535), Z(0), D(65535, 12, 31), Z(0)), 137},
    {"every year from 30 February", EveryYear(D(2016, 2, 30), Z(0), D(2016, 3, 1), Z(0)), 137},
    {"every year to month 0", EveryYear(D(2016, 2, 1), Z(0), D(2016, 0, 1), Z(0)), 137},
};

// No project fixture: DBEntryCode gets only the entry, so these rows set up no device or project
// state.
class DBCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(DBCodeTest, GivesTheCodeOfTheEntry)
{
    EXPECT_EQ(DBEntryCode(GetParam().entry), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Entries, DBCodeTest, ::testing::ValuesIn(kCodeCases),
    [](const auto& row) { return CaseName(row.param.name); });

} // namespace
