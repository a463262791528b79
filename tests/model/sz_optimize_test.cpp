// Tidying a program before it is counted and written to the device: order,
// entries without a time, merged switching entries, duplicate date entries.

#include "rules/sz_rules.h"
#include "sz_test_entries.h"
#include "test_entries.h"

using namespace sztest;

namespace {

// A switching-entry row: the program's entries before OptimizeProgram and the exact list expected
// after it.
struct SZCase {
    const char* name;
    std::vector<TSchaltzeit> in;
    std::vector<TSchaltzeit> out;
};

// Hour 24 drops an entry. Sorting goes by kind, then time, then the higher state first. Entries
// that match on the compared fields merge by ORing their days. Pulse durations are compared in
// seconds and period ends in minutes. A merged short overnight period, or a period on several
// days, loses its second day.
const SZCase kSZCases[] = {
    {"entries without a time are dropped",
     {Point(Z(24, 0), 1, Mon), Point(Z(6, 0), 1, Mon), Pulse(Z(24, 15), Tue, Z(0, 1))},
     {Point(Z(6, 0), 1, Mon)}},
    {"by kind, then time, then the higher state",
     {Point(Z(7, 0), 0, Mon), Pulse(Z(5, 0), Mon, Z(0, 1)), Point(Z(6, 0), 0, Mon), Period(3, Z(1, 0), Mon, Z(2, 0), Mon),
      Point(Z(6, 0), 1, Tue)},
     {Point(Z(6, 0), 1, Tue), Point(Z(6, 0), 0, Mon), Point(Z(7, 0), 0, Mon), Pulse(Z(5, 0), Mon, Z(0, 1)),
      Period(3, Z(1, 0), Mon, Z(2, 0), Mon)}},
    {"tariff states: the higher first",
     {Point(Z(6, 0), 4, Mon), Point(Z(6, 0), 9, Mon), Point(Z(6, 0), 1, Mon)},
     {Point(Z(6, 0), 9, Mon), Point(Z(6, 0), 4, Mon), Point(Z(6, 0), 1, Mon)}},
    {"cycles by their first start in the week; equal cycles stay apart",
     {Cycle(Z(1, 0), Tue, Z(2, 0), Tue), Cycle(Z(23, 0), Mon | Wed, Z(23, 30), Mon | Wed),
      Cycle(Z(1, 0), Tue, Z(2, 0), Tue)},
     {Cycle(Z(23, 0), Mon | Wed, Z(23, 30), Mon | Wed), Cycle(Z(1, 0), Tue, Z(2, 0), Tue),
      Cycle(Z(1, 0), Tue, Z(2, 0), Tue)}},
    {"equal points merge even when apart",
     {Point(Z(6, 0), 1, Mon), Point(Z(7, 0), 1, Mon), Point(Z(6, 0), 1, Fri)},
     {Point(Z(6, 0), 1, Mon | Fri), Point(Z(7, 0), 1, Mon)}},
    {"points a few seconds apart stay apart",
     {Point(Z(6, 0, 30), 1, Tue), Point(Z(6, 0, 0), 1, Mon)},
     {Point(Z(6, 0, 0), 1, Mon), Point(Z(6, 0, 30), 1, Tue)}},
    {"pulses merge only with the same duration in seconds",
     {Pulse(Z(10, 0), Mon, Z(0, 1)), Pulse(Z(10, 0), Wed, Z(0, 1, 30)), Pulse(Z(10, 0), Tue, Z(0, 1)),
      Pulse(Z(10, 0), Sat, Z(1, 1))},
     {Pulse(Z(10, 0), Mon | Tue, Z(0, 1)), Pulse(Z(10, 0), Wed, Z(0, 1, 30)), Pulse(Z(10, 0), Sat, Z(1, 1))}},
    {"overnight periods shorter than a day merge and lose the second day",
     {Period(3, Z(22, 0), Mon, Z(6, 0), Tue), Period(3, Z(22, 0), Tue, Z(6, 0), Wed)},
     {Period(3, Z(22, 0), Mon | Tue, Z(6, 0), 0)}},
    {"a period ending two days later stays apart",
     {Period(3, Z(22, 0), Mon, Z(6, 0), Tue), Period(3, Z(22, 0), Tue, Z(6, 0), Thu)},
     {Period(3, Z(22, 0), Mon, Z(6, 0), Tue), Period(3, Z(22, 0), Tue, Z(6, 0), Thu)}},
    {"equal long periods merge and keep their second day",
     {Period(3, Z(8, 0), Mon, Z(17, 0), Wed), Period(3, Z(8, 0), Mon, Z(17, 0), Wed)},
     {Period(3, Z(8, 0), Mon, Z(17, 0), Wed)}},
    {"a period on several days loses its second day",
     {Period(2, Z(22, 0), Mon | Tue, Z(6, 0), Sun)},
     {Period(2, Z(22, 0), Mon | Tue, Z(6, 0), 0)}},
    {"period ends are compared in minutes",
     {Period(3, Z(8, 0), Mon, Z(17, 0, 0), 0), Period(3, Z(8, 0), Tue, Z(17, 0, 40), 0)},
     {Period(3, Z(8, 0), Mon | Tue, Z(17, 0, 0), 0)}},
    {"a merged period takes further short ones",
     {Period(2, Z(23, 0), Mon, Z(1, 0), Tue), Period(2, Z(23, 0), Wed, Z(1, 0), Thu),
      Period(2, Z(23, 0), Fri, Z(23, 30), Fri), Period(2, Z(23, 0), Sat, Z(1, 0), Sun)},
     {Period(2, Z(23, 0), Mon | Wed | Sat, Z(1, 0), 0), Period(2, Z(23, 0), Fri, Z(23, 30), Fri)}},
};

// A fresh TP for each row, so no entry from an earlier row is carried over.
TEST_F(SZRulesTest, OptimizeProgramOrdersAndMergesSwitchingEntries)
{
    for (const auto& c : kSZCases) {
        SCOPED_TRACE(c.name);
        TP p;
        p.SZ = c.in;
        OptimizeProgram(p);
        ExpectEntries(p.SZ, c.out);
    }
}

// A fixed range turned into kind 2, with Dw as its repetition.
TDatumsBereich Series(TDatum sd, TZeit st, TDatum ed, TZeit et, int dw)
{
    TDatumsBereich e = FixedRange(sd, st, ed, et);
    e.Ty = 2;
    e.Dw = dw;
    return e;
}

// Kind 100. The start and end month and day are stored with year 2016 in Sd2016 and Ed2016.
TDatumsBereich EveryYear(int month, int day, TZeit st, int endMonth, int endDay, TZeit et)
{
    TDatumsBereich e;
    e.Ty = 100;
    e.Sd2016 = TDatum{2016, uint16_t(month), uint16_t(day)};
    e.St = st;
    e.Ed2016 = TDatum{2016, uint16_t(endMonth), uint16_t(endDay)};
    e.Et = et;
    return e;
}

// Kind 1, with its start and end given by the offsets So and Eo.
TDatumsBereich Easter(uint8_t so, TZeit st, uint8_t eo, TZeit et)
{
    TDatumsBereich e;
    e.Ty = 1;
    e.So = so;
    e.St = st;
    e.Eo = eo;
    e.Et = et;
    return e;
}

// Kind 4, with its start and end given by Sc and Ec.
TDatumsBereich NewYear(uint8_t sc, TZeit st, uint8_t ec, TZeit et)
{
    TDatumsBereich e;
    e.Ty = 4;
    e.Sc = sc;
    e.St = st;
    e.Ec = ec;
    e.Et = et;
    return e;
}

// Kind 3, built from Wt, Ww and Wm, a start time, Dd and an end time that defaults to 00:00.
TDatumsBereich Rule(int wt, int ww, int wm, TZeit st, int dd, TZeit et = Z(0, 0))
{
    TDatumsBereich e;
    e.Ty = 3;
    e.Wt = wt;
    e.Ww = ww;
    e.Wm = wm;
    e.St = st;
    e.Dd = dd;
    e.Et = et;
    return e;
}

// Only the kind and the start time are set.
TDatumsBereich Unknown(uint8_t ty, TZeit st)
{
    TDatumsBereich e;
    e.Ty = ty;
    e.St = st;
    return e;
}

// Narrows plain ints to the uint16_t fields of TDatum.
constexpr TDatum D(int y, int m, int d)
{
    return TDatum{uint16_t(y), uint16_t(m), uint16_t(d)};
}

// A date-entry row: the entries before OptimizeProgram and the exact list expected after it.
struct DBCase {
    const char* name;
    std::vector<TDatumsBereich> in;
    std::vector<TDatumsBereich> out;
};

// Kinds end up in this order: series, fixed range, every-year, weekday rule, Easter, New Year, and
// unknown kinds last. Start times are compared by the hour only, so of two entries that otherwise
// match to the hour, the one that sorts first stays and the other is dropped. An entry with
// another end hour, end offset or repetition stays.
const DBCase kDBCases[] = {
    {"kinds in their fixed order",
     {NewYear(20, Z(0, 0), 21, Z(0, 0)), Easter(81, Z(0, 0), 82, Z(0, 0)), Rule(1, 1, 0, Z(0, 0), 1),
      EveryYear(1, 1, Z(0, 0), 1, 2, Z(0, 0)), Unknown(7, Z(0, 0)), FixedRange(D(2025, 1, 1), Z(0, 0), D(2025, 1, 2), Z(0, 0)),
      Series(D(2025, 1, 1), Z(0, 0), D(2025, 1, 2), Z(0, 0), 2)},
     {Series(D(2025, 1, 1), Z(0, 0), D(2025, 1, 2), Z(0, 0), 2), FixedRange(D(2025, 1, 1), Z(0, 0), D(2025, 1, 2), Z(0, 0)),
      EveryYear(1, 1, Z(0, 0), 1, 2, Z(0, 0)), Rule(1, 1, 0, Z(0, 0), 1), Easter(81, Z(0, 0), 82, Z(0, 0)),
      NewYear(20, Z(0, 0), 21, Z(0, 0)), Unknown(7, Z(0, 0))}},
    {"fixed ranges by begin date and time",
     {FixedRange(D(2025, 3, 1), Z(10, 0), D(2025, 3, 2), Z(0, 0)), FixedRange(D(2025, 3, 1), Z(8, 0), D(2025, 3, 2), Z(0, 0)),
      FixedRange(D(2025, 2, 28), Z(23, 0), D(2025, 3, 2), Z(0, 0))},
     {FixedRange(D(2025, 2, 28), Z(23, 0), D(2025, 3, 2), Z(0, 0)), FixedRange(D(2025, 3, 1), Z(8, 0), D(2025, 3, 2), Z(0, 0)),
      FixedRange(D(2025, 3, 1), Z(10, 0), D(2025, 3, 2), Z(0, 0))}},
    {"fixed ranges differing only in minutes are one",
     {FixedRange(D(2025, 5, 1), Z(8, 30), D(2025, 5, 2), Z(12, 0)), FixedRange(D(2025, 5, 1), Z(8, 0), D(2025, 5, 2), Z(12, 15))},
     {FixedRange(D(2025, 5, 1), Z(8, 0), D(2025, 5, 2), Z(12, 15))}},
    {"fixed ranges with another end hour stay",
     {FixedRange(D(2025, 5, 1), Z(8, 0), D(2025, 5, 2), Z(13, 0)), FixedRange(D(2025, 5, 1), Z(8, 0), D(2025, 5, 2), Z(12, 0))},
     {FixedRange(D(2025, 5, 1), Z(8, 0), D(2025, 5, 2), Z(13, 0)), FixedRange(D(2025, 5, 1), Z(8, 0), D(2025, 5, 2), Z(12, 0))}},
    {"every-year entries by date, then start hour",
     {EveryYear(12, 20, Z(8, 0), 1, 10, Z(0, 0)), EveryYear(3, 1, Z(10, 0), 3, 2, Z(0, 0)),
      EveryYear(3, 1, Z(6, 0), 3, 2, Z(0, 0)), EveryYear(3, 1, Z(6, 45), 3, 2, Z(0, 0))},
     {EveryYear(3, 1, Z(6, 0), 3, 2, Z(0, 0)), EveryYear(3, 1, Z(10, 0), 3, 2, Z(0, 0)),
      EveryYear(12, 20, Z(8, 0), 1, 10, Z(0, 0))}},
    {"Easter entries by offset, then hour; duplicates dropped",
     {Easter(90, Z(8, 0), 91, Z(0, 0)), Easter(81, Z(10, 0), 82, Z(0, 0)), Easter(81, Z(6, 0), 82, Z(0, 0)),
      Easter(90, Z(8, 15), 91, Z(0, 30))},
     {Easter(81, Z(6, 0), 82, Z(0, 0)), Easter(81, Z(10, 0), 82, Z(0, 0)), Easter(90, Z(8, 0), 91, Z(0, 0))}},
    {"New Year entries with another end stay",
     {NewYear(25, Z(0, 0), 27, Z(0, 0)), NewYear(20, Z(0, 0), 21, Z(0, 0)), NewYear(25, Z(0, 0), 28, Z(0, 0))},
     {NewYear(20, Z(0, 0), 21, Z(0, 0)), NewYear(25, Z(0, 0), 27, Z(0, 0)), NewYear(25, Z(0, 0), 28, Z(0, 0))}},
    {"weekday rules by week, then month; their end time is not compared",
     {Rule(5, 1, 0, Z(8, 0), 2, Z(10, 0)), Rule(1, 2, 6, Z(8, 0), 2), Rule(1, 3, 3, Z(8, 0), 2),
      Rule(5, 1, 0, Z(8, 20), 2, Z(11, 0)), Rule(5, 1, 0, Z(8, 0), 3)},
     {Rule(1, 3, 3, Z(8, 0), 2), Rule(1, 2, 6, Z(8, 0), 2), Rule(5, 1, 0, Z(8, 0), 2, Z(10, 0)),
      Rule(5, 1, 0, Z(8, 0), 3)}},
    {"series with another repetition stay",
     {Series(D(2025, 1, 1), Z(8, 45), D(2025, 1, 1), Z(9, 0), 2), Series(D(2025, 1, 1), Z(8, 0), D(2025, 1, 1), Z(9, 0), 2),
      Series(D(2025, 1, 1), Z(8, 0), D(2025, 1, 1), Z(9, 0), 3)},
     {Series(D(2025, 1, 1), Z(8, 0), D(2025, 1, 1), Z(9, 0), 2),
      Series(D(2025, 1, 1), Z(8, 0), D(2025, 1, 1), Z(9, 0), 3)}},
    {"unknown kinds keep their order and are never dropped",
     {Unknown(7, Z(9, 0)), Unknown(5, Z(1, 0)), Unknown(7, Z(9, 0))},
     {Unknown(7, Z(9, 0)), Unknown(5, Z(1, 0)), Unknown(7, Z(9, 0))}},
};

// A fresh TP for each row; only the date list is filled.
TEST_F(SZRulesTest, OptimizeProgramOrdersDateEntriesAndDropsDuplicates)
{
    for (const auto& c : kDBCases) {
        SCOPED_TRACE(c.name);
        TP p;
        p.DB = c.in;
        OptimizeProgram(p);
        ExpectEntries(p.DB, c.out);
    }
}

// OptimizeAll tidies every program of channels 1 to Kanaele, program 16 included, and leaves
// channel 3 unsorted while Kanaele is 2.
TEST_F(SZRulesTest, OptimizeAllCoversTheDeviceChannelsOnly)
{
    const std::vector<TSchaltzeit> unsorted{Point(Z(7, 0), 1, Mon), Point(Z(6, 0), 1, Mon), Point(Z(7, 0), 1, Tue)};
    const std::vector<TSchaltzeit> tidy{Point(Z(6, 0), 1, Mon), Point(Z(7, 0), 1, Mon | Tue)};
    DeviceInfo.Kanaele = 2;
    Data.K[1].P[0].SZ = unsorted;
    Data.K[2].P[16].SZ = unsorted;
    Data.K[3].P[0].SZ = unsorted;
    OptimizeAll(Data);
    ExpectEntries(Data.K[1].P[0].SZ, tidy);
    ExpectEntries(Data.K[2].P[16].SZ, tidy);
    ExpectEntries(Data.K[3].P[0].SZ, unsorted);

    // With Kanaele out of range, the pass still reaches channel 100, the highest channel the
    // project accepts.
    DeviceInfo.Kanaele = 255; // damaged record: every channel of the project, no further
    Data.K[100].P[5].SZ = unsorted;
    OptimizeAll(Data);
    ExpectEntries(Data.K[100].P[5].SZ, tidy);
}

} // namespace
