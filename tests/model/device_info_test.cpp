/*
 * Tests the queries that combine the global device record DeviceInfo with the project globals
 * Data, Data2 and AktKanal. They cover channel numbering and validity, family lists and known
 * types, which programs take which entries, function lists, the fixed form of one program, astro
 * channels, signalling targets and channel usage. The fixture copies those four globals in SetUp
 * and writes them back in TearDown, clearing Data and Data2 in between. Each test therefore starts
 * from an empty project and hands back the previous state. Devices are chosen with UseDevice,
 * which fills DeviceInfo from the tables; tests may also change single DeviceInfo fields directly.
 */
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

class DeviceInfoTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        // The copies are taken before Data and Data2 are cleared, so TearDown can restore what was
        // there before the test.
        savedInfo_ = DeviceInfo;
        savedData_ = Data;
        savedData2_ = Data2;
        savedAktKanal_ = AktKanal;
        // Clearing gives each test empty channels and programs. AktKanal is saved but not reset,
        // so a test that depends on it sets it itself.
        Data = TData{};
        Data2 = TData{};
    }
    void TearDown() override
    {
        DeviceInfo = savedInfo_;
        Data = savedData_;
        Data2 = savedData2_;
        AktKanal = savedAktKanal_;
        PlexaTest::TearDown();
    }
    // Rebuilds DeviceInfo from the tables for the given type, replacing any fields a test set by
    // hand.
    static void UseDevice(int type) { BuildDeviceInfo(type, DeviceInfo); }
    // A switch entry with state Zu at hour:00; We is always 0x80, so two entries built here
    // compare equal when state and hour match.
    static TSchaltzeit Entry(uint8_t state, int hour)
    {
        TSchaltzeit e;
        e.Zu = state;
        e.Ze = TZeit{hour, 0, 0};
        e.We = 0x80;
        return e;
    }

private:
    TDeviceInfo savedInfo_;
    TData savedData_;
    TData savedData2_;
    uint8_t savedAktKanal_ = 0;
};

// Copies the span into a vector so gtest can compare and print the list whole.
std::vector<int> ListOf(std::span<const int> s)
{
    return {s.begin(), s.end()};
}

} // namespace

// Type 7: one main channel, a gap of three numbers, four extension channels.
TEST_F(DeviceInfoTest, ChannelNumberingAroundTheGap)
{
    UseDevice(7);
    ASSERT_EQ(DeviceInfo.Kanaele, 8);
    // Element n is the internal index of shown channel n, with element 0 unused: shown 1 stays 1,
    // and shown 2..5 skip the gap indexes 2..4 to become 5..8.
    const std::vector<int> shownToIndex{0, 1, 5, 6, 7, 8};
    for (const uint8_t erw : {0, 1}) {
        // Without Erw only channel 1 is valid and one channel is counted; with it, channels 5 to 8
        // join, making five.
        Data.Setting.Erw = erw;
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(KanalGueltig(k), k == 1 || (erw && k >= 5)) << "k " << k << " erw " << int(erw);
        EXPECT_EQ(KanalAnzahl(), erw ? 5 : 1);
        for (int n = 1; n <= 5; ++n) {
            // The mapping is checked in both directions and gives the same numbers whether Erw is
            // 0 or 1.
            EXPECT_EQ(KanalIndex(n), shownToIndex[static_cast<std::size_t>(n)]);
            EXPECT_EQ(KanalAnzeigeNr(shownToIndex[static_cast<std::size_t>(n)]), n);
        }
    }
    // Shown numbers are not checked: past the extension channels C is still added.
    EXPECT_EQ(KanalIndex(6), 9);
    // The same offset of 3 applies to any shown number above 1: 20 + 3 gives 23, although type 7
    // has only eight channels.
    EXPECT_EQ(KanalIndex(20), 23);
    // These numbers stay invalid with Erw left at 1 from the loop above.
    for (const int k : {-5, 0, 9, 100, 101, 1000})
        EXPECT_FALSE(KanalGueltig(k)) << k;
}

