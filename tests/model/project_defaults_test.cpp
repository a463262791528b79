/*
 * Checks the project that NewProject builds and the helpers that reset, copy, clear, compact or
 * swap parts of it and of the tariff data. Every test starts from NewProject. TearDown empties
 * DeviceInfo and ProjektInfo and builds a new project again, so changes to the global Data,
 * TarifDaten and favourites do not reach the next test. Several expectations compare with the
 * default makers, such as NewFavorit and DefaultTarifProg, rather than with single fields.
 */
#include "devices/device_info.h"
#include "project/favourites.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "test_environment.h"

#include <gtest/gtest.h>

namespace {

class ProjectDefaultsTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        NewProject();
    }
    void TearDown() override
    {
        DeviceInfo = TDeviceInfo{};
        ProjektInfo = TProjekt{};
        NewProject();
        PlexaTest::TearDown();
    }
};

TEST_F(ProjectDefaultsTest, NewProjectHasEveryDefault)
{
    // Channel 37 and period 37 lie in the middle of their arrays. The last check shows that after
    // NewProject Data2 holds the same project as Data.
    const TK& k = Data.K[37];
    EXPECT_TRUE(k.P[16].SZ.empty());
    EXPECT_EQ(k.P[3].SE, KeineZeit);
    EXPECT_EQ(k.P[3].DA, (TZeit{0, 1, 0}));
    EXPECT_EQ(k.L[1][7], 15);
    EXPECT_EQ(k.IZ, (TZeit{0, 0, 1}));
    EXPECT_EQ(Data.Setting.Ferien[37].SD, (TDatum{2025, 6, 15}));
    EXPECT_EQ(Data.Setting.Ferien[37].ED, (TDatum{2025, 6, 16}));
    EXPECT_EQ(Data.Setting.Extern[37].Tr, (TZeit{0, 1, 0}));
    EXPECT_EQ(Data.Setting.UTag, 6);
    EXPECT_EQ(Data.Setting.UZeit, (TZeit{12, 0, 0}));
    EXPECT_EQ(Data.Setting.SoWiTab.Zeilen[2099].WD, (TDatum{2016, 3, 1}));
    EXPECT_EQ(Data.Ort, (TOrt{-1, -1, 0, 0, 13, 255, 255}));
    EXPECT_EQ(Data.AstroTab.T[366].U, (TZeit{18, 0, 0}));
    EXPECT_EQ(Data.AstroTab.Zz, 13);
    EXPECT_EQ(Data.Fav[9], NewFavorit());
    EXPECT_EQ(Data, Data2);
}

TEST_F(ProjectDefaultsTest, InitDataOfOneChannelLeavesTheRestButResetsTariffs)
{
    Data.K[2].P[0].SZ.push_back(NewSZEntry());
    Data.K[3].P[0].SZ.push_back(NewSZEntry());
    Data.K[3].OM = 12;
    Data.Setting.FZe = 1;
    Data.Ort.La = 4;
    Data.Fav[0].Name = QStringLiteral("Brussels");
    Data.AstroTab.Na = "own";
    Data.Setting.SoWiTab.Na = "own";
    TarifDaten.Prog[5].Na = QStringLiteral("x");

    // InitData with a channel number resets only that channel. It keeps the other channels,
    // settings, place, favourites and own tables, yet TarifDaten is reset as well.
    InitData(Data, 3);
    EXPECT_TRUE(Data.K[3].P[0].SZ.empty());
    EXPECT_EQ(Data.K[3].OM, 0);
    EXPECT_EQ(Data.K[2].P[0].SZ.size(), 1u);
    EXPECT_EQ(Data.Setting.FZe, 1);
    EXPECT_EQ(Data.Ort.La, 4);
    EXPECT_EQ(Data.Fav[0].Name, QStringLiteral("Brussels"));
    EXPECT_EQ(Data.AstroTab.Na, QByteArray("own"));
    EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray("own"));
    EXPECT_TRUE(TarifDaten.Prog[5].Na.isEmpty());
}

