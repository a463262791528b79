#pragma once

// The image files of the service windows, from the image as it stands.

#include <QByteArray>

// Bytes 0 to the current chip's highest address; empty without a chip.
QByteArray EepromDumpContent();

// The program area of the device type's image followed by its CRC, high byte
// first. Classes without a program area give the CRC of nothing: two zero
// bytes.
QByteArray ProgramAreaDumpContent(int deviceType);
