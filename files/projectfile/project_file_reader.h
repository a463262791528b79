#pragma once

// Reading a project file into the open project.

#include <QByteArray>

#include <cstdint>

struct TDeviceInfo;

// Largest project file accepted; a project of any device the reader knows
// stays far below it.
inline constexpr qint64 MaxProjectFileBytes = 4LL * 1024 * 1024;

// Most switching and date entries, over all channels and programs, that a
// file for this device may hold: several times its memory locations, so that
// a project saved over the memory still loads.
qint64 ProjectEntryLimit(const TDeviceInfo& device);

// Makes the file the open project: 0; 134 the file is missing, not a regular
// file or cannot be read; 141 not a project file of this program (or damaged
// beyond use: too large, counts larger than the file could hold, or more
// entries than ProjectEntryLimit); 142 a
// device type the program does not know. On any result but 0 the open
// project is unchanged and the project file name is cleared. A name without
// an extension gets ".PXA".
int32_t LoadProjectFile(const QByteArray& fileName);
