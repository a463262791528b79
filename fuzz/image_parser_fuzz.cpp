// Memory images come from a memory key or a KNX device and may hold anything:
// checking and parsing one must never read or write outside the image or the
// project, nor loop without end.

#include "devices/device_info.h"
#include "image/eeprom_layout.h"
#include "image/image_parser.h"
#include "project/project_globals.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Device types of every layout class, chosen by the input's first byte.
constexpr int Types[] = {3, 68, 69, 53, 13, 72, 73, 70, 71, 24, 37, 45, 43, 7, 5, 46, 47, 40, 26, 0};

void Exercise()
{
    ValidateImage();
    const int type = ImageDeviceType();
    SetEepromLayout(type);
    CheckTotalChecksum();
    CheckPartChecksums();
    CheckChannelChecksums();
    GetTextLen1();
    GetTextLen2();
    GetTextLen3();
    TextChecksum1();
    TextChecksum2();
    TextChecksum3();
    ParseImage();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // As it stands: the input is the image from address 0.
    ClearEeprom();
    std::memcpy(EepromImage.data(), data, std::min<size_t>(size, EepromImage.size()));
    Exercise();

    // Behind a sound header of a chosen type, so that every class's blocks
    // and chains get odd contents.
    if (size >= 1) {
        const int type = Types[data[0] % std::size(Types)];
        ClearEeprom();
        SetEepromLayout(type);
        WriteEepromHeader(ImageKindProgram, type);
        std::memcpy(EepromImage.data() + 10, data + 1, std::min<size_t>(size - 1, EepromImage.size() - 10));
        Exercise();
    }
    return 0;
}
