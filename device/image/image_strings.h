#pragma once

// Texts inside the memory image: 7-bit characters, bit 7 set on the last one.

#include <QByteArray>
#include <QString>

#include <cstdint>

// The 7-bit form a device can show, one byte per character: printable ASCII
// stays, a letter with diacritics loses them ("ü" -> "u"), anything else
// becomes '?' ("Ø"). A byte with bit 7 would end the text early, so nothing
// outside ASCII may reach the image. The project keeps its names as they were
// typed or stored; this is where they meet the device.
QByteArray ImageAscii(const QString& text);
// The same for an 8-bit project text in the system code page.
QByteArray ImageAscii8(const QByteArray& text);

// Writes at most maxBytes characters (no limit when negative) from the
// address, bit 7 set on the last; nothing for an empty text. Returns the
// address after the text.
int64_t WriteEepromString(int64_t address, const QByteArray& ascii, int maxBytes = -1);

// Empty when the first byte is erased (0xFF); otherwise the characters with
// bit 7 cleared up to and including the first byte with bit 7. Never reads
// past the image's end, nor past maxBytes characters when that is not
// negative.
QByteArray ReadEepromString(int64_t address, int maxBytes = -1);
