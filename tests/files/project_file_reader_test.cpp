// Damaged, foreign and unusual project files: each gets its message number
// and never touches the open project unless it loads.

#include "project_file_fixture.h"

#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include <QDir>
#include <QFile>

#include <cctype>

#include <sys/stat.h>

namespace {

// The ident section accepted for device 43. Most cases append further sections to it.
const QByteArray Ident43 = "[Ident]\r\nName=Plexa\r\nCompany=Orvane Systems\r\nDevice=43\r\n";

// Appends the line n times, with each '#' replaced by the index: Repeat("[S#]\r\n", 2) gives
// "[S0]\r\n[S1]\r\n".
QByteArray Repeat(const QByteArray& line, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += QByteArray(line).replace("#", QByteArray::number(i));
    return out;
}

struct MalformedCase {
    const char* name;
    QByteArray content; // empty: the file is not written as a regular file
    int32_t result;
};

class ProjectFileMalformed : public ProjectFileTest, public ::testing::WithParamInterface<MalformedCase> { };

// Channel 60's load is set to 5 as a marker. A failed load must leave it untouched, and a
// successful load must reset it to 0.
TEST_P(ProjectFileMalformed, GivesItsResult)
{
    const MalformedCase& c = GetParam();
    FillProject(46);
    SimuWerte.Kanal[60].Po = 5;
    const ProjectSnapshot before = TakeSnapshot();
    const QString path = TempPath("case.pxa");
    const QByteArray name(c.name);
    // These names make a path that is missing or is not a regular file: nothing at all, a
    // directory, a FIFO, or a link to /dev/zero.
    if (name == "missing") {
    } else if (name == "directory") {
        ASSERT_TRUE(QDir().mkpath(path));
    } else if (name == "fifo") {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (name == "device file") {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (name == "too large") {
        // Ident43 plus MaxProjectFileBytes filler bytes, so the file exceeds the limit by the
        // length of the ident.
        WriteTestFile(path, Ident43 + QByteArray(MaxProjectFileBytes, ';'));
    } else {
        WriteTestFile(path, c.content);
    }
    // A name is set beforehand. A failed load must leave the project as it was, yet no file name
    // may be set afterwards.
    SetProjectFileName("open.pxa");
    EXPECT_EQ(LoadProjectFile(QFile::encodeName(path)), c.result);
    if (c.result != 0) {
        EXPECT_TRUE(TakeSnapshot() == before) << "the open project changed";
        EXPECT_FALSE(HasProjectFileName());
    } else {
        // On success the device comes from the file's ident, and the loaded path becomes the
        // project's file name.
        EXPECT_EQ(DeviceInfo.Typ, 43);
        EXPECT_EQ(GetProjectFileName(), QFile::encodeName(path));
        EXPECT_EQ(SimuWerte.Kanal[60].Po, 0); // every channel's load is reset
    }
}

// 134 covers paths that cannot be read as a regular file. 141 covers content that is rejected, and
// 142 a device that is missing, unknown or not a number. The ident's Name value must match in its
// case, while section and key names need not. A byte-order mark is skipped. Entry counts are
// checked against what the file can hold, so 3000 plus 200 entries load while 201 are refused.
INSTANTIATE_TEST_SUITE_P(Files, ProjectFileMalformed,
    ::testing::Values(MalformedCase {"missing", {}, 134}, MalformedCase {"directory", {}, 134},
        MalformedCase {"fifo", {}, 134}, MalformedCase {"device file", {}, 134}, MalformedCase {"too large", {}, 141},
        MalformedCase {"empty", "\r\n", 141}, MalformedCase {"foreign ini", "[Settings]\r\nLanguage=de\r\n", 141},
        MalformedCase {"wrong company", "[Ident]\r\nName=Plexa\r\nCompany=Other\r\nDevice=43\r\n", 141},
        MalformedCase {"name in other case", "[Ident]\r\nName=PLEXA\r\nCompany=Orvane Systems\r\nDevice=43\r\n", 141},
        MalformedCase {"byte-order mark", "\xEF\xBB\xBF" + Ident43, 0},
        MalformedCase {
            "section and keys in other case", "[IDENT]\r\nNAME=Plexa\r\ncompany=Orvane Systems\r\nDEVICE=43\r\n", 0},
        MalformedCase {"no device", "[Ident]\r\nName=Plexa\r\nCompany=Orvane Systems\r\n", 142},
        MalformedCase {"device 299", "[Ident]\r\nName=Plexa\r\nCompany=Orvane Systems\r\nDevice=299\r\n", 142},
        MalformedCase {"unknown device 37", "[Ident]\r\nName=Plexa\r\nCompany=Orvane Systems\r\nDevice=37\r\n", 142},
        MalformedCase {"device not a number", "[Ident]\r\nName=Plexa\r\nCompany=Orvane Systems\r\nDevice=4x3\r\n", 142},
        MalformedCase {"absurd entry count", Ident43 + "[Data1S0SZ]\r\nLen=2000000000\r\n", 141},
        MalformedCase {"entry counts beyond the file", Ident43 + Repeat("[Data1S#SZ]\r\nLen=900\r\n", 17), 141},
        MalformedCase {"absurd line count", Ident43 + "[Projekt]\r\nBeLen=99999999\r\n", 141},
        // Device 43 holds 800 locations; a file may carry four times as many
        // entries, however large it is.
        MalformedCase {"entries up to four times the memory",
            Ident43 + "[Data1S0SZ]\r\nLen=3000\r\n[Data2S1DB]\r\nLen=200\r\n" + QByteArray(60000, ';'), 0},
        MalformedCase {"entries beyond four times the memory",
            Ident43 + "[Data1S0SZ]\r\nLen=3000\r\n[Data2S1DB]\r\nLen=201\r\n" + QByteArray(60000, ';'), 141},
        MalformedCase {"lines beyond the limit", Ident43 + "[Projekt]\r\nBeLen=10001\r\n" + QByteArray(60000, ';'), 141},
        MalformedCase {"many unknown sections", Ident43 + Repeat("[S#]\r\n", 10001), 0},
        MalformedCase {"many lines beyond BeLen", Ident43 + "[Projekt]\r\n" + Repeat("Be#=x\r\n", 5001), 0},
        MalformedCase {"negative count", Ident43 + "[Data1S0SZ]\r\nLen=-5\r\n", 0},
        MalformedCase {"duplicate keys and sections",
            Ident43 + "Device=46\r\n[Ident]\r\nDevice=46\r\n[DataLoc]\r\nZz=3\r\nzz=4\r\n", 0},
        MalformedCase {"values out of range",
            Ident43
                + "[DataLoc]\r\nZz=99\r\nBr=500\r\nLa=-999\r\n[DataS]\r\nSRe=77\r\nSWo=9\r\n"
                  "[DataS1S]\r\nSk=500\r\n[DataS1F]\r\nFu=40\r\n[Data1S1DB]\r\nLen=1\r\n"
                  "[Data1S1DB0]\r\nWw=9\r\nWt=0\r\nWm=13\r\nSd=-99999999999\r\nEd=abc\r\nSt=99999999999\r\n",
            0}),
    [](const ::testing::TestParamInfo<MalformedCase>& param) {
        // Gtest allows only letters, digits and underscores in parameter names, so "too large"
        // becomes "too_large".
        QByteArray n(param.param.name);
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n.toStdString();
    });

// Each value outside its range loads as its default or as a limit, and the whole file still loads
// with result 0.
TEST_F(ProjectFileTest, OutOfRangeValuesGetTheirDefaults)
{
    WriteTestFile(TempPath("r.pxa"),
        Ident43
            + "[DataLoc]\r\nZz=99\r\nBr=500\r\nLa=-999\r\n[DataF0]\r\nNa=X\r\nZz=-1\r\n[DataS]\r\nSRe=77\r\nSWo=265\r\n"
              "SWS=-1\r\nSSW=99999999999\r\n"
              "[DataS1S]\r\nSk=101\r\n[DataS1F]\r\nFu=40\r\nSD=-7\r\nED=99999999\r\n[Data1S1DB]\r\nLen=1\r\n"
              "[Data1S1DB0]\r\nWw=9\r\nWt=0\r\nWm=13\r\nSd=-99999999999\r\nEd=abc\r\nSt=99999999999\r\n"
              "[Data1S1SZ]\r\nLen=1\r\n[Data1S1SZ0]\r\nTy=3\r\nZe=2147483640\r\nIm=-60\r\nPu=86401\r\nFe=86400\r\n"
              "[Data1A]\r\nMo=2147483647\r\nAZ=3\r\nIM=-1\r\nIZ=90000\r\n[Data2A]\r\nMo=3\r\nAZ=2\r\nIM=2\r\n");
    ASSERT_EQ(LoadProjectFile(Path("r.pxa")), 0);
    EXPECT_EQ(Data.Ort.Zz, 13);
    EXPECT_EQ(Data.Ort.Br, 0);
    EXPECT_EQ(Data.Ort.La, 0);
    EXPECT_EQ(Data.Fav[0].Zz, 13);
    EXPECT_EQ(Data.Setting.SoWi.SRe, 1);
    EXPECT_EQ(Data.Setting.SoWi.SWo, 6); // 265 keeps its low 8 bits, 9, then the reset value
    EXPECT_EQ(Data.Setting.Sk[1], 0);
    EXPECT_EQ(Data.Setting.Ferien[1].Fu, 0);
    const TDatumsBereich& e = Data.K[1].P[1].DB.at(0);
    const TDatumsBereich def = NewDBEntry();
    EXPECT_EQ(e.Ww, def.Ww);
    EXPECT_EQ(e.Wt, def.Wt);
    EXPECT_EQ(e.Wm, def.Wm);
    // A day number below the calendar becomes its first day, 1-1-1, while the unreadable Ed gets
    // the default.
    EXPECT_EQ(e.Sd, (TDatum {1, 1, 1}));
    EXPECT_EQ(e.Ed, def.Ed);
    EXPECT_EQ(e.St, def.St);
    // Times outside a day, astro fields outside their lists.
    const TSchaltzeit& sz = Data.K[1].P[1].SZ.at(0);
    EXPECT_EQ(sz.Ze, TZeit {});
    EXPECT_EQ(sz.Im, TZeit {});
    EXPECT_EQ(sz.Pu, TZeit {});
    // Fe = 86400 is outside a day and loads as no time at all, while Pu = 86401 loads as zero.
    EXPECT_EQ(sz.Fe, KeineZeit);
    EXPECT_EQ(Data.K[1].Mo, 0);
    EXPECT_EQ(Data.K[1].AZ, 0);
    EXPECT_EQ(Data.K[1].IM, 0);
    EXPECT_EQ(Data.K[1].IZ, (TZeit {0, 0, 1}));
    // Channel 2's values are in range and are kept, so each value is checked on its own.
    EXPECT_EQ(Data.K[2].Mo, 3);
    EXPECT_EQ(Data.K[2].AZ, 2);
    EXPECT_EQ(Data.K[2].IM, 2);
    // Day numbers outside the calendar are its first or last day: every
    // loaded project can be saved.
    EXPECT_TRUE(BuildProjectFile().has_value());
}

TEST_F(ProjectFileTest, MissingSectionsAndKeysGiveTheDefaults)
{
    WriteTestFile(TempPath("m.pxa"),
        Ident43
            + "[Data1S0SZ]\r\nLen=3\r\n[Data1S0SZ0]\r\nZe=3600\r\n[Data1S0SZ2]\r\nTy=2\r\n"
              "[Data1S1DB]\r\nLen=2\r\n[Data1S1DB0]\r\nTy=0\r\nJj=1\r\nSd=42429\r\n[Data1S1DB1]\r\nTy=3\r\nJj=1\r\n"
              "Sd=45000\r\n[DataF0]\r\nNa=A\r\n[DataF1]\r\nNa=B\r\n[Projekt]\r\nBeLen=2\r\nBe1=eins\r\n"
              "[Simu]\r\nPH=12,5\r\nPN=12.5\r\n");
    ASSERT_EQ(LoadProjectFile(Path("m")), 134); // the extension is added
    ASSERT_EQ(LoadProjectFile(Path("m.pxa")), 0);
    const auto& sz = Data.K[1].P[0].SZ;
    ASSERT_EQ(sz.size(), 3u);
    EXPECT_EQ(sz[0].Ze, (TZeit {1, 0, 0}));
    // The section for entry 1 is missing, so that entry is a new default entry.
    EXPECT_EQ(sz[1], NewSZEntry());
    EXPECT_EQ(sz[2].Ty, 2);
    const auto& db = Data.K[1].P[1].DB;
    ASSERT_EQ(db.size(), 2u);
    // A Ty 0 entry marked Jj=1 comes back as the every-year kind 100, with its day held in Sd2016.
    EXPECT_EQ(db[0].Ty, 100);
    EXPECT_EQ(db[0].Sd2016, (TDatum {2016, 2, 29}));
    EXPECT_EQ(db[1].Ty, 3);
    EXPECT_EQ(db[1].Sd2016.Jahr, 2016); // every entry gets its 2016 copies
    EXPECT_EQ(Data.Fav[1].Name, QStringLiteral("B"));
    // DataF2 is absent, so the third favourite is the default one.
    EXPECT_EQ(Data.Fav[2], NewFavorit());
    // BeLen 2 with only Be1 present: the missing line is empty.
    EXPECT_EQ(ProjektInfo.Be, (QStringList {QStringLiteral("eins"), QString()}));
    EXPECT_EQ(SimuWerte.PH, 12.5); // either decimal separator
    EXPECT_EQ(SimuWerte.PN, 12.5);
    // Without stored summer-to-winter fields, the start time is copied from SSt.
    EXPECT_EQ(Data.Setting.SoWi.SSSt, Data.Setting.SoWi.SSt);
}

// A file with VersionKST=0 is read with the code page. The same name without that key is read as
// UTF-8, and both give the same channel name.
TEST_F(ProjectFileTest, EarlierTextFormIsReadWithTheCodePage)
{
    const QByteArray body = "[Projekt]\r\nChannel1=K\xfc"
                            "che\r\n";
    WriteTestFile(
        TempPath("a.pxa"), "[Ident]\r\nName=Plexa\r\nCompany=Orvane Systems\r\nVersionKST=0\r\nDevice=46\r\n" + body);
    ASSERT_EQ(LoadProjectFile(Path("a.pxa")), 0);
    EXPECT_EQ(ProjektInfo.Kanalname[1], QStringLiteral("Küche"));
    WriteTestFile(TempPath("u.pxa"),
        "[Ident]\r\nName=Plexa\r\nCompany=Orvane Systems\r\nDevice=46\r\n[Projekt]\r\nChannel1=K\xc3\xbc"
        "che\r\n");
    ASSERT_EQ(LoadProjectFile(Path("u.pxa")), 0);
    EXPECT_EQ(ProjektInfo.Kanalname[1], QStringLiteral("Küche"));
}

// Favourites 0 and 3 are present, and the reader closes the gap by loading the second one at index
// 1, where it stays after a save and a load.
TEST_F(ProjectFileTest, NamedFavouritesBehindAGapSurviveTheNextSave)
{
    WriteTestFile(TempPath("f.pxa"), Ident43 + "[DataF0]\r\nNa=A\r\n[DataF3]\r\nNa=D\r\nZz=20\r\n");
    ASSERT_EQ(LoadProjectFile(Path("f.pxa")), 0);
    EXPECT_EQ(Data.Fav[1].Name, QStringLiteral("D"));
    EXPECT_EQ(Data.Fav[1].Zz, 20);
    ASSERT_EQ(SaveProjectFile(Path("g.pxa")), 0);
    ASSERT_EQ(LoadProjectFile(Path("g.pxa")), 0);
    EXPECT_EQ(Data.Fav[1].Name, QStringLiteral("D"));
}

} // namespace
