// Adding switching entries: which kinds a channel takes, and how a new entry
// joins an equal one.

#include "devices/device_tables.h"
#include "rules/sz_rules.h"
#include "sz_test_entries.h"

#include <utility>

using namespace sztest;

namespace {

// One row of the kind test: the kind mask of channel 1, device flag word A, the entry kind Ty and
// state Zu, and whether both the query and the add should take the entry.
struct KindCase {
    const char* name;
    uint32_t kanalArt;
    uint32_t flagsA;
    uint8_t ty;
    uint8_t zu;
    bool accepted;
};

// Each kind appears on a channel that has it and on one that lacks it, the period states appear
// with and without the device flag, and kinds 4 and 255 stay refused even with every bit of the
// mask and flags set.
const KindCase kKindCases[] = {
    {"point off", 0x1, 0, 0, 0, true},
    {"point on", 0x1, 0, 0, 1, true},
    {"point with off-period state", 0x1, 0, 0, 2, false},
    {"point with on-period state", 0x1D, 0, 0, 3, false},
    {"point with period state, device allows it", 0x1, 0x400000, 0, 2, true},
    {"point on a channel without points, device allows period states", 0x0, 0x400000, 0, 3, true},
    {"point on a channel without points", 0x1C, 0, 0, 0, false},
    {"pulse", 0x4, 0, 1, 1, true},
    {"pulse on a channel without pulses", 0x1B, 0, 1, 1, false},
    {"cycle", 0x8, 0, 2, 1, true},
    {"cycle on a channel without cycles", 0x17, 0, 2, 1, false},
    {"period", 0x2, 0, 3, 3, true},
    {"period on a channel without periods", 0x1D, 0, 3, 3, false},
    {"unknown kind 4", 0xFFFFFFFF, 0xFFFFFFFF, 4, 0, false},
    {"unknown kind 255", 0xFFFFFFFF, 0xFFFFFFFF, 255, 0, false},
};

// For each row the whole project data is reset, so an entry kept from an earlier row can neither
// merge with nor be counted against this one. The query SZEntryAccepted and the add TryAddSZEntry
// must then give the same answer, and an accepted entry must be the only entry of channel 1,
// program 0, unchanged.
TEST_F(SZRulesTest, TryAddAcceptsOnlyTheKindsOfTheChannel)
{
    for (const auto& c : kKindCases) {
        SCOPED_TRACE(c.name);
        Data = TData{};
        DeviceInfo.KanalArt[1] = c.kanalArt;
        DeviceInfo.FlagsA = c.flagsA;
        // The same time, state and day serve every row; only Ty is overwritten, so a refusal comes
        // from the kind and mask and not from the entry's other fields.
        TSchaltzeit e = Point(Z(6, 0), c.zu, Mon);
        e.Ty = c.ty;
        EXPECT_EQ(SZEntryAccepted(e, 1), c.accepted) << "the question the table asks before an edit";
        EXPECT_EQ(TryAddSZEntry(e, 1, 0), c.accepted);
        const auto& sz = Data.K[1].P[0].SZ;
        // ASSERT rather than EXPECT, so sz[0] is never read from an empty list.
        ASSERT_EQ(sz.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(sz[0], e);
        }
    }
}

// Device type 34 from the device table. Once Setting.Sk[1] is 2, channel 2 refuses the point in
// both the query and the add and stays empty, while channel 1 still takes it.
TEST_F(SZRulesTest, SignallingTargetTakesNoEntries)
{
    // A device whose channels can be signalling targets (flag C bit 24),
    // two channels taking points, pulses and cycles.
    BuildDeviceInfo(34, DeviceInfo);
    // Guards the premise: without this flag on type 34, the checks below would pass or fail for
    // another reason.
    ASSERT_NE(DeviceInfo.FlagsC & FlagC::SignalTargets, 0u);
    Data.Setting.Sk[1] = 2;
    const TSchaltzeit e = Point(Z(6, 0), 1, Mon);
    EXPECT_FALSE(SZEntryAccepted(e, 2));
    EXPECT_FALSE(TryAddSZEntry(e, 2, 0));
    EXPECT_TRUE(Data.K[2].P[0].SZ.empty());
    EXPECT_TRUE(TryAddSZEntry(e, 1, 0));
    EXPECT_EQ(Data.K[1].P[0].SZ.size(), 1u);
}

// A program whose memory place keeps its two time ranges cannot hold a
// period; points go in, and every other program takes periods.
TEST_F(SZRulesTest, PeriodsStayOutOfProgramsThatKeepTimeRanges)
{
    // A device type from the table, a program number, and whether a period entry may go into that
    // program.
    struct Case {
        int device;
        int program;
        bool periodFits;
    };
    // Types 71 and 73 refuse periods in some programs but not in program 0, type 13 refuses them
    // in program 2 but not in 3, and type 43 takes them in program 1, so the answer depends on
    // both the device and the program.
    const Case cases[] = {{71, 1, false}, {71, 0, true}, {73, 1, false}, {73, 2, false}, {73, 0, true}, {13, 2, false},
        {13, 3, true}, {43, 1, true}};
    // A Monday period in state 3, built from a point: start 06:00, end 07:00 on the same day.
    TSchaltzeit period = Point(Z(6, 0), 3, Mon);
    period.Ty = SZKindPeriod;
    period.Fe = Z(7, 0);
    period.Fd = Mon;
    const TSchaltzeit point = Point(Z(6, 0), 1, Mon);
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.device) + " program " + std::to_string(c.program));
        BuildDeviceInfo(c.device, DeviceInfo);
        Data = TData{};
        EXPECT_EQ(SZEntryFitsProgram(period, c.program), c.periodFits);
        EXPECT_TRUE(SZEntryFitsProgram(point, c.program));
        // The kind mask is set after BuildDeviceInfo and SZEntryFitsProgram, so channel 1 takes
        // points and periods and only the program rule can refuse the add.
        DeviceInfo.KanalArt[1] = KindBits::Points | KindBits::Periods;
        EXPECT_EQ(TryAddSZEntry(period, 1, c.program), c.periodFits);
        EXPECT_EQ(Data.K[1].P[c.program].SZ.size(), c.periodFits ? 1u : 0u);
    }
}

