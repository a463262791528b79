#pragma once

// File names as the old platform judged them, so that every command that
// adds a default extension (project, CSV, LAN file) agrees on which names
// already have one.

#include <QString>

// The extension of a file name: from the last dot of its last part on, dot
// included ("report.csv" -> ".csv", "report." -> "."); empty without a dot.
QString FileExtension(const QString& name);

// The name with `extension` (dot included) appended when it has none.
QString WithDefaultExtension(const QString& name, const QString& extension);
