#pragma once

// Sorting the switching entries of one program by up to four keys, each
// ascending or descending. Equal keys never change their order, so a sort by
// a later key keeps the order of an earlier sort within its runs.

#include "project/project_records.h"

#include <array>

// The keys by their position in the sort dialog's lists.
namespace SortKey {
inline constexpr int None = 0;
inline constexpr int Time = 1; // seconds of the day of Ze
inline constexpr int Weekday = 2; // first day of We from the user's first day of the week; 0 for no day
inline constexpr int Status = 3; // Zu
inline constexpr int Type = 4; // Ty
} // namespace SortKey

inline constexpr int SortLevels = 4;

struct TSortLevel {
    int Key = SortKey::None;
    bool Ascending = true;
    bool operator==(const TSortLevel&) const = default;
};
using TSortKeys = std::array<TSortLevel, SortLevels>;

inline constexpr int MessageWrongSelection = 53;

// The keys of the dialog's four levels from their lists: chosen[i] is the
// list position, or SortKey::None when nothing (or "(None)") is chosen.
// 0 with the keys filled in, or 53 for a choice that cannot be sorted by: no
// first key, a gap before a chosen key, or the same key twice.
int SortKeysFromChoice(const std::array<int, SortLevels>& chosen, const std::array<bool, SortLevels>& ascending,
    TSortKeys& keys);

// Reorders the entries by the levels in turn, each within the runs of equal
// keys of the levels before it; a level with no key ends the sort.
void SortSZEntries(TP& program, const TSortKeys& keys);