// Channel 0, channels above 100, negative channels, and programs 17 or negative must be refused by
// every way of adding, and the project data must still equal a default one afterwards.
TEST_F(SZRulesTest, ChannelOrProgramOutsideTheProjectIsRefused)
{
    const TSchaltzeit e = Point(Z(6, 0), 1, Mon);
    const std::pair<int, int> outside[] = {{0, 0}, {101, 0}, {-1, 0}, {1, 17}, {1, -1}, {1000, 1000}};
    for (const auto& [k, p] : outside) {
        SCOPED_TRACE(std::to_string(k) + "/" + std::to_string(p));
        EXPECT_FALSE(TryAddSZEntry(e, k, p));
        // AddOrMergeSZEntry reports a refusal as -1 instead of an index.
        EXPECT_EQ(AddOrMergeSZEntry(e, k, p), -1);
        CheckSZEntries(k, p); // nothing to check, nothing touched
    }
    // AddSZEntry reads channel and program from AktKanal and AktProgramm, so those are set out of
    // range here. It must return nullptr.
    AktKanal = 0;
    AktProgramm = 0;
    EXPECT_EQ(AddSZEntry(0, 1), nullptr);
    AktKanal = 1;
    AktProgramm = 17;
    EXPECT_EQ(AddSZEntry(0, 1), nullptr);
    EXPECT_TRUE(Data == TData{});
}

// Program 16 is accepted, while program 17 was refused in the test above.
TEST_F(SZRulesTest, AddSZEntryAppendsADefaultEntryToTheCurrentProgram)
{
    AktKanal = 3;
    AktProgramm = 16;
    // The two arguments become Ty and Zu of an otherwise default entry. Adding the same entry
    // twice must give two list entries, because AddSZEntry only appends and never merges.
    AddSZEntry(3, 2);
    const TSchaltzeit* added = AddSZEntry(3, 2);
    const auto& sz = Data.K[3].P[16].SZ;
    ASSERT_EQ(sz.size(), 2u); // appended without merging
    // The returned pointer is the address of the new last element of the program's list.
    EXPECT_EQ(added, &sz[1]);
    TSchaltzeit expected;
    expected.Ty = 3;
    expected.Zu = 2;
    EXPECT_EQ(sz[0], expected);
    EXPECT_EQ(sz[1], expected);
}

// One merge row: the entry already in the program, the entry added, the expected index of the
// added entry (0 means merged into the existing entry, 1 means appended after it), and the
// existing entry's day mask afterwards.
struct MergeCase {
    const char* name;
    TSchaltzeit existing;
    TSchaltzeit added;
    int index; // where the added entry ends up
    uint8_t existingWeAfter;
};

