// Saving and loading give back the same project for every device type the
// program offers; the written bytes are compared with reviewed files.

#include "project_file_fixture.h"

#include "io/ini_file.h"
#include "io/ini_file.h"
#include "project/project_defaults.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include <QFile>

namespace {

const int OfferedDevices[] = {68, 69, 46, 47, 72, 73, 70, 71, 43};

QString GoldenPath(int type)
{
    return QStringLiteral(PLEXA_SOURCE_DIR "/tests/files/data/device_%1.pxa").arg(type);
}

// Compares with the reviewed file; PLEXA_WRITE_GOLDEN=1 rewrites it for a
// new review instead.
void ExpectGolden(int type, const QByteArray& bytes)
{
    if (qEnvironmentVariableIsSet("PLEXA_WRITE_GOLDEN")) {
        QFile out(GoldenPath(type));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return;
    }
    EXPECT_TRUE(bytes == ReadTestFile(GoldenPath(type)))
        << "written bytes differ from " << qPrintable(GoldenPath(type));
}

// The small project of the reviewed files: entries only in channel 1, two
// switching entries in the weekly program, one switching entry and one
// every-year date entry on 29 February in program 1.
void FillSmallProject(int type)
{
    FillProject(type);
    for (long k = 1; k <= MaxKanal; ++k)
        for (long p = 0; p <= MaxProgramm; ++p) {
            TP& prog = Data.K[k].P[p];
            if (k > 1 || p > 1) {
                prog.SZ.clear();
                prog.DB.clear();
            }
            if (prog.SZ.size() > 2)
                prog.SZ.resize(2);
            if (!prog.DB.empty())
                prog.DB.erase(prog.DB.begin(), prog.DB.end() - 1);
        }
}

class ProjectFileRoundTrip : public ProjectFileTest, public ::testing::WithParamInterface<int> { };

TEST_P(ProjectFileRoundTrip, SaveAndLoadReproduceTheProject)
{
    FillProject(GetParam());
    ASSERT_EQ(SaveProjectFile(Path("p.pxa")), 0);
    EXPECT_EQ(GetProjectFileName(), Path("p.pxa"));
    ProjectSnapshot saved = TakeSnapshot();
    // The file holds an every-year entry's dates in the year 2016: the year
    // the project kept for them does not come back.
    for (TK& k : saved.data.K)
        for (TP& p : k.P)
            for (TDatumsBereich& e : p.DB)
                if (e.Ty == DBKindEveryYear)
                    EveryYearDatesFrom2016(e);

    // Another device and project are open when the file is loaded.
    BuildDeviceInfo(GetParam() == 43 ? 46 : 43, DeviceInfo);
    NewProject();
    SetProjectFileName({});
    ASSERT_EQ(LoadProjectFile(Path("p.pxa")), 0);
    const ProjectSnapshot loaded = TakeSnapshot();
    EXPECT_TRUE(loaded.data == saved.data);
    EXPECT_TRUE(loaded.info == saved.info);
    EXPECT_TRUE(loaded.tarif == saved.tarif);
    EXPECT_TRUE(loaded.device == saved.device);
    EXPECT_EQ(loaded.ph, saved.ph);
    EXPECT_EQ(loaded.pn, saved.pn);
    EXPECT_TRUE(loaded.po == saved.po);
    EXPECT_EQ(GetProjectFileName(), Path("p.pxa"));

    // The every-year entry on 29 February keeps its day.
    if (DeviceInfo.Programme > 0) {
        const TDatumsBereich& leap = Data.K[1].P[1].DB.back();
        EXPECT_EQ(leap.Ty, 100);
        EXPECT_EQ(leap.Sd2016, (TDatum {2016, 2, 29}));
    }
    // A second save writes the same bytes.
    ASSERT_EQ(SaveProjectFile(Path("q.pxa")), 0);
    EXPECT_EQ(ReadTestFile(TempPath("q.pxa")), ReadTestFile(TempPath("p.pxa")));
}

INSTANTIATE_TEST_SUITE_P(OfferedDevices, ProjectFileRoundTrip, ::testing::ValuesIn(OfferedDevices));

// One reviewed file per combination of device flags: the nine offered types
// and a tariff device with 100 channels.
class ProjectFileGolden : public ProjectFileTest, public ::testing::WithParamInterface<int> { };

TEST_P(ProjectFileGolden, WritesTheReviewedBytes)
{
    FillSmallProject(GetParam());
    const auto bytes = BuildProjectFile();
    ASSERT_TRUE(bytes);
    ExpectGolden(GetParam(), *bytes);
}

INSTANTIATE_TEST_SUITE_P(DeviceFlags, ProjectFileGolden, ::testing::Values(68, 69, 46, 47, 72, 73, 70, 71, 43, 37));

// Tariff and 100-channel devices are not among the types the reader knows:
// it refuses their files, so only the written bytes can be checked.
class ProjectFileTariffDevice : public ProjectFileTest, public ::testing::WithParamInterface<int> { };

TEST_P(ProjectFileTariffDevice, WritesEveryTariffAndChannelSection)
{
    FillProject(GetParam());
    ASSERT_EQ(SaveProjectFile(Path("t.pxa")), 0);
    const QByteArray bytes = ReadTestFile(TempPath("t.pxa"));
    const IniFile parsed = IniFile::Parse(bytes);
    const IniFile& ini = parsed;
    EXPECT_EQ(ini.ReadInteger("Ident", "Device", 0), GetParam());
    for (int t = 1; t <= 100; ++t) {
        EXPECT_TRUE(ini.HasSection("DataTarif" + QByteArray::number(t) + "Pr"));
        EXPECT_TRUE(ini.HasSection("DataTarif" + QByteArray::number(t) + "Im"));
    }
    EXPECT_FALSE(ini.HasSection("DataTarif1Pa"));
    // Names are written as they are held.
    EXPECT_EQ(ini.ReadBytes("DataTarif34Pr", "Na", {}), "Tarif 34");
    EXPECT_EQ(ini.ReadInteger("DataTarif34Pr", "Ka1", 0), 35);
    EXPECT_EQ(ini.ReadInteger("DataTarif34Pr", "Ka4", 0), 100);
    EXPECT_EQ(ini.ReadBytes("DataTarif7Im", "Pe", {}), "30");
    EXPECT_EQ(ini.ReadBytes("Projekt", "Channel100", {}), "Kanal 100");
    EXPECT_EQ(ini.ReadBytes("Projekt", "ChDevice100", {}), "GERAET 100");
    EXPECT_TRUE(ini.HasSection("Data100S0SZ"));
    EXPECT_EQ(ini.ReadInteger("Data100S5DB5", "Ty", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Data100S5DB5", "Jj", -1), 1);
    EXPECT_EQ(ini.ReadInteger("Data100S5DB5", "Sd", 0), 42429);
    EXPECT_EQ(LoadProjectFile(Path("t.pxa")), 142);
    EXPECT_EQ(ReadTestFile(TempPath("t.pxa")), bytes);
}

INSTANTIATE_TEST_SUITE_P(TariffDevices, ProjectFileTariffDevice, ::testing::Values(37, 45));

} // namespace
