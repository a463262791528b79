#pragma once

// Writing and deleting own holiday sets with every failure reported: the
// holiday dialogs show the message number these return (0 = done).

#include "holidays/holidays.h"

#include <QString>

#include <functional>

inline constexpr int MeldungSchreibfehler = 140; // "Error writing file"
// The set is deleted and the later ones renumbered, but its old file stays.
inline constexpr int MeldungAlteSetDateiBleibt = 143;

// The file operations on the settings folder; tests put failing ones in.
struct THolidayFileOps {
    std::function<bool(const QString& from, const QString& to)> Rename;
    std::function<bool(const QString& path)> Remove;
};
THolidayFileOps SystemHolidayFileOps();

// A folder the user may write into: it exists and has a write bit (a
// folder made read-only counts as such even for root).
bool FolderWritable(const QString& dir);

// SaveHolidaySet over own set file `ownIndex`, or 140 when the settings
// folder is missing or read-only, the set's name is no name or the file
// could not be written.
int SaveHolidaySetChecked(const TFeiertage& s, int ownIndex);

// Writes s as a new own set under the first free file number, which `file`
// receives; a file that is there, readable or not, is never written over.
// 0, or 140 as above.
int SaveNewHolidaySet(const TFeiertage& s, int& file);

// Deletes own set file `index` of the `count` numbered without a gap (see
// OwnHolidayFileCount) and moves the later ones down by one, so that the
// numbers stay contiguous. When a move fails the steps before it are undone
// and 140 comes back. When only the removal of the deleted set's file fails
// at the end, the set is gone from the list all the same and 143 says so;
// the file that stays is never listed and hinders no later delete.
int DeleteOwnHolidaySet(int index, int count, const THolidayFileOps& ops = SystemHolidayFileOps());
