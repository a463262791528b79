#pragma once

// The rules every date entry of a program obeys: which kinds a device
// accepts, how a new entry joins the program without a duplicate, and the
// check code of a single entry.

#include "project/project_records.h"

#include <cstdint>

// Check codes of date entries; every one of them is an error that marks the
// program (DBFehler).
inline constexpr uint8_t DBCodeStartEqualsEnd = 136; // "Start and end must be different"
inline constexpr uint8_t DBCodeEndBeforeBegin = 137; // "End must be after begin"
inline constexpr uint8_t DBCodeOverlap = 138; // "Overlap not permitted"

// Appends a default date entry of the given kind to the current program
// (AktKanal, AktProgramm) of Data. Does nothing while the current channel or
// program is out of range.
void AddDBEntry(uint8_t kind);

// Whether the current device takes date entries of this kind at all.
bool DBKindAccepted(uint8_t kind);

// False when k or p lie outside the project, channel k is a signalling
// target or the device does not accept the entry's kind; otherwise the entry
// joins program p of channel k of Data (AddDBEntryUnique) and the result is
// true.
bool TryAddDBEntry(const TDatumsBereich& entry, int k, int p);

// Two date entries describe the same dates: the same kind and equal in the
// fields that kind uses (times by the hour only). Entries of an unknown kind
// are never equal.
bool DBEntriesEqual(const TDatumsBereich& a, const TDatumsBereich& b);

// Index of the first equal entry of program p of channel k of Data, or the
// index of the entry appended there; -1 when k or p lie outside the project.
int AddDBEntryUnique(const TDatumsBereich& entry, int k, int p);

// Check code of one date entry: 0, or one of the DBCode values. A date that
// cannot exist (a damaged file: month 13, 30 February) in a field the kind
// uses gives DBCodeEndBeforeBegin, so the entry is marked for editing instead
// of being compared as some other date.
uint8_t DBEntryCode(const TDatumsBereich& e);
