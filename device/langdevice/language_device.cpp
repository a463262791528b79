/*
 * Finds the device type whose file stem a language file's name contains, and loads a language file
 * into the EEPROM image as text blocks. Loading clears the image, sets the layout and header for
 * the device type, and copies the file to the layout's text start. Its length must equal the first
 * one, two or three text lengths the layout reports, and each block must end in 0xFF 0xFF. Those
 * markers become 0x00 0x00 before one checksum per block is stored, going down from TextSumAddr.
 */
#include "langdevice/language_device.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "image/eeprom_layout.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

constexpr int LanguageFamilyWithSuffix = 4; // its stems are followed by "_"
constexpr std::array<int, 2> LanguageFamiliesPlain{5, 6};

bool EndsBlock(int64_t blockEnd)
{
    return EepromByte(blockEnd - 2) == 0xFF && EepromByte(blockEnd - 1) == 0xFF;
}

void CloseBlock(int64_t blockEnd)
{
    SetEepromByte(blockEnd - 2, 0x00);
    SetEepromByte(blockEnd - 1, 0x00);
}

} // namespace

int LanguageFileDeviceType(const QString& fileName)
{
    // Stems of this family match only when a '_' follows them. This family is searched before the
    // others, and the first type whose stem the name contains wins, with case ignored.
    for (int type : ManufactDevices(LanguageFamilyWithSuffix))
        if (fileName.contains(DeviceFileStem(type) + QLatin1Char('_'), Qt::CaseInsensitive))
            return type;
    for (int family : LanguageFamiliesPlain)
        for (int type : ManufactDevices(family))
            if (fileName.contains(DeviceFileStem(type), Qt::CaseInsensitive))
                return type;
    return 0;
}

int LoadEepromFile(const QString& fileName, int deviceType)
{
    if (!QFileInfo::exists(fileName))
        return 60;
    ClearEeprom();
    SetEepromLayout(deviceType);
    WriteEepromHeader(ImageKindLanguage, deviceType);
    const int64_t start = EepromLayout.TextStart;
    // A file that does not fit on the key behind the text start is refused
    // before it is read: it could never be written whole, and a cut text
    // would leave the device without the end of it.
    const int64_t room = int64_t{EepromHighestAddress(EepromLayout.ChipType)} + 1 - start;

    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return 134;
    if (file.size() > room)
        return MeldungSprachdateiZuLang;
    // One byte more than fits is asked for. With room 100, a file that grew to 101 bytes after the
    // size check is caught below.
    const QByteArray bytes = file.read(room + 1);
    if (file.error() != QFileDevice::NoError)
        return 134;
    if (bytes.size() > room)
        return MeldungSprachdateiZuLang; // it grew while being read
    for (qsizetype i = 0; i < bytes.size(); ++i)
        SetEepromByte(start + i, static_cast<uint8_t>(bytes[i]));
    const int64_t end = start + bytes.size();
    if (end <= start + 8)
        return 133;

    GetTextLen1();
    GetTextLen2();
    GetTextLen3();
    const int64_t n = end - start;
    const int64_t len1 = EepromLayout.TextLen1;
    const int64_t len2 = EepromLayout.TextLen2;
    const int64_t len3 = EepromLayout.TextLen3;
    const int64_t sumAddr = EepromLayout.TextSumAddr;
    // With len1 1000 and len2 500, a 1500-byte file takes the two-block branch, and its blocks
    // must end at start+1000 and start+1500. If len2 is 0, the first branch wins.
    if (n == len1) {
        EepromLayout.TextLen2 = 0;
        if (!EndsBlock(end))
            return 130;
        CloseBlock(end);
        SetEepromByte(sumAddr, TextChecksum1());
    } else if (n == len1 + len2) {
        if (!EndsBlock(start + len1) || !EndsBlock(end))
            return 130;
        CloseBlock(start + len1);
        CloseBlock(end);
        SetEepromByte(sumAddr, TextChecksum1());
        SetEepromByte(sumAddr - 1, TextChecksum2());
    } else if (n == len1 + len2 + len3) {
        if (!EndsBlock(start + len1) || !EndsBlock(start + len1 + len2) || !EndsBlock(end))
            return 130;
        CloseBlock(start + len1);
        CloseBlock(start + len1 + len2);
        CloseBlock(end);
        SetEepromByte(sumAddr, TextChecksum1());
        SetEepromByte(sumAddr - 1, TextChecksum2());
        SetEepromByte(sumAddr - 2, TextChecksum3());
    } else {
        return 131;
    }
    return 0;
}
