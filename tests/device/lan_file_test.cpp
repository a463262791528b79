// The LAN file: the whole chip's image, written completely or not at all.

#include "image_fixture.h"

#include "devices/device_info.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "image/lan_file.h"

#include <QDir>
#include <QFile>

namespace {

// Each test starts from a built image for device 68 with its project filled, so WriteLanFile has a
// whole image to write. NoImageNoFile replaces this with device 0.
class LanFileTest : public ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        UseDevice(68);
        FillFullProject(68);
        BuildImage(DeviceInfo);
    }
};

TEST_F(LanFileTest, HoldsTheWholeChip)
{
    const QString path = TempPath(QStringLiteral("project.eep"));
    EXPECT_EQ(WriteLanFile(QFile::encodeName(path)), 0);
    EXPECT_EQ(GetLanFileName(), QFile::encodeName(path));
    const QByteArray bytes = ReadTestFile(path);
    // The file holds all 16384 bytes of the image from address 0, not only the part a project
    // uses. Bytes 5 and 6 are checked on their own before the whole image is compared.
    ASSERT_EQ(bytes.size(), 16384);
    EXPECT_EQ(static_cast<uint8_t>(bytes[5]), 0x82);
    EXPECT_EQ(static_cast<uint8_t>(bytes[6]), 0x82);
    EXPECT_EQ(bytes, ImageBytes(0, 16384));
}

TEST_F(LanFileTest, ReadOnlyFileIsKept)
{
    const QString path = WriteTestFile(TempPath(QStringLiteral("old.eep")), "old");
    // With only read bits set, opening for write fails, and the three bytes "old" must still be
    // there afterwards.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(WriteLanFile(QFile::encodeName(path)), LanFileWriteError);
    EXPECT_EQ(ReadTestFile(path), QByteArray("old"));
}

TEST_F(LanFileTest, UnwritablePlaceGivesAnErrorAndNoFile)
{
    // The folders are never created, so the write fails and no part of a file may be left behind.
    const QString path = TempPath(QStringLiteral("missing/folder/x.eep"));
    EXPECT_EQ(WriteLanFile(QFile::encodeName(path)), LanFileWriteError);
    EXPECT_FALSE(QFile::exists(path));
    // The name is remembered all the same, for the next export's dialog.
    EXPECT_EQ(GetLanFileName(), QFile::encodeName(path));
}

TEST_F(LanFileTest, NoImageNoFile)
{
    // Device 0 builds no image, so WriteLanFile must report an error rather than write a file.
    UseDevice(0);
    BuildImage(DeviceInfo);
    const QString path = TempPath(QStringLiteral("none.eep"));
    EXPECT_EQ(WriteLanFile(QFile::encodeName(path)), LanFileWriteError);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
