#pragma once

// The LAN file: the raw memory image, from address 0 to the highest address
// of the layout's chip, for devices that take it over the network.

#include <QByteArray>

inline constexpr int LanFileWriteError = 140;

QByteArray GetLanFileName();
void SetLanFileName(const QByteArray& name);

// The image bytes the LAN file holds for the current layout.
QByteArray LanFileContent();

// 0, or 140 when the file cannot be written; an existing file is replaced
// only by a complete new one.
int WriteLanFile(const QByteArray& fileName);
