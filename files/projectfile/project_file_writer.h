#pragma once

// The project file: the whole edited project as ini-style text, and the name
// of the file the project was last loaded from or saved to.

#include <QByteArray>

#include <cstdint>
#include <optional>

extern QByteArray ProjektDateiName; // 8-bit, empty at program start

bool HasProjectFileName();
QByteArray GetProjectFileName();
void SetProjectFileName(const QByteArray& name);

// The bytes of the project file for the current project, device record,
// tariff data and evaluation settings; nullopt when a stored date is not a
// calendar date. The years of the every-year date entries become 2016.
std::optional<QByteArray> BuildProjectFile();

// Writes the project file: 0, or 140 on any failure. The previous file is
// replaced only by a complete new one; the file name is taken over and the
// project marked unchanged only after a successful write.
int32_t SaveProjectFile(const QByteArray& fileName);
