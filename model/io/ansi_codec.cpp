#include "io/ansi_codec.h"

#include <array>

namespace {
// Windows-1252 for 0x80..0x9F. The five codes the code page leaves undefined
// map to the C1 control of the same value, so every byte survives a round trip.
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

constexpr int NotInCodePage = -1;

int CodeOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < HighTable.size(); ++i)
        if (HighTable[i] == c)
            return static_cast<int>(0x80 + i);
    return NotInCodePage;
}

char EncodeChar(char16_t c)
{
    const int code = CodeOf(c);
    return code == NotInCodePage ? '?' : static_cast<char>(code);
}
} // namespace

namespace AnsiCodec {

QChar DecodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(HighTable[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

bool Represents(char16_t c)
{
    return CodeOf(c) != NotInCodePage;
}

QString Decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes)
        text.append(DecodeByte(static_cast<unsigned char>(b)));
    return text;
}

QByteArray Encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes.append('?'); // one character outside the code page
            ++i;
            continue;
        }
        bytes.append(EncodeChar(c.unicode()));
    }
    return bytes;
}

} // namespace AnsiCodec
