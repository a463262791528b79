#pragma once

// Writing and deleting own holiday sets with every failure reported: the
// holiday dialogs show the message number these return (0 = done).

#include "holidays/holidays.h"

#include <QString>

#include <functional>

inline constexpr int MeldungSchreibfehler = 140; // "Error writing file"

// The file operations on the settings folder; tests put failing ones in.
struct THolidayFileOps {
    std::function<bool(const QString& from, const QString& to)> Rename;
    std::function<bool(const QString& path)> Remove;
};
THolidayFileOps SystemHolidayFileOps();

// A folder the user may write into: it exists and has a write bit (a
// folder made read-only counts as such even for root).
bool FolderWritable(const QString& dir);

// SaveHolidaySet, or 140 when the settings folder is missing or read-only or
// the file could not be written.
int SaveHolidaySetChecked(const TFeiertage& s, int ownIndex);

// Deletes own set `index` of `count` and moves the later ones down by one,
// so that the numbers stay contiguous. All or nothing: when a step fails the
// steps before it are undone, every set stays listed, and 140 comes back.
int DeleteOwnHolidaySet(int index, int count, const THolidayFileOps& ops = SystemHolidayFileOps());