TEST_F(ProjectDefaultsTest, NewDateEntryAtTheTurnOfTheYear)
{
    // On 31 December the new entry ends the next day, 1 January 2026. The 2016 copies keep month
    // and day in the year 2016, so Ed2016 falls before Sd2016.
    SetToday(QDate(2025, 12, 31));
    const TDatumsBereich e = NewDBEntry();
    EXPECT_EQ(e.Sd, (TDatum{2025, 12, 31}));
    EXPECT_EQ(e.Ed, (TDatum{2026, 1, 1}));
    EXPECT_EQ(e.Sd2016, (TDatum{2016, 12, 31}));
    EXPECT_EQ(e.Ed2016, (TDatum{2016, 1, 1}));
    EXPECT_EQ(e.So, 81);
    EXPECT_EQ(e.Eo, 82);
    EXPECT_EQ(e.Sc, 20);
    EXPECT_EQ(e.Ec, 21);
}

TEST_F(ProjectDefaultsTest, Favourites)
{
    Data.Fav[1].Name = QStringLiteral("A");
    Data.Fav[1].La = 4;
    Data.Fav[3].Name = QStringLiteral("B");
    Data.Fav[2].La = 99; // unnamed: becomes a default favourite
    // Only named favourites count, so Fav[2] with just La set is not counted. CompactFavourites
    // moves A and B to the front in their order, and default rows fill the rest.
    EXPECT_EQ(CountFavourites(), 2);
    CompactFavourites();
    EXPECT_EQ(Data.Fav[0].Name, QStringLiteral("A"));
    EXPECT_EQ(Data.Fav[0].La, 4);
    EXPECT_EQ(Data.Fav[1].Name, QStringLiteral("B"));
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(Data.Fav[i], NewFavorit()) << i;

    const TFav before = Data.Fav;
    // SwapFavourites(i) swaps rows i and i+1. Row 9 has no next row and -1 lies outside the list,
    // so neither call changes anything.
    SwapFavourites(9);
    SwapFavourites(-1);
    EXPECT_EQ(Data.Fav, before);
    SwapFavourites(0);
    EXPECT_EQ(Data.Fav[0].Name, QStringLiteral("B"));
    EXPECT_EQ(Data.Fav[1].Name, QStringLiteral("A"));
}

TEST_F(ProjectDefaultsTest, ClearProjektInfo)
{
    auto fill = [] {
        for (int k = 1; k <= 100; ++k) {
            ProjektInfo.Kanalname[k] = QStringLiteral("n");
            ProjektInfo.KanalGeraet[k] = QStringLiteral("d");
        }
        ProjektInfo.Na = "title";
        ProjektInfo.Be = QStringList{QStringLiteral("line")};
        ProjektInfo.Ku = QStringLiteral("customer");
    };
    fill();
    // A channel number clears only that channel's name and device. -1 clears every channel name,
    // the title and the lines but keeps the device names. 0 resets everything to TProjekt{}.
    ClearProjektInfo(7);
    EXPECT_TRUE(ProjektInfo.Kanalname[7].isEmpty());
    EXPECT_TRUE(ProjektInfo.KanalGeraet[7].isEmpty());
    EXPECT_EQ(ProjektInfo.Kanalname[8], QStringLiteral("n"));
    EXPECT_EQ(ProjektInfo.Na, QByteArray("title"));

    ClearProjektInfo(-1);
    EXPECT_TRUE(ProjektInfo.Kanalname[8].isEmpty());
    EXPECT_EQ(ProjektInfo.KanalGeraet[8], QStringLiteral("d"));
    EXPECT_TRUE(ProjektInfo.Na.isEmpty());
    EXPECT_TRUE(ProjektInfo.Be.isEmpty());

    fill();
    ClearProjektInfo(0);
    EXPECT_EQ(ProjektInfo, TProjekt{});
}

