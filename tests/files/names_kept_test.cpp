// Names as users write them in their own language (Danish, Czech, German),
// in lower case and longer than the device's fields, are kept exactly as the
// project file holds them; only the device image, whose strings are 7-bit,
// gets them in the device's form and cut to their fields.

#include "project_file_fixture.h"

#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "image/image_strings.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"
#include "rules/project_refresh.h"

#include <QStringList>

namespace {

// The reviewed file of device 43 (favourites, own astro table, own
// summer/winter table, channel device names of 13 characters) with its names
// replaced; every other byte is the writer's own.
QByteArray FileWithNames()
{
    QByteArray file = ReadTestFile(QStringLiteral(PLEXA_SOURCE_DIR "/tests/files/data/device_43.pxa"));
    const std::pair<QByteArray, QByteArray> names[] = {
        {"[DataF0]\r\nNa=KOELN\r\n", "[DataF0]\r\nNa=\xc3\x98STERBRO\r\n"},
        // Nothing of it is A to Z: a name all the same.
        {"[DataF1]\r\nNa=OSLO 2\r\n", "[DataF1]\r\nNa=\xc3\x86\xc3\x98\xc3\x85\r\n"},
        {"[DataF2]\r\nNa=ZUERICH-W/3\r\n",
            "[DataF2]\r\nNa=\xc5\xbdLU\xc5\xa4OU\xc4\x8cK\xc3\x9d K\xc5\xae\xc5\x87-1/2\r\n"},
        {"\r\n[DataAstroTab]\r\nNa=EIGENE 2/B\r\n",
            "\r\n[DataF3]\r\nNa=frederiksberg all\xc3\xa9 123, k\xc3\xb8" "benhavn\r\nLa=12\r\nBr=55\r\nZz=14\r\n"
            "\r\n[DataAstroTab]\r\nNa=M\xc3\x9c" "NCHEN/2016\r\n"},
        {"[DataSWTab]\r\nNa=TABELLE-1\r\n", "[DataSWTab]\r\nNa=Vlastn\xc3\xad pravidlo\r\n"},
        {"ChDevice1=GERAET 1\r\n", "ChDevice1=\xc5\xbe\xc3\xa1rovka v kuchyni 1\r\n"},
        {"ChDevice2=GERAET 2\r\n", "ChDevice2=\xc3\x98lstue-lampe/2 lang\r\n"},
    };
    for (const auto& [from, to] : names) {
        EXPECT_TRUE(file.contains(from)) << from.constData();
        file.replace(from, to);
    }
    return file;
}

// The string at an image address, read up to the byte that ends it however
// far that lies.
QString ImageText(int64_t address)
{
    return QString::fromLatin1(ReadEepromString(address));
}

using NamesKeptTest = ProjectFileTest;

TEST_F(NamesKeptTest, LoadAndSaveGiveTheFilesBytesAndTheImageTheDevicesForm)
{
    const QByteArray original = FileWithNames();
    WriteTestFile(TempPath("names.pxa"), original);
    ASSERT_EQ(LoadProjectFile(Path("names.pxa")), 0);

    EXPECT_EQ(Data.Fav[0].Name, QString::fromUtf8("\xc3\x98STERBRO"));
    // The favourite that cleans to nothing keeps its slot and coordinates.
    EXPECT_EQ(Data.Fav[1].Name, QString::fromUtf8("\xc3\x86\xc3\x98\xc3\x85"));
    EXPECT_EQ(Data.Fav[1].La, 6);
    EXPECT_EQ(Data.Fav[1].Br, -41);
    EXPECT_EQ(Data.Fav[1].Zz, 11);
    EXPECT_EQ(Data.Fav[2].La, 7);
    EXPECT_EQ(Data.AstroTab.Na, QByteArray("M\xdc" "NCHEN/2016")) << "8-bit, in the code page";
    EXPECT_EQ(Data.Setting.SoWiTab.Na, QByteArray("Vlastn\xed pravidlo"));

    ASSERT_EQ(SaveProjectFile(Path("saved.pxa")), 0);
    EXPECT_TRUE(ReadTestFile(TempPath("saved.pxa")) == original) << "load and save change no byte";

    RefreshProjectData();
    BuildImage(DeviceInfo);
    const int64_t F = EepromLayout.FavAddr;
    QStringList favourites;
    for (int i = 0; i < EepromWord(F + 2); ++i)
        favourites << ImageText(F + EepromWord(F + 8 + 6 * int64_t{i}));
    // A similar letter where the device has one, else "?"; cut to 22.
    EXPECT_EQ(favourites,
        (QStringList {QStringLiteral("?STERBRO"), QStringLiteral("??A"), QStringLiteral("ZLUTOUCKY KUN-1/2"),
            QStringLiteral("frederiksberg alle 123")}));
    EXPECT_EQ(EepromWord(F + 8 + 6 + 2), 6) << "the nameless-looking favourite's longitude";
    EXPECT_EQ(ImageText(EepromLayout.AstroTabAddr + 2), QStringLiteral("MUNCHEN/2016"));
    // Each cut to its 13-byte field.
    EXPECT_EQ(ImageText(EepromLayout.SoWiTabAddr + 1), QStringLiteral("Vlastni pravi"));
    EXPECT_EQ(ImageText(EepromLayout.ChanNameAddr), QStringLiteral("zarovka v kuc"));
    EXPECT_EQ(ImageText(EepromLayout.ChanNameAddr + 13), QStringLiteral("?lstue-lampe/"));
    EXPECT_EQ(ImageText(EepromLayout.ChanNameAddr + 26), QStringLiteral("GERAET 3"));
}

} // namespace
