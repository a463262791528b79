#pragma once

// The one 8-bit text codec of the program: Windows-1252 by our own table, so
// that every one of the 256 codes survives a round trip.

#include <QByteArray>
#include <QString>

namespace AnsiCodec {
QString Decode(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray Encode(const QString& text);
QChar DecodeByte(unsigned char byte);
// Whether the code page holds this character.
bool Represents(char16_t c);
} // namespace AnsiCodec
