#pragma once

// Turns a memory image read from a device back into the edited project Data,
// the project texts ProjektInfo and the tariff data TarifDaten.

#include "project/project_records.h"

#include <QByteArray>

#include <cstdint>

// Message number of a damaged image: chains that leave the program area or
// run in a circle, or records for programs the device does not have.
inline constexpr int ImageDamaged = 123;
// The header names no device type that has a memory image.
inline constexpr int ImageNoDevice = 125;
inline constexpr int ImageForeignDevice = 126;

// 0, 3002 when the summer/winter rule was refilled from the rule tables, or
// one of the numbers above. Whatever the image holds, only the image is read
// and only the project's own records are written.
int ParseImage();

int32_t LuxFromByte(int32_t code);
TDatum DecodeDateCode(uint16_t code);
void FixFeb29(TDatum& date);
// The list head slot of channel n in a class-7 image; -1 when the pointer
// lies before the program area.
int64_t ChannelListIndex(int n);
