/*
 * Folds project texts to the device's 7-bit form and moves them in and out of the memory image one
 * byte at a time through SetEepromByte and EepromByte. WriteEepromString clears bit 7 of every
 * character and sets it on the last one, and ReadEepromString stops at that mark. A text cut at
 * maxBytes still carries the end mark on its last written byte, so it reads back whole.
 */
#include "image/image_strings.h"

#include "io/ansi_codec.h"
#include "io/text_folding.h"
#include "image/eeprom_layout.h"

QByteArray ImageAscii(const QString& text)
{
    // Printable ASCII only: a control character means nothing on the
    // display, and DEL as a last character would read back as erased.
    constexpr char16_t FirstPrintable = 0x20;
    constexpr char16_t Del = 0x7F;
    return FoldToCharset(text, [](char16_t c) { return c >= FirstPrintable && c < Del; }).toLatin1();
}

QByteArray ImageAscii8(const QByteArray& text)
{
    return ImageAscii(AnsiCodec::Decode(text));
}

int64_t WriteEepromString(int64_t address, const QByteArray& ascii, int maxBytes)
{
    const qsizetype n = maxBytes < 0 ? ascii.size() : std::min<qsizetype>(ascii.size(), maxBytes);
    for (qsizetype i = 0; i < n; ++i) {
        // Masking first keeps a character with bit 7 from ending the text early. For "AB", this
        // writes 0x41 and then 0xC2.
        uint8_t b = static_cast<uint8_t>(ascii[i]) & 0x7F;
        if (i == n - 1)
            b |= 0x80;
        SetEepromByte(address + i, b);
    }
    // For example, writing "abc" at 100 returns 103, the next free address.
    return address + n;
}

QByteArray ReadEepromString(int64_t address, int maxBytes)
{
    QByteArray out;
    if (EepromByte(address) == EepromErased)
        return out;
    // Without a limit, the read ends at the first byte with bit 7 or at the image's end, whichever
    // comes first.
    for (int64_t a = address; a >= 0 && a < EepromSize; ++a) {
        if (maxBytes >= 0 && out.size() >= maxBytes)
            break;
        const uint8_t b = EepromByte(a);
        out.append(static_cast<char>(b & 0x7F));
        if ((b & 0x80) != 0)
            break;
    }
    return out;
}