TEST_F(ProjectDefaultsTest, ResetChannelKfKeepsFunctionsOnlyWhereTheDeviceOffersThem)
{
    DeviceInfo.Kanaele = 8;
    Data.K[2].Kf = 1;
    DeviceInfo.FlagsA = 0x1000;
    // With FlagsA 0x1000, Kf is kept only when the call passes true. With false, or on a device
    // without that flag, Kf goes back to 0.
    ResetChannelKf(true);
    EXPECT_EQ(Data.K[2].Kf, 1);
    ResetChannelKf(false);
    EXPECT_EQ(Data.K[2].Kf, 0);
    Data.K[2].Kf = 1;
    DeviceInfo.FlagsA = 0;
    ResetChannelKf(true);
    EXPECT_EQ(Data.K[2].Kf, 0);
}

TEST_F(ProjectDefaultsTest, CopyAllProgramsIsDeep)
{
    TData source;
    InitData(source, 0);
    source.K[4].P[2].SZ.resize(3);
    source.K[4].P[2].DB.resize(2);
    source.K[4].VE = TZeit{0, 5, 0};
    source.K[4].L[0][3] = 700;
    source.K[4].OM = 9; // not part of a program or the channel head
    // The channel head, such as VE and L, is copied with the programs but OM is not. The copy is
    // deep, so later changes to source leave Data unchanged.
    CopyAllPrograms(source, Data);
    EXPECT_EQ(Data.K[4].P[2], source.K[4].P[2]);
    EXPECT_EQ(Data.K[4].VE, (TZeit{0, 5, 0}));
    EXPECT_EQ(Data.K[4].L[0][3], 700);
    EXPECT_EQ(Data.K[4].OM, 0);
    source.K[4].P[2].SZ[0].Zu = 1;
    EXPECT_EQ(Data.K[4].P[2].SZ[0].Zu, 0);
}

TEST_F(ProjectDefaultsTest, TariffDefaultsAndChecks)
{
    DeviceInfo.FlagsA = 0x20000;
    // After NewProject program 1 is named NAME and uses channel 1, so CheckTarif finds no fault in
    // the defaults.
    EXPECT_EQ(TarifDaten.Prog[1].Na, QStringLiteral("NAME"));
    EXPECT_EQ(TarifDaten.Prog[1].Ka1, 1);
    EXPECT_EQ(TarifDaten.Prog[2], DefaultTarifProg());
    EXPECT_EQ(TarifDaten.Impuls[100].Pe, 15);
    CheckTarif();
    for (const auto& prog : TarifDaten.Prog)
        EXPECT_EQ(prog.Code, 0);

    Data2.K[2].Speicher = 120;
    Data2.K[3].Speicher = 90;
    TarifDaten.Prog[4].Na = QStringLiteral("P4");
    TarifDaten.Prog[4].Ka1 = 2;
    TarifDaten.Prog[4].Ka3 = 3;
    TarifDaten.Prog[4].Ka2 = 1000; // from a damaged file: uses nothing
    // Speicher adds up Data2's channel Speicher for the channels the program names: channel 2
    // gives 120 and channel 3 gives 90, 210 in all, while 1000 adds nothing.
    SumTarifProgs();
    EXPECT_EQ(TarifDaten.Prog[4].Speicher, 210);
    CheckTarif();
    EXPECT_EQ(TarifDaten.Prog[4].Code, 141);
    TarifDaten.Prog[4].Na.clear();
    CheckTarif();
    EXPECT_EQ(TarifDaten.Prog[4].Code, 140);

    for (auto& prog : TarifDaten.Prog)
        prog.Ka1 = prog.Ka2 = prog.Ka3 = prog.Ka4 = 0;
    // When no program uses any channel, program 1 carries code 142.
    CheckTarif();
    EXPECT_EQ(TarifDaten.Prog[1].Code, 142);

    // Index 11 gives an interval of 60, while 12 and -1 both give 1.
    EXPECT_EQ(TarifIntervalIndex(7), 0);
    EXPECT_EQ(TarifIntervalIndex(30), 10);
    EXPECT_EQ(TarifInterval(11), 60);
    EXPECT_EQ(TarifInterval(12), 1);
    EXPECT_EQ(TarifInterval(-1), 1);
}

} // namespace
