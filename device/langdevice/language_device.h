#pragma once

// Language devices: a ready-made language file (".txs") becomes the language
// image of the memory key.

#include <QString>

// The device type that a language file's name belongs to; 0 when none.
int LanguageFileDeviceType(const QString& fileName);

// The message of a language file whose text would run past the end of the
// device's memory chip.
inline constexpr int MeldungSprachdateiZuLang = 145;

// Loads a language file into EepromImage as the language image of a device
// type and sets EepromLayout for it. 0 on success, else the message number:
// 60 no such file, 133 eight bytes or fewer, 131 the length fits no block
// sequence, 130 a block without its closing 0xFF 0xFF, 134 the file cannot be
// read, MeldungSprachdateiZuLang the key cannot hold the file.
int LoadEepromFile(const QString& fileName, int deviceType);