TEST_F(DeviceInfoTest, FamilyListsAndKnownDevices)
{
    // The first list is returned for tab 1 and for every tab number not listed below, negatives
    // and 0 included.
    const std::vector<int> kelvara{38, 39, 1, 2, 3, 4, 41, 42, 33, 7, 34, 8, 35, 9, 43, 37, 45, 53, 54, 56, 57};
    for (const int m : {-3, -1, 0, 1, 10, 99})
        EXPECT_EQ(ListOf(ManufactDevices(m)), kelvara) << m;
    EXPECT_EQ(ListOf(ManufactDevices(2)), (std::vector<int>{10, 11, 74, 75, 12, 13, 14, 63, 64}));
    EXPECT_EQ(ListOf(ManufactDevices(3)), (std::vector<int>{23, 24, 25, 51, 40, 58, 59}));
    EXPECT_EQ(ListOf(ManufactDevices(4)), (std::vector<int>{68, 69, 46, 47}));
    EXPECT_EQ(ListOf(ManufactDevices(5)), (std::vector<int>{72, 73}));
    EXPECT_EQ(ListOf(ManufactDevices(6)), (std::vector<int>{70, 71}));
    // Tabs 7 and 8 both list type 43 alone, and 43 also appears in the first list.
    EXPECT_EQ(ListOf(ManufactDevices(7)), (std::vector<int>{43}));
    EXPECT_EQ(ListOf(ManufactDevices(8)), (std::vector<int>{43}));
    EXPECT_EQ(ListOf(ManufactDevices(9)), (std::vector<int>{61}));

    // Only the tabs 4 to 7 are known; the other families' types are refused
    // however fully they are described.
    const std::set<int> known{68, 69, 46, 47, 72, 73, 70, 71, 43};
    // Every type from -2 to 80 is checked, so gaps in the type numbers and accessory numbers are
    // refused too.
    for (int type = -2; type <= 80; ++type)
        EXPECT_EQ(IsKnownDevice(type), known.count(type) == 1) << type;
    // The default type 68 is the first of tab 4's list and one of the known types.
    EXPECT_EQ(DefaultDeviceType(), 68);

    // Positions count from 1 within a family list, and 0 means the type is not in that list. 46 is
    // third in {68, 69, 46, 47}, 73 is second in {72, 73}, 70 is first in {70, 71}, and 72 is
    // absent from tab 4's list.
    EXPECT_EQ(DevicePosQLM(46), 3);
    EXPECT_EQ(DevicePosQLM(72), 0);
    EXPECT_EQ(DevicePosVNXL(73), 2);
    EXPECT_EQ(DevicePosVNXA(70), 1);
    EXPECT_EQ(DevicePosOSKNX(43), 1);
    EXPECT_EQ(DevicePosOSKNX(68), 0);
    // Each of these five position functions returns 0 for every one of the types in this list.
    for (const int type : {38, 10, 23, 61, 43}) {
        EXPECT_EQ(DevicePosKelvara(type), 0);
        EXPECT_EQ(DevicePosNocta(type), 0);
        EXPECT_EQ(DevicePosVordana(type), 0);
        EXPECT_EQ(DevicePosPWX(type), 0);
        EXPECT_EQ(DevicePosOEM(type), 0);
    }

    // Names come from the table, so an accessory (22) has one, the doubled blanks in 68's name are
    // kept, and type 77, which has no row, gives an empty string.
    EXPECT_EQ(GetDeviceName(43), QStringLiteral("QAB-N/4/600"));
    EXPECT_EQ(GetDeviceName(22), QStringLiteral("KVB 4"));
    EXPECT_EQ(GetDeviceName(68), QStringLiteral("QLM+ 1C - VIRTA  /  QLM DCF - VIRTA"));
    EXPECT_EQ(GetDeviceName(77), QString());
}

