/*
 * Builds the service-window dump files from the global image: the program-area dump copies bytes
 * from the current layout's ProgStart for the type's area size, then appends that range's CRC,
 * high byte first.
 */
#include "image/debug_images.h"

#include "image/eeprom_layout.h"
#include "image/lan_file.h"

QByteArray EepromDumpContent()
{
    return LanFileContent();
}

QByteArray ProgramAreaDumpContent(int deviceType)
{
    const int32_t start = EepromLayout.ProgStart;
    const int32_t size = ProgramAreaSize(deviceType);
    QByteArray out;
    out.reserve(size + 2);
    for (int64_t a = start; a < int64_t{start} + size; ++a)
        out.append(static_cast<char>(EepromByte(a)));
    const uint16_t crc = EepromCrc16(start, size);
    out.append(static_cast<char>(crc >> 8));
    out.append(static_cast<char>(crc & 0xFF));
    return out;
}
