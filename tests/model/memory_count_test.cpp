/*
 * Checks the memory-location count of programs, channels and the whole device. It also checks
 * UpdateProgramStats, which compiles the edited program from Data into the work copy Data2 and
 * refreshes that channel's count and its timeline in WData. Counts go to Data2 and the tariff
 * sums, and FreeMemory subtracts the total from DeviceInfo.Speicher.
 */
#include "rules/memory_count.h"

#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "test_environment.h"
#include "rules/week_timeline.h"

#include <vector>

namespace {

// Zu is always 1 and the weekday byte defaults to 0x80; callers vary only the type, the time and
// that byte.
TSchaltzeit Eintrag(uint8_t ty, TZeit ze = TZeit{6, 0, 0}, uint8_t we = 0x80)
{
    TSchaltzeit e = NewSZEntry();
    e.Ty = ty;
    e.Zu = 1;
    e.Ze = ze;
    e.We = we;
    return e;
}

TP Programm(int punkte, int zyklen, int datumseintraege, bool lichtAn, bool nachtpause)
{
    TP p;
    for (int i = 0; i < punkte; ++i)
        p.SZ.push_back(Eintrag(0));
    for (int i = 0; i < zyklen; ++i)
        p.SZ.push_back(Eintrag(2));
    for (int i = 0; i < datumseintraege; ++i)
        p.DB.push_back(NewDBEntry());
    if (lichtAn)
        p.SE = TZeit{20, 0, 0};
    if (nachtpause)
        p.SA = TZeit{23, 0, 0};
    return p;
}

TP PulsUndPeriode()
{
    TP p;
    p.SZ = {Eintrag(1), Eintrag(3)};
    return p;
}

class MemoryCountTest : public PlexaTest {
protected:
    // NewProject resets the globals. The device has two channels and 84 locations, so channel 3
    // lies outside it.
    void SetUp() override
    {
        PlexaTest::SetUp();
        NewProject();
        DeviceInfo = TDeviceInfo{};
        DeviceInfo.Kanaele = 2;
        DeviceInfo.Speicher = 84;
    }
};

TEST_F(MemoryCountTest, ProgramLocations)
{
    // Points, pulses, periods, date entries and each of the SE and SA times take one location, and
    // a cycle takes two: 8 + 2 × 2 + 1 + 2 = 15.
    const struct {
        const char* name;
        TP program;
        int32_t expected;
    } cases[] = {
        {"empty", Programm(0, 0, 0, false, false), 0},
        {"points", Programm(3, 0, 0, false, false), 3},
        {"pulses and periods take one each", PulsUndPeriode(), 2},
        {"a cycle takes two", Programm(0, 1, 0, false, false), 2},
        {"date entries", Programm(0, 0, 2, false, false), 2},
        {"each time range takes one", Programm(0, 0, 0, true, true), 2},
        {"ten entries, two of them cycles, a date entry, both ranges", Programm(8, 2, 1, true, true), 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProgramMemory(c.program), c.expected);
    }
}

TEST_F(MemoryCountTest, CountsEveryProgramOfTheChannelAndTheDevicesChannelsInTotal)
{
    Data2.K[1].P[0] = Programm(3, 0, 0, false, false);
    Data2.K[1].P[2] = Programm(0, 1, 2, false, false);
    Data2.K[1].P[16] = Programm(0, 0, 0, true, false);
    Data2.K[2].P[0] = Programm(5, 0, 0, false, false);
    Data2.K[3].P[0] = Programm(7, 0, 0, false, false); // beyond the device's channels
    TarifDaten.Prog[2].Ka1 = 1;
    TarifDaten.Prog[2].Ka2 = 2;

    // Counts programs 0, 2 and 16 of channel 1: 3 + (2 + 2) + 1 = 8, stored in Data2 only.
    MemoryCount(1);
    EXPECT_EQ(Data2.K[1].Speicher, 8);
    EXPECT_EQ(Data2.SpeicherGesamt, 8);
    EXPECT_EQ(Data.K[1].Speicher, 0);

    // Prog[2], set to channels 1 and 2, sums 8 + 5 = 13. Channel 3 counts 0 because the device has
    // two channels.
    AllMemoryCounts();
    EXPECT_EQ(Data2.K[2].Speicher, 5);
    EXPECT_EQ(Data2.K[3].Speicher, 0);
    EXPECT_EQ(Data2.SpeicherGesamt, 13);
    // The tariff sums follow each count.
    EXPECT_EQ(TarifDaten.Prog[1].Speicher, 8);
    EXPECT_EQ(TarifDaten.Prog[2].Speicher, 13);
    EXPECT_EQ(FreeMemory(), 84 - 13);
}

TEST_F(MemoryCountTest, TariffDeviceRefusesAChannelAboveItsSlotsEvenWhenTheTotalFits)
{
    DeviceInfo.Typ = 45; // 200 slots per channel
    DeviceInfo.Speicher = 5800;
    const struct {
        uint32_t flagsA;
        int points;
        int expected;
    } cases[] = {
        {0x20000, 200, 5600},
        {0x20000, 201, -1},
        {0x0, 201, 5599},
    };
    // With this FlagsA value, a channel over its 200 slots makes FreeMemory -1, although 201 of
    // 5800 would fit. Without the flag the result is 5800 - 201 = 5599. AllMemoryCounts recounts
    // for each case, so the previous case's program has no effect.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "FlagsA " << c.flagsA << " points " << c.points);
        DeviceInfo.FlagsA = c.flagsA;
        Data2.K[2].P[0] = Programm(c.points, 0, 0, false, false);
        AllMemoryCounts();
        EXPECT_EQ(FreeMemory(), c.expected);
    }
}