TEST_F(DeviceInfoTest, ProgramRules)
{
    // Bit p of a mask: program p.
    struct Case {
        uint32_t flagsB;
        uint8_t programme;
        uint32_t sz, db, ranges;
    };
    // Bits 0 to 16, one for each program number the queries accept.
    const uint32_t all = 0x1FFFF;
    // With 0x400 plus 0x1 or 0x4, only program 0 takes switch entries and programs 1..16 take date
    // entries; time ranges are 0x6 or 0x2. Under 0x20 with one program, no program takes switch
    // entries. The last two rows allow nothing at all.
    const Case cases[] = {
        {0x400, 16, all, 0, 0}, // weekly entries alone: every program
        {0x401, 16, 0x1, 0x1FFFE, 0x6},
        {0x404, 3, 0x1, 0x1FFFE, 0x2},
        {0x630, 16, 0x7FFF, 0x1FFFE, 0}, // 0..n-2
        {0x680, 3, 0x3, 0x1FFFE, 0},
        {0x440, 5, 0x3F, 0x1FFFE, 0},
        {0x710, 3, 0x3, 0x1FFFE, 0},
        {0x20, 1, 0, 0x1FFFE, 0}, // n - 2 below zero
        {0x2, 0, 0, 0, 0},
        {0x0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        DeviceInfo.FlagsB = c.flagsB;
        DeviceInfo.Programme = c.programme;
        for (int p = 0; p <= 16; ++p) {
            EXPECT_EQ(ProgrammSZGueltig(p), ((c.sz >> p) & 1) != 0) << std::hex << c.flagsB << " p " << std::dec << p;
            EXPECT_EQ(ProgrammDBGueltig(p), ((c.db >> p) & 1) != 0) << std::hex << c.flagsB << " p " << std::dec << p;
            EXPECT_EQ(ProgrammHatZeitbereiche(p), ((c.ranges >> p) & 1) != 0) << std::hex << c.flagsB << " p " << std::dec << p;
        }
        // Program numbers outside 0..16 are refused whatever the flags.
        for (const int p : {-1, 17, 1000}) {
            EXPECT_FALSE(ProgrammSZGueltig(p));
            EXPECT_FALSE(ProgrammDBGueltig(p));
            EXPECT_FALSE(ProgrammHatZeitbereiche(p));
        }
    }
}

TEST_F(DeviceInfoTest, FunctionListsOfTheDevice)
{
    struct Case {
        int type;
        std::vector<int> externValues, ferienValues;
    };
    const Case cases[] = {
        {7, {0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, {0, 1, 2}},
        {68, {0, 1, 4}, {0, 1, 2, 4, 5}},
        {2, {0, 1}, {0, 1, 2, 4, 5}},
        {13, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3}},
        {37, {}, {}},
        {43, {}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        UseDevice(c.type);
        // An empty list and a one-element list both report a maximum of 0, so only the value
        // checks below tell them apart.
        const int externMax = c.externValues.empty() ? 0 : static_cast<int>(c.externValues.size()) - 1;
        const int ferienMax = c.ferienValues.empty() ? 0 : static_cast<int>(c.ferienValues.size()) - 1;
        EXPECT_EQ(ExternListMax(), externMax) << c.type;
        EXPECT_EQ(FerienListMax(), ferienMax) << c.type;
        // Index -1 and every index past the list end read as 0.
        for (int i = -1; i <= 20; ++i) {
            const bool inExtern = i >= 0 && i < static_cast<int>(c.externValues.size());
            const bool inFerien = i >= 0 && i < static_cast<int>(c.ferienValues.size());
            EXPECT_EQ(ExternListValue(i), inExtern ? c.externValues[static_cast<std::size_t>(i)] : 0) << c.type << " " << i;
            EXPECT_EQ(FerienListValue(i), inFerien ? c.ferienValues[static_cast<std::size_t>(i)] : 0) << c.type << " " << i;
        }
    }
    // Two list bits at once match no list.
    DeviceInfo.FlagsC = 0x900 | 0x30;
    EXPECT_EQ(ExternListMax(), 0);
    EXPECT_EQ(FerienListMax(), 0);
}

TEST_F(DeviceInfoTest, PerfProgramGetsItsFixedForm)
{
    UseDevice(69); // two channels, flag B 0x80
    // The entries go on 6, off 7, on 8, on 9, off 10, off 11: three on-entries and three
    // off-entries.
    Data.K[1].P[1].SZ = {Entry(1, 6), Entry(0, 7), Entry(1, 8), Entry(1, 9), Entry(0, 10), Entry(0, 11)};
    Data.K[3].P[1].SZ = {Entry(1, 6)}; // beyond the device's channels
    // The result keeps the first two on-entries and the first two off-entries, interleaved as on,
    // off, on, off. Extra entries are dropped.
    NormalizePerfProgram();

    const auto& one = Data.K[1].P[1].SZ;
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], Entry(1, 6));
    EXPECT_EQ(one[1], Entry(0, 7));
    EXPECT_EQ(one[2], Entry(1, 8)); // the third on-entry (9:00) is dropped
    EXPECT_EQ(one[3], Entry(0, 10));

    // Channel 2 had no entries but belongs to the device, so it gets four default slots with no
    // time, We 0xFE and Zu alternating 1, 0, 1, 0.
    const auto& empty = Data.K[2].P[1].SZ;
    ASSERT_EQ(empty.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        TSchaltzeit expected;
        expected.Ze = KeineZeit;
        expected.We = 0xFE;
        expected.Zu = i % 2 == 0 ? 1 : 0;
        EXPECT_EQ(empty[i], expected) << i;
    }
    // Channel 3 lies beyond the device's two channels and is left as it was.
    EXPECT_EQ(Data.K[3].P[1].SZ.size(), 1u);

    // Three on-entries and no off-entry: the off slots keep their defaults.
    Data.K[1].P[1].SZ = {Entry(1, 6), Entry(1, 7), Entry(1, 8)};
    NormalizePerfProgram();
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], Entry(1, 6));
    EXPECT_EQ(one[2], Entry(1, 7));
    EXPECT_EQ(one[1].Ze, KeineZeit);
    EXPECT_EQ(one[3].Zu, 0);

    UseDevice(43); // no 0x80: nothing changes
    Data.K[1].P[1].SZ = {Entry(1, 6)};
    NormalizePerfProgram();
    EXPECT_EQ(Data.K[1].P[1].SZ.size(), 1u);
}

