#pragma once

// The names of the project's records that the device shows besides those of
// texts/name_text: a favourite location and the own astro table keep capital
// letters of any alphabet, a channel's device name A to Z; each is cut to its
// field after cleaning, since upper-casing can lengthen a text. The dialogs
// that edit these names go through these routines; the project file and the
// clipboard keep a name as it was stored.

#include <QByteArray>
#include <QString>

#include <cstdint>

inline constexpr int FavoritNameLaenge = 22;
inline constexpr int AstroTabNameLaenge = 13;
inline constexpr int KanalGeraetNameKurz = 13;
// Devices with tariff programs name whole applications.
inline constexpr int KanalGeraetNameLang = 22;

QString FavoritName(const QString& text);
// The table name is an 8-bit string: a capital the code page lacks becomes
// a similar one it holds ("Ř" -> "R") or is left out.
QByteArray AstroTabName(const QString& text);
// The device-name length of a device by its flag word A.
int KanalGeraetNameLaenge(uint32_t flagsA);
QString KanalGeraetName(const QString& text, uint32_t flagsA);
