#pragma once

// The names of the project's records that the device shows: a favourite
// location, the own astro table and a channel's device name. Each holds only
// upper-case A to Z, digits, blanks, "-" and "/" (texts/name_text) and is cut
// to its field after cleaning, since upper-casing can lengthen a text. The
// dialogs that edit these names and the project-file reader both go through
// these routines, so a name one of them accepts the other keeps unchanged.

#include <QByteArray>
#include <QString>

#include <cstdint>

inline constexpr int FavoritNameLaenge = 22;
inline constexpr int AstroTabNameLaenge = 13;
inline constexpr int KanalGeraetNameKurz = 13;
// Devices with tariff programs name whole applications.
inline constexpr int KanalGeraetNameLang = 22;

QString FavoritName(const QString& text);
// The table name is an 8-bit string.
QByteArray AstroTabName(const QString& text);
// The device-name length of a device by its flag word A.
int KanalGeraetNameLaenge(uint32_t flagsA);
QString KanalGeraetName(const QString& text, uint32_t flagsA);
