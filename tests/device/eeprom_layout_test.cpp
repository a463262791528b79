// Header, checksums and read checks of the memory image against bytes worked
// out independently (tests/device/tools/make_golden.py) or by hand.

#include "image_fixture.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "project/project_globals.h"

#include <QFile>
#include <QTextStream>

#include <functional>

namespace {

// Builds the path of a test data file from PLEXA_SOURCE_DIR, which the build passes in, so the
// tests find their data whatever directory they run from.
QString DataFile(const QString& name)
{
    return QStringLiteral(PLEXA_SOURCE_DIR "/tests/device/data/") + name;
}

// Returns the lines of a data file as Latin-1 text, skipping empty lines and lines that start with
// '#'. If the file cannot be opened, EXPECT_TRUE records the failure and the list comes back
// empty, so a caller that checks the count fails there as well.
QStringList DataLines(const QString& name)
{
    QFile f(DataFile(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    QStringList lines;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            lines << QString::fromLatin1(line);
    return lines;
}

class EepromLayoutTest : public ImageTest {};

TEST_F(EepromLayoutTest, HeaderOfEveryDeviceTypeWithAnImage)
{
    const QStringList lines = DataLines(QStringLiteral("headers.txt"));
    // The fixed count catches a data file that has lost or gained lines.
    ASSERT_EQ(lines.size(), 57);
    for (const QString& line : lines) {
        // Each line holds the device type and then the ten header bytes in hex, so header byte i
        // is field i + 1.
        const QStringList f = line.split(' ');
        const int type = f[0].toInt();
        // Erasing before each type keeps bytes of the previous type's header out of the
        // comparison.
        ClearEeprom();
        SetEepromLayout(type);
        WriteEepromHeader(ImageKindProgram, type);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(EepromByte(i), f[i + 1].toInt(nullptr, 16)) << "type " << type << " byte " << i;
    }
}

TEST_F(EepromLayoutTest, EmptyProgramAreaOfOfferedTypes)
{
    // Fields of each line: type, layout class, start and length of the program area, its checksum
    // and its CRC, the last two in hex.
    for (const QString& line : DataLines(QStringLiteral("empty_program_area.txt"))) {
        const QStringList f = line.split(' ');
        const int type = f[0].toInt();
        const int start = f[2].toInt();
        const int length = f[3].toInt();
        SCOPED_TRACE(testing::Message() << "type " << type);
        UseDevice(type);
        CompileWorkCopy();
        BuildImage(DeviceInfo);
        EXPECT_EQ(DeviceMemLayout(type), f[1].toInt());

        QByteArray golden;
        // The expected bytes are spread over the hex lines of one file per type, e.g.
        // empty_area_68.hex for type 68.
        for (const QString& hex : DataLines(QStringLiteral("empty_area_%1.hex").arg(type)))
            golden += QByteArray::fromHex(hex.toLatin1());
        ASSERT_EQ(golden.size(), length);
        EXPECT_EQ(ImageBytes(start, length).toHex(), golden.toHex());
        EXPECT_EQ(ProgramAreaChecksum(type), f[4].toInt(nullptr, 16));
        EXPECT_EQ(EepromCrc16(start, length), f[5].toInt(nullptr, 16));
        // Only for class 8 is the program-area checksum also compared with the byte stored at
        // 11071.
        if (DeviceMemLayout(type) == 8) {
            EXPECT_EQ(EepromByte(11071), f[4].toInt(nullptr, 16));
        }
    }
}

// Plain byte sums over the ranges of the memory map, for the checksums below.
unsigned Sum(int from, int to)
{
    // Both ends are inclusive and the sum is not cut to a byte, so from > to gives 0.
    unsigned s = 0;
    for (int a = from; a <= to; ++a)
        s += EepromByte(a);
    return s;
}
uint8_t Not(unsigned sum)
{
    // Complement of the low byte only: a sum of 0x1234 gives ~0x34 = 0xCB.
    return static_cast<uint8_t>(~sum & 0xFF);
}

TEST_F(EepromLayoutTest, StoredChecksumsCoverTheirRanges)
{
    struct Case {
        int type;
        int totalAddr;
        std::function<uint8_t()> total;
        // totalAddr and partAddr are the addresses of the stored checksum bytes, and total and
        // part work out the expected values from the image.
        int partAddr; // 0: none
        std::function<uint8_t()> part;
    };
    // Types 68 and 69 share their ranges. For type 43 the total covers the header from byte 10,
    // and the part covers the program area up to 11070, with its checksum in 11071.
    const std::vector<Case> cases = {
        {68, 407, [] { return Not(Sum(408, 1277)); }, 406,
            [] { return Not(Sum(28, 35) + Sum(37, 67) + Sum(168, 171) + Sum(182, 185)); }},
        {69, 407, [] { return Not(Sum(408, 1277)); }, 406,
            [] { return Not(Sum(28, 35) + Sum(37, 67) + Sum(168, 171) + Sum(182, 185)); }},
        {72, 663, [] { return Not(Sum(27, 34) + Sum(35, 145) + Sum(244, 247) + Sum(258, 261) + Sum(664, 1533)); }, 0,
            {}},
        {70, 773, [] { return Not(Sum(27, 32) + Sum(35, 379) + Sum(418, 421) + Sum(432, 435) + Sum(774, 1643)); }, 0,
            {}},
        {71, 773, [] { return Not(Sum(27, 34) + Sum(35, 379) + Sum(418, 421) + Sum(432, 435) + Sum(774, 1643)); }, 0,
            {}},
        {46, 1431, [] { return Not(Sum(28, 31) + Sum(37, 642) + Sum(739, 742) + Sum(753, 756) + Sum(1432, 2301)); },
            0, {}},
        {43, 2815, [] { return Not(Sum(10, 2814)); }, 11071, [] { return Not(Sum(2816, 11070)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        UseDevice(c.type);
        FillFullProject(c.type);
        // No CompileWorkCopy is needed here because FillFullProject compiles at its end.
        BuildImage(DeviceInfo);
        EXPECT_EQ(EepromByte(c.totalAddr), c.total());
        if (c.partAddr != 0) {
            EXPECT_EQ(EepromByte(c.partAddr), c.part());
        }
        EXPECT_TRUE(ValidateImage());
    }
}

// Each damage of a sound image, and whether the read checks notice it.
TEST_F(EepromLayoutTest, DamagedImagesFailTheReadChecks)
{
    struct Damage {
        const char* what;
        int type;
        std::function<void()> apply;
    };
    // Rewrites the header checksum after a header byte is changed, so the damage is caught by its
    // own rule and not just by byte 9.
    const auto fixHeader = [] { SetEepromByte(9, HeaderChecksum()); };
    const std::vector<Damage> damages = {
        {"header checksum", 68, [] { SetEepromByte(9, EepromByte(9) ^ 1); }},
        {"erased key", 68, [] { ClearEeprom(); }},
        {"language image", 68, [&] { SetEepromByte(5, ImageKindLanguage); SetEepromByte(6, ImageKindLanguage); fixHeader(); }},
        {"kind bytes differ", 68, [&] { SetEepromByte(6, 0x80); fixHeader(); }},
        {"version too high", 68, [&] { SetEepromByte(7, 2); fixHeader(); }},
        {"version above the class", 72, [&] { SetEepromByte(7, 1); fixHeader(); }},
        {"device not offered", 68, [&] { SetEepromByte(8, 0); fixHeader(); }},
        {"total checksum", 68, [] { SetEepromByte(407, EepromByte(407) ^ 0x10); }},
        {"program byte", 72, [] { SetEepromByte(700, EepromByte(700) ^ 0x01); }},
        {"header part checksum", 69, [] { SetEepromByte(406, EepromByte(406) + 1); }},
        {"settings byte", 69, [] { SetEepromByte(30, EepromByte(30) + 1); }},
        {"class 8 program checksum", 43, [] { SetEepromByte(11071, EepromByte(11071) ^ 0x80); }},
        {"class 8 header", 43, [] { SetEepromByte(600, EepromByte(600) + 1); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        UseDevice(d.type);
        FillFullProject(d.type);
        BuildImage(DeviceInfo);
        // Damage is only meaningful if the sound image passed first.
        ASSERT_TRUE(ValidateImage());
        d.apply();
        EXPECT_FALSE(ValidateImage());
    }
}

TEST_F(EepromLayoutTest, ErasedKeyHasNoValidHeader)
{
    ClearEeprom();
    // A header checksum worked out over erased bytes differs from the erased byte 9, so an erased
    // key never passes the header check.
    EXPECT_EQ(HeaderChecksum(), 0x03);
    EXPECT_NE(HeaderChecksum(), EepromByte(9));
    EXPECT_EQ(EepromByte(HeaderDeviceAddr), 0xFF);
}

TEST_F(EepromLayoutTest, ClassOneVersionZeroHasNoHeaderPart)
{
    UseDevice(3);
    FillFullProject(3);
    BuildImage(DeviceInfo);
    // The built image carries version 1. With it the part checksum in 406 is checked; after
    // version 0 is set the check skips it, and the damaged byte passes.
    EXPECT_EQ(EepromByte(7), 1);
    EXPECT_TRUE(CheckPartChecksums());
    SetEepromByte(406, EepromByte(406) + 1);
    EXPECT_FALSE(CheckPartChecksums());
    SetEepromByte(7, 0);
    EXPECT_TRUE(CheckPartChecksums());
}

TEST_F(EepromLayoutTest, TariffHeaderRangeDependsOnImageFlag)
{
    for (const int type : {37, 45}) {
        SCOPED_TRACE(type);
        UseDevice(type);
        FillFullProject(type);
        BuildImage(DeviceInfo);
        // Both checks must hold on the sound image before any byte is bumped.
        ASSERT_TRUE(CheckTotalChecksum());
        EXPECT_TRUE(CheckChannelChecksums());
        SetEepromByte(500, EepromByte(500) + 1);
        // Byte 500 lies in the header range only where it ends at 584.
        EXPECT_EQ(CheckTotalChecksum(), type == 37);
        EXPECT_EQ(EepromLayout.HeaderEnd, type == 45 ? 584 : 484);
        // A changed list record breaks its channel's checksum.
        SetEepromByte(ChannelListAddress(1) + 15, EepromByte(ChannelListAddress(1) + 15) + 1);
        EXPECT_FALSE(CheckChannelChecksums());
    }
}

TEST_F(EepromLayoutTest, SmallRoutines)
{
    ClearEeprom();
    const QByteArray check("123456789");
    for (int i = 0; i < check.size(); ++i)
        SetEepromByte(100 + i, static_cast<uint8_t>(check[i]));
    // The nine digits are the usual CRC check string. A length of 0 gives 0.
    EXPECT_EQ(EepromCrc16(100, 9), 0x906E);
    EXPECT_EQ(EepromCrc16(100, 0), 0);
    // from above to sums nothing. Otherwise both ends count and the sum is kept to a byte.
    EXPECT_EQ(EepromByteSum(200, 100), 0);
    EXPECT_EQ(EepromByteSum(100, 101), static_cast<uint8_t>('1' + '2'));

    // Lists: one record with the end link counts 1; no end link stops at 201.
    ClearEeprom();
    // Zeroes 300 records of 10 bytes, so no end link appears and counting stops at its cap of 201.
    for (int a = 6036; a < 6036 + 10 * 300; ++a)
        SetEepromByte(a, 0);
    EXPECT_EQ(ListRecordCount(6036), 201);
    // 0xFF 0xFF at the list's start marks the end link in the first record, so the count is 1.
    SetEepromByte(6036, 0xFF);
    SetEepromByte(6037, 0xFF);
    EXPECT_EQ(ListRecordCount(6036), 1);

    // Addresses past the image read as erased memory and take no writes.
    SetEepromByte(EepromSize, 0);
    SetEepromByte(-1, 0);
    EXPECT_EQ(EepromByte(EepromSize + 5), 0xFF);
    EXPECT_EQ(EepromWord(EepromSize - 1), 0xFFFF);
}

TEST_F(EepromLayoutTest, TextLengthsStayInsideTheImage)
{
    ClearEeprom();
    SetEepromLayout(68);
    // On an erased image each text length reads as 65537, larger than the image itself.
    GetTextLen1();
    GetTextLen2();
    GetTextLen3();
    EXPECT_EQ(EepromLayout.TextLen1, 65537);
    EXPECT_EQ(EepromLayout.TextLen2, 65537);
    EXPECT_EQ(EepromLayout.TextLen3, 65537);
    // Block 3 would start past the image's end: its sum covers nothing.
    EXPECT_EQ(TextChecksum3(), 0xFF);
    // Block 1 starts at 408, and Sum reads bytes past the image as 0xFF.
    EXPECT_EQ(TextChecksum1(), Not(Sum(408, 408 + 65537 - 1)));

    // The lengths survive a change of layout.
    SetEepromLayout(43);
    EXPECT_EQ(EepromLayout.TextLen3, 65537);
    EXPECT_EQ(EepromLayout.UsedEnd, 11071);
    SetEepromLayout(68);
    EXPECT_EQ(EepromLayout.UsedEnd, 408 + 870);
}

} // namespace
