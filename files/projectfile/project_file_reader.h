#pragma once

// Reading a project file into the open project.

#include <QByteArray>

#include <cstdint>

// Largest project file accepted; a project of any device the reader knows
// stays far below it.
inline constexpr qint64 MaxProjectFileBytes = 4LL * 1024 * 1024;

// Makes the file the open project: 0; 134 the file is missing, not a regular
// file or cannot be read; 141 not a project file of this program (or damaged
// beyond use: too large, or counts larger than the file could hold); 142 a
// device type the program does not know. On any result but 0 the open
// project is unchanged and the project file name is cleared. A name without
// an extension gets ".PXA".
int32_t LoadProjectFile(const QByteArray& fileName);