TEST_F(DeviceInfoTest, AstroChannelsAndChannelKinds)
{
    UseDevice(43); // eight channels with a selectable function
    // Kf = 1 marks channels 3 and 6. AstroKanalNr(n) gives the n-th marked channel of the device
    // and falls back to 1 when there is none (n = 3, n = 0). AstroKanalIndex is its inverse,
    // giving 0 for unmarked channels and for channels outside the device.
    Data.K[3].Kf = 1;
    Data.K[6].Kf = 1;
    Data.K[9].Kf = 1; // not a channel of the device
    EXPECT_EQ(AstroKanalNr(1), 3);
    EXPECT_EQ(AstroKanalNr(2), 6);
    EXPECT_EQ(AstroKanalNr(3), 1);
    EXPECT_EQ(AstroKanalNr(0), 1);
    EXPECT_EQ(AstroKanalIndex(6), 2);
    EXPECT_EQ(AstroKanalIndex(4), 0);
    EXPECT_EQ(AstroKanalIndex(9), 0);
    EXPECT_EQ(AstroKanalIndex(0), 0);
    EXPECT_EQ(AstroKanalIndex(500), 0);

    // For type 43 the table's kinds are 0x1D and 0x22: the marked channels 3 and 6 get the second,
    // the other channels up to 8 the first, and entries beyond the device's channels are cleared.
    UpdateChannelKinds();
    for (int k = 1; k <= 100; ++k) {
        const uint32_t expected = k > 8 ? 0u : (k == 3 || k == 6) ? 0x22u : 0x1Du;
        EXPECT_EQ(DeviceInfo.KanalArt[k], expected) << k;
    }

    UseDevice(71); // every valid channel is an astro channel; no function to choose
    // With every channel an astro channel, the n-th astro channel is channel n.
    EXPECT_EQ(AstroKanalNr(2), 2);
    EXPECT_EQ(AstroKanalIndex(2), 2);
    // Kf makes no difference for this type: channel 1 gets 0x22, its table kind, and channel 3,
    // past the two channels, stays 0.
    Data.K[1].Kf = 1;
    UpdateChannelKinds();
    EXPECT_EQ(DeviceInfo.KanalArt[1], 0x22u);
    EXPECT_EQ(DeviceInfo.KanalArt[3], 0u);
}

TEST_F(DeviceInfoTest, SignalTargets)
{
    UseDevice(7);
    // Sk[k] names the channel that channel k signals to; a target counts only while its source
    // channel is valid.
    Data.Setting.Sk[1] = 5;
    Data.Setting.Sk[6] = 1; // channel 6 is not valid while the extension is off
    EXPECT_TRUE(KanalIstSignalZiel(5));
    EXPECT_FALSE(KanalIstSignalZiel(1));
    EXPECT_FALSE(KanalIstSignalZiel(0)); // 0 means "no target"
    EXPECT_FALSE(KanalIstSignalZiel(101));
    EXPECT_FALSE(KanalIstSignalZiel(-1));
    Data.Setting.Erw = 1;
    EXPECT_TRUE(KanalIstSignalZiel(1));

    UseDevice(68); // no signalling targets
    EXPECT_FALSE(KanalIstSignalZiel(5));
}

TEST_F(DeviceInfoTest, ChannelUsageQueries)
{
    UseDevice(68); // three special programs
    Data.K[1].P[1].SZ.resize(1);
    Data.K[1].P[3].DB.resize(2);
    Data.K[1].P[4].SZ.resize(1); // not a program of the device
    Data.K[1].P[0].SZ.resize(1); // the weekly program does not count
    // Programs 1 and 3 hold entries, so the result is 2. Program 4 is past the device's three, and
    // the weekly program 0 is not counted.
    EXPECT_EQ(UsedExtraPrograms(1), 2);
    EXPECT_EQ(UsedExtraPrograms(2), 0);
    // Channel numbers outside 1..100 count nothing.
    EXPECT_EQ(UsedExtraPrograms(0), 0);
    EXPECT_EQ(UsedExtraPrograms(101), 0);

    UseDevice(7);
    Data2.K[4].Speicher = 3; // the gap
    // Data2 is checked, not Data: storage in the gap channel 4 does not count, while storage in
    // channel 100 does.
    EXPECT_FALSE(ExtChannelsHaveData());
    Data2.K[100].Speicher = 1;
    EXPECT_TRUE(ExtChannelsHaveData());

    AktKanal = 2;
    UseDevice(68);
    // Type 68 keeps the channel asked for, while type 25 gives AktKanal, here 2, regardless of the
    // argument.
    EXPECT_EQ(EffectiveChannel(5), 5);
    UseDevice(25); // settings follow the current channel
    EXPECT_EQ(EffectiveChannel(5), 2);
}