// Periods: Mon 22:00 -> Tue 06:00 is shorter than a day; Tue 22:00 -> Thu
// 06:00 is not, and on several days its end would fall on the next day.
const MergeCase kMergeCases[] = {
    {"same pulse on another day", Pulse(Z(10, 0, 15), Mon, Z(0, 5, 30)), Pulse(Z(10, 0, 15), Tue, Z(0, 5, 30)), 0,
     Mon | Tue},
    {"pulse hours of duration are not compared", Pulse(Z(10, 0), Mon, Z(0, 5, 30)), Pulse(Z(10, 0), Tue, Z(1, 5, 30)),
     0, Mon | Tue},
    {"pulse of another duration", Pulse(Z(10, 0), Mon, Z(0, 5, 30)), Pulse(Z(10, 0), Tue, Z(0, 5, 31)), 1, Mon},
    {"point at another second", Point(Z(6, 0, 0), 1, Mon), Point(Z(6, 0, 1), 1, Tue), 1, Mon},
    {"point with another state", Point(Z(6, 0), 1, Mon), Point(Z(6, 0), 0, Tue), 1, Mon},
    {"equal cycles are never merged", Cycle(Z(8, 0), Mon, Z(9, 0), Mon), Cycle(Z(8, 0), Mon, Z(9, 0), Mon), 1, Mon},
    {"periods with another end hour", Period(3, Z(8, 0), Mon, Z(17, 0), 0), Period(3, Z(8, 0), Tue, Z(18, 0), 0), 1,
     Mon},
    {"period end seconds are not compared", Period(3, Z(8, 0), Mon, Z(17, 0, 0), 0),
     Period(3, Z(8, 0), Tue, Z(17, 0, 30), 0), 0, Mon | Tue},
    {"two overnight periods shorter than a day", Period(3, Z(22, 0), Mon, Z(6, 0), Tue),
     Period(3, Z(22, 0), Tue, Z(6, 0), Wed), 0, Mon | Tue},
    {"second point two days later is not moved", Period(3, Z(22, 0), Mon, Z(6, 0), Tue),
     Period(3, Z(22, 0), Tue, Z(6, 0), Thu), 1, Mon},
    {"existing period longer than a day is not moved", Period(3, Z(22, 0), Tue, Z(6, 0), Thu),
     Period(3, Z(22, 0), Mon, Z(6, 0), Tue), 1, Tue},
    {"same days and same second day", Period(3, Z(8, 0), Mon, Z(17, 0), Wed), Period(3, Z(8, 0), Mon, Z(17, 0), Wed),
     0, Mon},
    {"several days meet a long period", Period(3, Z(22, 0), Mon | Tue, Z(6, 0), 0),
     Period(3, Z(22, 0), Wed, Z(6, 0), Fri), 1, Mon | Tue},
    {"several days with an unused second day meet a short period", Period(3, Z(22, 0), Mon | Tue, Z(6, 0), Sun),
     Period(3, Z(22, 0), Wed, Z(6, 0), Thu), 0, Mon | Tue | Wed},
    {"period without second day meets a short one", Period(2, Z(22, 0), Mon, Z(6, 0), 0),
     Period(2, Z(22, 0), Wed, Z(6, 0), Thu), 0, Mon | Wed},
};

// An unrelated Sunday point stays at position 0, so the expected return is the row's index plus
// one: 1 when the entry merged, 2 when it was appended.
TEST_F(SZRulesTest, AddOrMergeJoinsOnlyEqualEntries)
{
    for (const auto& c : kMergeCases) {
        SCOPED_TRACE(c.name);
        Data = TData{};
        auto& sz = Data.K[1].P[2].SZ;
        sz.push_back(Point(Z(5, 0), 0, Sun)); // an unrelated entry first
        sz.push_back(c.existing);
        EXPECT_EQ(AddOrMergeSZEntry(c.added, 1, 2), c.index + 1);
        EXPECT_EQ(sz[1].We, c.existingWeAfter);
        // A merge only ORs the new days into We. The second day Fd must keep its old value, even
        // in rows where the merge removes it during optimizing.
        EXPECT_EQ(sz[1].Fd, c.existing.Fd); // the second day is left as it was
        // ASSERT, so sz[2] is read only when the list has grown to three.
        ASSERT_EQ(sz.size(), c.index == 0 ? 2u : 3u);
        if (c.index == 1) {
            EXPECT_EQ(sz[2], c.added);
        }
    }
}

// The second Monday pulse adds nothing, and the Tuesday copy folds its day into the same entry, so
// one entry with Mon | Tue remains.
TEST_F(SZRulesTest, TryAddMergesTheSamePulseOnTwoDays)
{
    const TSchaltzeit monday = Pulse(Z(7, 30), Mon, Z(0, 0, 20));
    TSchaltzeit tuesday = monday;
    tuesday.We = Tue;
    ASSERT_TRUE(TryAddSZEntry(monday, 1, 0));
    ASSERT_TRUE(TryAddSZEntry(monday, 1, 0));
    ASSERT_TRUE(TryAddSZEntry(tuesday, 1, 0));
    const auto& sz = Data.K[1].P[0].SZ;
    ASSERT_EQ(sz.size(), 1u);
    EXPECT_EQ(sz[0].We, Mon | Tue);
}

} // namespace
