#pragma once

// Writing and deleting own holiday sets with every failure reported: the
// holiday dialogs show the message number these return (0 = done).

#include "holidays/holidays.h"

#include <QString>

#include <functional>

inline constexpr int MeldungSchreibfehler = 140; // "Error writing file"
// The set is deleted and the later ones renumbered, but its old file stays.
inline constexpr int MeldungAlteSetDateiBleibt = 143;
// The set's file no longer holds the set as it was listed (another copy of
// the program changed, deleted or renumbered the sets): nothing was written.
inline constexpr int MeldungSetAnderswoGeaendert = 144;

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

// The operations of the set dialog on a set as it was listed (its position
// in HolidaySetNames, or in the combined list): each first makes sure that
// the set's file still holds what was listed, and writes, renames or deletes
// nothing when it does not (144). Without that check a set renumbered by
// another copy of the program would be written over with the one shown.

// SaveHolidaySetChecked over the file of listed own set `ownIndex`. Once
// written, the list keeps the new name and stamp of that set.
int SaveListedHolidaySet(const TFeiertage& s, int ownIndex);
// DeleteOwnHolidaySet of the file of listed own set `ownIndex`; once the
// delete was tried the sets are listed again, whatever came of it. On 144
// the list is left as it was, for RelistHolidaySetsFollowing.
int DeleteListedHolidaySet(int ownIndex, const THolidayFileOps& ops = SystemHolidayFileOps());
// Reads set `combinedIndex` of the combined list into `set` as the source
// of a copy or a rename: 0, or 144 (and an empty set) when its file no
// longer holds what was listed.
int LoadListedHolidaySet(int combinedIndex, TFeiertage& set);
// Lists the sets afresh and returns the position in the new list of the set
// at `combinedIndex` of the old one: a set whose file was only renumbered is
// found again under its new number; otherwise `combinedIndex` is kept.
int RelistHolidaySetsFollowing(int combinedIndex);
