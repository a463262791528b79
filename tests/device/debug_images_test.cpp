// The image files of the service windows: the whole chip, and the program
// area with its CRC.

#include "image_fixture.h"

#include "devices/device_info.h"
#include "image/debug_images.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"

namespace {

class DebugImagesTest : public ImageTest {};

TEST_F(DebugImagesTest, ProgramAreaWithItsCrcHighByteFirst)
{
    UseDevice(68); // class 2: 84 slots, 2 channels
    FillFullProject(68);
    CompileWorkCopy();
    BuildImage(DeviceInfo);
    const QByteArray eec = ProgramAreaDumpContent(68);
    ASSERT_EQ(eec.size(), (84 + 2 + 1) * 10 + 2);
    EXPECT_EQ(eec.left(870), ImageBytes(EepromLayout.ProgStart, 870));
    const uint16_t crc = EepromCrc16(EepromLayout.ProgStart, 870);
    EXPECT_NE(crc, 0);
    EXPECT_EQ(uint8_t(eec[870]), crc >> 8);
    EXPECT_EQ(uint8_t(eec[871]), crc & 0xFF);
    EXPECT_EQ(EepromDumpContent(), ImageBytes(0, 16384));
}

TEST_F(DebugImagesTest, ClassesWithoutAProgramAreaGiveTwoZeroBytes)
{
    for (const int type : {43, 37}) { // classes 8 and 7
        UseDevice(type);
        CompileWorkCopy();
        BuildImage(DeviceInfo);
        EXPECT_EQ(ProgramAreaDumpContent(type), QByteArray(2, '\0')) << type;
    }
}

} // namespace
