// Saving: a failed save keeps the previous file and the name; texts stay on
// one line; every-year entries keep their day.

#include "project_file_fixture.h"

#include "io/ini_file.h"
#include "io/ini_file.h"
#include "projectfile/project_file_writer.h"

#include <QDir>
#include <QFile>

namespace {

// A read-only file, a directory, a missing folder and an invalid date each give 140 and leave the
// old bytes in place. The file name and the changed flag stay as they were.
TEST_F(ProjectFileTest, FailedSaveKeepsThePreviousFileAndName)
{
    FillProject(46);
    ProjektGeaendert = 1;
    SetProjectFileName("old.pxa");
    const QByteArray old = "previous bytes\r\n";

    WriteTestFile(TempPath("ro.pxa"), old);
    ASSERT_TRUE(QFile::setPermissions(TempPath("ro.pxa"), QFileDevice::ReadOwner));
    EXPECT_EQ(SaveProjectFile(Path("ro.pxa")), 140);
    EXPECT_EQ(ReadTestFile(TempPath("ro.pxa")), old);

    ASSERT_TRUE(QDir().mkpath(TempPath("dir.pxa")));
    EXPECT_EQ(SaveProjectFile(Path("dir.pxa")), 140);
    EXPECT_TRUE(QFileInfo(TempPath("dir.pxa")).isDir());

    EXPECT_EQ(SaveProjectFile(Path("missing/folder/p.pxa")), 140);

    // A stored date that is no calendar date cannot be written.
    WriteTestFile(TempPath("bad.pxa"), old);
    // 30 February is no calendar date, so the save is refused before anything is written.
    Data.Setting.Ferien[1].SD = TDatum {2025, 2, 30};
    EXPECT_EQ(SaveProjectFile(Path("bad.pxa")), 140);
    EXPECT_EQ(ReadTestFile(TempPath("bad.pxa")), old);

    EXPECT_EQ(GetProjectFileName(), "old.pxa");
    EXPECT_EQ(ProjektGeaendert, 1);
}

// A successful save replaces the old bytes, takes the path as the project's file name and clears
// ProjektGeaendert.
TEST_F(ProjectFileTest, SaveReplacesTheFileAndTakesTheName)
{
    FillProject(68);
    ProjektGeaendert = 1;
    WriteTestFile(TempPath("p.pxa"), "previous bytes\r\n");
    ASSERT_EQ(SaveProjectFile(Path("p.pxa")), 0);
    const QByteArray bytes = ReadTestFile(TempPath("p.pxa"));
    EXPECT_TRUE(bytes.startsWith("[Ident]\r\nName=Plexa\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(GetProjectFileName(), Path("p.pxa"));
    EXPECT_EQ(ProjektGeaendert, 0);
}

// CR, LF and tab each become one space, so "a\r\nb\tc" is written as "a  b c". The embedded
// "[Ident]" cannot start a section, and the Device value stays 46.
TEST_F(ProjectFileTest, TextsStayOnOneLine)
{
    FillProject(46);
    ProjektInfo.Kanalname[1] = QStringLiteral("a\r\nb\tc");
    ProjektInfo.Be = {QStringLiteral("x\n[Ident]\nDevice=299")};
    ProjektInfo.Na = "n\r\n";
    const auto bytes = BuildProjectFile();
    ASSERT_TRUE(bytes);
    const IniFile ini = IniFile::Parse(*bytes);
    EXPECT_EQ(ini.ReadBytes("Projekt", "Channel1", {}), "a  b c");
    EXPECT_EQ(ini.ReadBytes("Projekt", "Be1", {}), "x [Ident] Device=299");
    EXPECT_EQ(ini.ReadInteger("Ident", "Device", 0), 46);
}

// A kind 100 entry is written as Ty 0 with Jj=1, with its dates taken from the 2016 copies. Ed −
// Sd = 10, the ten days from 10 to 20 May.
TEST_F(ProjectFileTest, EveryYearEntryIsWrittenFromItsLeapYearDay)
{
    FillProject(46);
    TDatumsBereich e;
    e.Ty = 100;
    e.Sd = TDatum {2023, 5, 10};
    e.Sd2016 = TDatum {2016, 5, 10};
    e.Ed = TDatum {2023, 5, 20};
    e.Ed2016 = TDatum {2016, 5, 20};
    Data.K[1].P[0].DB = {e};
    const auto bytes = BuildProjectFile();
    ASSERT_TRUE(bytes);
    const IniFile ini = IniFile::Parse(*bytes);
    EXPECT_EQ(ini.ReadInteger("Data1S0DB0", "Ty", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Data1S0DB0", "Jj", -1), 1);
    EXPECT_EQ(ini.ReadInteger("Data1S0DB0", "Sd", 0), 42500);
    EXPECT_EQ(ini.ReadInteger("Data1S0DB0", "Ed", 0), 42510);
    // The project keeps its dates: a later change of the kind shows them.
    EXPECT_EQ(Data.K[1].P[0].DB[0], e);
}

// With ',' as the decimal separator, PH is written as "0,25". Favourite 1 is cleared, so the third
// favourite is written as DataF1 and no DataF2 follows.
TEST_F(ProjectFileTest, FloatsUseTheLocaleSeparatorAndFavouritesAreNumberedInOrder)
{
    FillProject(70);
    LocaleFacts facts;
    facts.DecimalSeparator = u',';
    SetLocaleFacts(facts);
    Data.Fav[1] = TFavorit {}; // a gap before the third named favourite
    const auto bytes = BuildProjectFile();
    ASSERT_TRUE(bytes);
    const IniFile ini = IniFile::Parse(*bytes);
    EXPECT_EQ(ini.ReadBytes("Simu", "PH", {}), "0,25");
    EXPECT_EQ(ini.ReadBytes("DataF1", "Na", {}), "ZUERICH-W/3");
    EXPECT_FALSE(ini.HasSection("DataF2"));
}

} // namespace
