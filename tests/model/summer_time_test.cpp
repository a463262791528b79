#include "time/calendar.h"
#include "time/summer_time.h"
#include "time_rule_tables.h"

#include <map>

namespace {

constexpr uint32_t Group2 = 0x40000;
constexpr uint32_t Group3 = 0x80000;
constexpr uint32_t Group4 = 0x100000;
constexpr uint32_t Group5 = 0x200000;

class SummerTime : public TimeRulesTest {
protected:
    // Chooses rule r on a device whose group offers it.
    void UseRule(int rule)
    {
        for (uint32_t flags : {0u, Group2, Group3, Group4, Group5}) {
            DeviceInfo.FlagsC = flags;
            for (int p = 0; p < SoWiListenLaenge; ++p)
                if (SoWiRuleOfIndex(p) == rule) {
                    SetSoWiRule(Data.Setting.SoWi, p);
                    return;
                }
        }
        FAIL() << "no group offers rule " << rule;
    }
    static TDatumZeit At(TDatum d, int hour, int minute = 0) { return TDatumZeit{d, TZeit{hour, minute, 0}}; }
    static TDatumZeit HourBefore(const TDatumZeit& dz) { return SekundenZuDatumZeit(SekundenSeit2000(dz) - 3600); }
};

TEST_F(SummerTime, GroupsAndListPositions)
{
    struct Case {
        uint32_t flagsC;
        int group;
        int max;
    };
    const Case cases[] = {
        {0, 1, 8}, {Group2 | Group3, 2, 8}, {Group3 | Group5, 3, 6}, {Group4, 4, 5}, {Group5, 5, 9}, {0x20000, 1, 8},
    };
    for (const Case& c : cases) {
        DeviceInfo.FlagsC = c.flagsC;
        EXPECT_EQ(SoWiGroup(), c.group) << c.flagsC;
        EXPECT_EQ(SoWiListMax(), c.max) << c.flagsC;
    }

    DeviceInfo.FlagsC = Group3;
    EXPECT_EQ(SoWiRuleOfIndex(5), 7);
    EXPECT_EQ(SoWiCodeOfIndex(6), 8);
    EXPECT_EQ(SoWiIndexOfCode(7), 5);
    DeviceInfo.FlagsC = Group4;
    EXPECT_EQ(SoWiIndexOfCode(5), 0); // not in the list
    EXPECT_EQ(SoWiIndexOfCode(250), 0);
    DeviceInfo.FlagsC = 0;
    EXPECT_EQ(SoWiRuleOfIndex(9), 11);
    EXPECT_EQ(SoWiCodeOfIndex(9), 0);
    DeviceInfo.FlagsC = Group2;
    EXPECT_EQ(SoWiRuleOfIndex(6), 10);
    EXPECT_EQ(SoWiRuleOfIndex(9), 0);
    // Positions from a file or an image are checked.
    EXPECT_EQ(SoWiRuleOfIndex(-1), 0);
    EXPECT_EQ(SoWiRuleOfIndex(10), 0);
    EXPECT_EQ(SoWiCodeOfIndex(1000), 0);
}

TEST_F(SummerTime, SetRuleFillsFromTheTable)
{
    DeviceInfo.FlagsC = Group2;
    TSoWiRegel r;
    r.SWEr = 5;
    r.SSEr = 7;
    SetSoWiRule(r, 6); // New Zealand
    const TSoWiRegel expected{6, 0, {2017, 9, 5}, {2, 0, 0}, 6, 0, {2017, 4, 1}, {2, 0, 0}, 6};
    EXPECT_EQ(r, expected);

    DeviceInfo.FlagsC = 0;
    SetSoWiRule(r, 1);
    EXPECT_EQ(r, (TSoWiRegel{1, 0, {2017, 3, 5}, {2, 0, 0}, 6, 0, {2017, 10, 5}, {2, 0, 0}, 6}));
}

TEST_F(SummerTime, CheckRestoresFixedRulesOnly)
{
    DeviceInfo.FlagsC = 0;
    SetSoWiRule(Data.Setting.SoWi, 1);
    Data.Setting.SoWi.SSt.Stunde = 3;
    EXPECT_EQ(CheckSoWiRule(), 3002);
    EXPECT_EQ(Data.Setting.SoWi.SSt.Stunde, 2);
    EXPECT_EQ(CheckSoWiRule(), 0);

    // The end hour and end weekday are not compared.
    Data.Setting.SoWi.SSSt.Stunde = 5;
    EXPECT_EQ(CheckSoWiRule(), 0);

    for (int rule : {0, 7, 8, 9, 14}) {
        UseRule(rule);
        Data.Setting.SoWi.SSt.Stunde = 9;
        Data.Setting.SoWi.SWo = 3;
        Data.Setting.SoWi.SWS.Monat = 11;
        EXPECT_EQ(CheckSoWiRule(), 0) << rule;
        EXPECT_EQ(Data.Setting.SoWi.SSt.Stunde, 9) << rule;
    }
}

// The change days and hours of real zones, from the system's tz database.
TEST_F(SummerTime, ChangesAgreeWithTheTimeZoneDatabase)
{
    const auto rows = ReadReferenceTable("dst_changes.csv");
    ASSERT_GT(rows.size(), 600u);
    std::map<int, int> years;
    for (const QByteArrayList& row : rows) {
        const int rule = row[1].toInt();
        const int year = row[2].toInt();
        SCOPED_TRACE(row.join(',').toStdString());
        UseRule(rule);
        const TSoWiRegel r = EvalSoWiYear(year);
        EXPECT_EQ(r.SRe, rule);
        EXPECT_EQ(r.SWS, ReferenceDate(row[3]));
        EXPECT_EQ(r.SSt.Stunde, row[4].left(2).toInt());
        // Europe, New Zealand and Australia change back at the rule's hour in
        // standard time; the USA, Canada and Iran at the rule's hour on the
        // summer-time clock, one hour later in standard time.
        const bool endOnSummerClock = rule == 4 || rule == 5 || rule == 6;
        EXPECT_EQ(r.SSW, ReferenceDate(row[endOnSummerClock ? 7 : 5]));
        EXPECT_EQ(r.SSSt.Stunde, row[endOnSummerClock ? 8 : 6].left(2).toInt());

        const TDatumZeit begin = At(r.SWS, r.SSt.Stunde);
        const TDatumZeit end = At(r.SSW, r.SSSt.Stunde);
        EXPECT_FALSE(IsSommerzeit(HourBefore(begin)));
        EXPECT_TRUE(IsSommerzeit(begin));
        EXPECT_TRUE(IsSommerzeit(HourBefore(end)));
        EXPECT_FALSE(IsSommerzeit(end));
        ++years[rule];
    }
    EXPECT_EQ(years[1], 92); // 2008..2099 for every rule still in force
    EXPECT_EQ(years[11], 92);
}

TEST_F(SummerTime, KnownYears)
{
    UseRule(1); // Europe 2021: 28 March 02:00 to 31 October 02:00
    EXPECT_FALSE(IsSommerzeit(At({2021, 3, 28}, 1, 59)));
    EXPECT_TRUE(IsSommerzeit(At({2021, 3, 28}, 2)));
    EXPECT_TRUE(IsSommerzeit(At({2021, 10, 31}, 1, 59)));
    EXPECT_FALSE(IsSommerzeit(At({2021, 10, 31}, 2)));
    EXPECT_TRUE(IsSommerzeit(At({2099, 7, 1}, 12)));
    EXPECT_FALSE(IsSommerzeit(At({2099, 12, 31}, 23, 59)));

    UseRule(10); // New Zealand
    EXPECT_TRUE(IsSommerzeit(At({2025, 1, 15}, 12)));
    EXPECT_FALSE(IsSommerzeit(At({2025, 6, 15}, 12)));
    EXPECT_TRUE(IsSommerzeit(At({2025, 12, 31}, 23)));

    UseRule(6); // Iran: one day earlier in years divisible by 4
    const TSoWiRegel iran = EvalSoWiYear(2024);
    EXPECT_EQ(iran.SWS, (TDatum{2024, 3, 21}));
    EXPECT_EQ(iran.SSW, (TDatum{2024, 9, 21}));
    EXPECT_EQ(EvalSoWiYear(2025).SWS, (TDatum{2025, 3, 22}));

    UseRule(8); // fixed date: the week columns are days of the month
    const TSoWiRegel fixed = EvalSoWiYear(2030);
    EXPECT_EQ(fixed.SWS, (TDatum{2030, 4, 1}));
    EXPECT_EQ(fixed.SSW, (TDatum{2030, 10, 1}));

    UseRule(0);
    EXPECT_FALSE(IsSommerzeit(At({2025, 7, 1}, 12)));
}

TEST_F(SummerTime, OwnRuleAndFreeRule)
{
    UseRule(14);
    TSoWiRegel& p = Data.Setting.SoWi;
    p.SWS = TDatum{2017, 4, 2}; // second Saturday of April
    p.SWo = 5;
    p.SSt = TZeit{3, 0, 0};
    p.SSEr = 1; // fixed day: 15 October
    p.SSW = TDatum{2017, 10, 15};
    p.SSSt = TZeit{4, 0, 0};
    p.SSWo = 0;
    TSoWiRegel r = EvalSoWiYear(2025);
    EXPECT_EQ(r.SRe, 14);
    EXPECT_EQ(r.SWS, (TDatum{2025, 4, 12}));
    EXPECT_EQ(r.SSt.Stunde, 3);
    EXPECT_EQ(r.SSW, (TDatum{2025, 10, 15}));
    EXPECT_EQ(r.SSSt.Stunde, 4);
    EXPECT_TRUE(IsSommerzeit(At({2025, 10, 15}, 3)));
    EXPECT_FALSE(IsSommerzeit(At({2025, 10, 15}, 4)));

    // A fixed 29 February is the month's last day in a common year, as the
    // fill of the own table takes it.
    p.SWEr = 1;
    p.SWS = TDatum{2016, 2, 29};
    EXPECT_EQ(EvalSoWiYear(2025).SWS, (TDatum{2025, 2, 28}));
    EXPECT_EQ(EvalSoWiYear(2024).SWS, (TDatum{2024, 2, 29}));

    // The free rule uses the begin hour and weekday for both changes.
    UseRule(7);
    p.SSWo = 0;
    p.SSSt = TZeit{4, 0, 0};
    r = EvalSoWiYear(2025);
    EXPECT_EQ(r.SSW, (TDatum{2025, 10, 26}));
    EXPECT_EQ(r.SSSt.Stunde, 2);
    EXPECT_EQ(r.SSWo, 6);
}

TEST_F(SummerTime, OwnTable)
{
    UseRule(9);
    TSoWiTab& tab = Data.Setting.SoWiTab;
    EXPECT_FALSE(SoWiActive());
    tab.Zeilen[2030] = TSoWiZeile{0, 1, {2016, 3, 20}, 3, {2016, 10, 9}, 1};
    EXPECT_FALSE(SoWiActive()); // no name
    tab.Na = "OWN";
    EXPECT_TRUE(SoWiActive());

    const TSoWiRegel r = EvalSoWiYear(2030);
    EXPECT_EQ(r.SRe, 9);
    EXPECT_EQ(r.SWS, (TDatum{2030, 3, 20}));
    EXPECT_EQ(r.SSt.Stunde, 3);
    EXPECT_EQ(r.SSW, (TDatum{2030, 10, 9}));
    EXPECT_EQ(r.SSSt.Stunde, 1);
    EXPECT_TRUE(IsSommerzeit(At({2030, 7, 1}, 12)));
    // A year whose row is not active, and years outside the table, have no
    // summer time.
    for (int year : {2029, 2031, 2007, 2100}) {
        EXPECT_EQ(EvalSoWiYear(year).SRe, 0) << year;
        EXPECT_FALSE(IsSommerzeit(At({uint16_t(year), 7, 1}, 12))) << year;
    }
}

TEST_F(SummerTime, DamagedRuleFieldsAreHarmless)
{
    UseRule(14);
    TSoWiRegel& p = Data.Setting.SoWi;
    p.SWS = TDatum{2017, 13, 0};
    p.SWo = 200;
    p.SSW = TDatum{2017, 0, 99};
    p.SSWo = -5;
    const TSoWiRegel r = EvalSoWiYear(2025);
    EXPECT_GE(r.SWS.Tag, 1);
    EXPECT_LE(r.SWS.Tag, 31);
    (void)IsSommerzeit(At({2025, 7, 1}, 12));

    p.SRe = 1234; // a position no list has: no summer time
    EXPECT_EQ(EvalSoWiYear(2025).SRe, 0);
    EXPECT_FALSE(IsSommerzeit(At({2025, 7, 1}, 12)));

    UseRule(6);
    p.SWS.Tag = 0;
    p.SSW.Tag = 1;
    const TSoWiRegel iran = EvalSoWiYear(2024);
    EXPECT_EQ(iran.SWS.Tag, 0);
    EXPECT_EQ(iran.SSW.Tag, 1);
}

// Israel's table follows the rule in force since 2013; the tz database
// confirms it for every year it covers.
TEST_F(SummerTime, IsraelTable)
{
    const auto rows = ReadReferenceTable("israel_dst.csv");
    ASSERT_EQ(rows.size(), 87u);
    for (const QByteArrayList& row : rows) {
        const int year = row[0].toInt();
        const TDatum begin = ReferenceDate(row[1]);
        const TDatum end = ReferenceDate(row[2]);
        const TIsraelSoWiZeile& z = IsraelSoWiTable[year];
        EXPECT_EQ((TDatum{uint16_t(year), z.BeginnMonat, z.BeginnTag}), begin) << year;
        EXPECT_EQ((TDatum{uint16_t(year), z.EndeMonat, z.EndeTag}), end) << year;
    }
    // Before 2013 Israel changed on other days; the table keeps the rule.
    const TIsraelSoWiZeile& y2008 = IsraelSoWiTable[2008];
    EXPECT_EQ((std::array{y2008.BeginnMonat, y2008.BeginnTag, y2008.EndeMonat, y2008.EndeTag}),
              (std::array<uint8_t, 4>{3, 28, 10, 26}));
}

} // namespace
