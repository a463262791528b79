// Check codes of switching entries, and where an entry ends in the week graph.

#include "rules/sz_rules.h"
#include "sz_test_entries.h"

#include <algorithm>

using namespace sztest;

namespace {

// A 06:00 point whose kind is then replaced, for kinds whose check looks only at the days.
TSchaltzeit OtherKind(uint8_t ty, uint8_t zu, uint8_t we)
{
    TSchaltzeit e = Point(Z(6, 0), zu, we);
    e.Ty = ty;
    return e;
}

// One check row: device flag word A, the program's entries in order, and the code each entry must
// get.
struct CheckCase {
    const char* name;
    uint32_t flagsA;
    std::vector<TSchaltzeit> entries;
    std::vector<uint8_t> codes;
};

// Code 0 means correct. Codes from 128 up are errors and set SZFehler, while code 5 is a hint that
// leaves SZFehler clear. When one entry has two faults, the rows show which code it keeps; a pair
// conflict found later can replace an earlier code, as in "overlap found later replaces an earlier
// error".
const CheckCase kCheckCases[] = {
    // Points and unknown kinds: only the days are checked.
    {"correct point", 0, {Point(Z(6, 0), 1, Mon)}, {0}},
    {"point without a day", 0, {Point(Z(6, 0), 1, 0)}, {128}},
    {"unknown kind and state", 0, {OtherKind(7, 200, Mon), OtherKind(7, 0, 0)}, {0, 128}},

    // Pulses.
    {"pulse over midnight", 0, {Pulse(Z(23, 59, 30), Mon, Z(0, 0, 40))}, {130}},
    {"pulse ending at midnight", 0, {Pulse(Z(23, 59, 20), Mon, Z(0, 0, 40))}, {0}},
    {"pulse without duration", 0, {Pulse(Z(10, 0), Mon, Z(0, 0))}, {129}},
    {"missing duration wins over midnight", 0, {Pulse(Z(24, 0, 1), Mon, Z(0, 0))}, {129}},
    {"pulses overlapping on a shared day", 0,
     {Pulse(Z(10, 0, 0), Mon | Tue, Z(0, 1)), Pulse(Z(10, 0, 30), Tue, Z(0, 0, 10))}, {134, 134}},
    {"later pulse runs into the earlier one", 0,
     {Pulse(Z(10, 0, 30), Tue, Z(0, 0, 10)), Pulse(Z(10, 0, 0), Tue, Z(0, 1))}, {134, 134}},
    {"pulses touching", 0, {Pulse(Z(10, 0), Mon, Z(0, 1)), Pulse(Z(10, 1), Mon, Z(0, 0, 10))}, {0, 0}},
    {"overlapping pulses on different days", 0,
     {Pulse(Z(10, 0), Mon, Z(0, 1)), Pulse(Z(10, 0, 30), Tue, Z(0, 0, 10))}, {0, 0}},
    {"own error replaces the overlap", 0, {Pulse(Z(10, 0), Mon, Z(0, 0)), Pulse(Z(10, 0), Mon, Z(0, 0, 5))},
     {129, 134}},

    // Cycles.
    {"correct cycle", 0, {Cycle(Z(8, 0), Mon, Z(17, 0), Mon)}, {0}},
    {"cycle without end day", 0, {Cycle(Z(8, 0), Mon, Z(17, 0), 0)}, {133}},
    {"cycle without pause and end day", 0, {Cycle(Z(8, 0), Mon, Z(17, 0), 0, Z(0, 1), Z(0, 0))}, {132}},
    {"cycle without pulse, pause and end day", 0, {Cycle(Z(8, 0), Mon, Z(17, 0), 0, Z(0, 0), Z(0, 0))}, {131}},
    {"overlapping cycles", 0, {Cycle(Z(8, 0), Mon, Z(17, 0), Mon), Cycle(Z(12, 0), Mon, Z(13, 0), Mon)}, {134, 134}},
    {"cycles starting together", 0, {Cycle(Z(8, 0), Mon, Z(9, 0), Mon), Cycle(Z(8, 0), Mon, Z(9, 0), Mon)},
     {134, 134}},
    {"cycles one after another", 0, {Cycle(Z(8, 0), Mon, Z(12, 0), Mon), Cycle(Z(13, 0), Mon, Z(14, 0), Mon)},
     {0, 0}},
    {"cycle across the end of the week", 0, {Cycle(Z(20, 0), Sun, Z(6, 0), Mon), Cycle(Z(2, 0), Mon, Z(3, 0), Mon)},
     {134, 134}},
    {"endless cycle alone", 0, {Cycle(Z(8, 0), Mon, Z(9, 0), 1)}, {0}},
    {"endless cycle beside another", 0, {Cycle(Z(8, 0), Mon, Z(9, 0), 1), Cycle(Z(20, 0), Fri, Z(21, 0), Fri)},
     {134, 134}},
    {"two equal endless cycles", 0, {Cycle(Z(8, 0), Mon, Z(9, 0), 1), Cycle(Z(8, 0), Mon, Z(9, 0), 1)}, {134, 134}},
    {"cycle without days overlaps nothing", 0,
     {Cycle(Z(0, 0), Mon, Z(0, 0), Tue), Cycle(Z(12, 0), 0, Z(13, 0), Mon)}, {0, 128}},
    {"overlap found later replaces an earlier error", 0,
     {Cycle(Z(12, 0), Mon, Z(13, 0), Mon, Z(0, 1), Z(0, 0)), Cycle(Z(8, 0), Mon, Z(17, 0), Mon)}, {134, 134}},
    {"own error after the overlap", 0,
     {Cycle(Z(8, 0), Mon, Z(17, 0), Mon, Z(0, 0)), Cycle(Z(12, 0), Mon, Z(13, 0), Mon)}, {131, 134}},

    // Periods.
    {"period on several days", 0, {Period(3, Z(8, 0), Mon | Tue, Z(17, 0), 0)}, {0}},
    {"period on several days ending at its start", 0, {Period(3, Z(8, 0), Mon | Tue, Z(8, 0, 30), 0)}, {135}},
    {"one-day period ending at its start, device counts it an error", 0x2,
     {Period(3, Z(8, 0), Mon, Z(8, 0), Mon)}, {135}},
    {"the same on another such device", 0x8000000, {Period(3, Z(8, 0), Mon, Z(8, 0), Mon)}, {135}},
    {"the same on a device that takes it as a week", 0x1, {Period(3, Z(8, 0), Mon, Z(8, 0), Mon)}, {0}},
    {"one-day period ending a day later at the same time", 0x2, {Period(3, Z(8, 0), Mon, Z(8, 0), Tue)}, {0}},
    {"one-day period without second day", 0, {Period(3, Z(8, 0), Mon, Z(17, 0), 0)}, {128}},
    {"period without day", 0, {Period(3, Z(8, 0), 0, Z(17, 0), Tue)}, {128}},

    // Night break (off period) over on periods.
    {"night break over on periods", 0,
     {Period(2, Z(22, 0), Mon, Z(6, 0), Tue), Period(3, Z(1, 0), Tue, Z(5, 0), Tue),
      Period(3, Z(20, 0), Mon, Z(21, 0), Mon), Period(3, Z(6, 0), Tue, Z(7, 0), Tue),
      Period(3, Z(22, 0), Mon, Z(23, 0), Mon)},
     {0, 5, 0, 0, 5}},
    {"night break across the end of the week", 0,
     {Period(3, Z(2, 0), Mon, Z(4, 0), Mon), Period(2, Z(22, 0), Sun, Z(6, 0), Mon)}, {5, 0}},
    {"night break on several days", 0,
     {Period(2, Z(22, 0), Mon | Wed, Z(6, 0), 0), Period(3, Z(3, 0), Thu, Z(4, 0), Thu)}, {0, 5}},
    {"a hint does not cover an error", 0,
     {Period(3, Z(1, 0), Tue, Z(5, 0), 0), Period(2, Z(22, 0), Mon, Z(6, 0), Tue)}, {128, 0}},
    {"an error replaces a hint", 0,
     {Period(2, Z(22, 0), Mon, Z(6, 0), Tue), Period(3, Z(1, 0), Tue, Z(5, 0), 0)}, {0, 128}},
};

// Every code starts as 77 and SZFehler as 255, so an entry the check skipped, or a flag it failed
// to clear, shows up. SZFehler must be 255 exactly when some code is 128 or more, and 0 otherwise.
TEST_F(SZRulesTest, CheckSZEntriesGivesEachEntryItsCode)
{
    for (const auto& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        DeviceInfo.FlagsA = c.flagsA;
        TP p;
        p.SZ = c.entries;
        for (auto& e : p.SZ)
            e.Code = 77; // stale codes from an earlier check
        p.SZFehler = 255;
        // This overload works on a TP object directly, without going through the project's
        // channels.
        CheckSZEntries(p);
        std::vector<uint8_t> codes;
        for (const auto& e : p.SZ)
            codes.push_back(e.Code);
        EXPECT_EQ(codes, c.codes);
        const bool error = std::any_of(c.codes.begin(), c.codes.end(), [](uint8_t code) { return code >= 128; });
        EXPECT_EQ(p.SZFehler, error ? 255 : 0);
    }
}

// Checking clears the start seconds of points, cycles and periods, but a pulse keeps its seconds.
// The cycle end En and the period end Fe keep theirs too.
TEST_F(SZRulesTest, CheckSZEntriesDropsSecondsExceptOfPulses)
{
    auto& p = Data.K[1].P[3];
    p.SZ = {Point(Z(6, 0, 30), 1, Mon), Pulse(Z(6, 0, 30), Mon, Z(0, 0, 5)), Cycle(Z(8, 0, 15), Mon, Z(9, 0, 15), Mon),
            Period(3, Z(8, 0, 45), Mon, Z(17, 0, 10), Mon)};
    // The channel-and-program overload edits Data.K[1].P[3] in place, so the reference p sees the
    // changes.
    CheckSZEntries(1, 3);
    EXPECT_EQ(p.SZ[0].Ze, Z(6, 0, 0));
    EXPECT_EQ(p.SZ[1].Ze, Z(6, 0, 30));
    EXPECT_EQ(p.SZ[2].Ze, Z(8, 0, 0));
    EXPECT_EQ(p.SZ[2].En, Z(9, 0, 15)); // only the switching time
    EXPECT_EQ(p.SZ[3].Ze, Z(8, 0, 0));
    EXPECT_EQ(p.SZ[3].Fe, Z(17, 0, 10));
}

// One end row: an entry, the expected end as a minute of the day, and the day mask on which that
// end falls.
struct EndCase {
    const char* name;
    TSchaltzeit entry;
    int32_t minutes;
    uint8_t mask;
};

// Worked values: a pulse at 10:30 lasting 5 min 30 s ends at 10*60+30+5 = 635, with the seconds
// dropped. A cycle ending at 17:15 gives 1035 on its end day. A 06:00 end gives 360 and 17:00
// gives 1020. A period on several days keeps its start days when it ends later the same day. When
// it ends the next day, each day moves one on and Sun wraps to Mon. Points and unknown kinds give
// 0 and mask 0.
const EndCase kEndCases[] = {
    {"pulse: start plus whole minutes of the duration", Pulse(Z(10, 30), Tue, Z(0, 5, 30)), 635, Tue},
    {"cycle: its end", Cycle(Z(8, 0), Mon, Z(17, 15), Thu), 1035, Thu},
    {"one-day period: its second point", Period(3, Z(22, 0), Mon, Z(6, 0), Tue), 360, Tue},
    {"period on several days ending the same day", Period(3, Z(8, 0), Mon | Wed, Z(17, 0), Fri), 1020, Mon | Wed},
    {"period on several days ending the next day", Period(3, Z(22, 0), Mon | Sun, Z(6, 0), 0), 360, Tue | Mon},
    {"point", Point(Z(6, 0), 1, Mon), 0, 0},
    {"unknown kind", OtherKind(9, 1, Mon), 0, 0},
};

TEST_F(SZRulesTest, SZEntryEndForTheWeekGraph)
{
    for (const auto& c : kEndCases) {
        SCOPED_TRACE(c.name);
        // Preset to -1 and 0xAA, so the test sees that SZEntryEnd writes both outputs, even for
        // kinds that have no end.
        int32_t minutes = -1;
        uint8_t mask = 0xAA;
        SZEntryEnd(c.entry, minutes, mask);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(mask, c.mask);
    }
}

} // namespace
