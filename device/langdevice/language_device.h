#pragma once

// Language devices: a ready-made language file (".txs") becomes the language
// image of the memory key.

#include <QString>

// The device type that a language file's name belongs to; 0 when none.
int LanguageFileDeviceType(const QString& fileName);

// Loads a language file into EepromImage as the language image of a device
// type and sets EepromLayout for it. 0 on success, else the message number:
// 60 no such file, 133 eight bytes or fewer, 131 the length fits no block
// sequence (or the key cannot hold the file), 130 a block without its closing
// 0xFF 0xFF, 134 the file cannot be read.
int LoadEepromFile(const QString& fileName, int deviceType);