TEST_F(MemoryCountTest, UpdateProgramStatsCompilesTheWorkCopyAndRefreshesTheChannel)
{
    // Two equal points on different days merge in the work copy; the entry
    // without a time is dropped there. The timeline comes from the edited
    // project itself.
    Data.K[1].P[0].SZ = {Eintrag(0, TZeit{6, 0, 0}, 0x80), Eintrag(0, TZeit{6, 0, 0}, 0x40),
        Eintrag(0, KeineZeit, 0x80)};
    // The merged point combines both weekday bytes into 0xC0 and counts once. The two timeline
    // points lie 86400 s apart, each 6 × 3600 = 21600 s into its day, and 604800 s is seven days.
    UpdateProgramStats(1, 0);

    ASSERT_EQ(Data2.K[1].P[0].SZ.size(), 1u);
    EXPECT_EQ(Data2.K[1].P[0].SZ[0].We, 0xC0);
    EXPECT_EQ(Data.K[1].P[0].SZ.size(), 3u);
    EXPECT_EQ(WData[1][0].Punkte, (std::vector<TWSPunkt>{{21600, 1}, {108000, 1}}));
    EXPECT_EQ(Data2.K[1].Einschaltzeit, 604800);
    EXPECT_EQ(Data2.K[1].Speicher, 1);
    EXPECT_EQ(Data2.SpeicherGesamt, 1);

    // A special program leaves the weekly on-time alone.
    Data2.K[1].Einschaltzeit = 7;
    Data.K[1].P[3].SZ = {Eintrag(2)};
    // Channel 1 now holds 1 + 2 = 3 locations, since the cycle counts two.
    UpdateProgramStats(1, 3);
    EXPECT_EQ(Data2.K[1].Einschaltzeit, 7);
    EXPECT_EQ(Data2.K[1].Speicher, 3);
    EXPECT_EQ(WData[1][3].Zyklen.size(), 1u);

    // These calls carry no assertions; the test only requires that they return.
    UpdateProgramStats(0, 0); // outside the project: nothing happens
    UpdateProgramStats(1, 17);
}

} // namespace
