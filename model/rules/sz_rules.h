#pragma once

// The rules every switching entry of a program obeys: which kinds a channel
// accepts, how a new entry joins an equal one, how a program is tidied before
// it is counted and written to the device, and the check codes of its
// switching entries.

#include "project/project_records.h"

#include <cstdint>

// Check codes of switching entries: below 128 a hint, from 128 an error that
// marks the program (SZFehler).
inline constexpr uint8_t SZCodeNightBreakPriority = 5;
inline constexpr uint8_t SZCodeWeekdayMissing = 128;
inline constexpr uint8_t SZCodePulseDurationMissing = 129;
inline constexpr uint8_t SZCodePulseOverMidnight = 130;
inline constexpr uint8_t SZCodeCyclePulseMissing = 131;
inline constexpr uint8_t SZCodeCyclePauseMissing = 132;
inline constexpr uint8_t SZCodeCycleEndDay = 133;
inline constexpr uint8_t SZCodeOverlap = 134;
inline constexpr uint8_t SZCodeStartEqualsEnd = 135;
inline constexpr uint8_t SZCodeErrorFirst = 128;

// Appends a default entry of the given kind and state to the current program
// (AktKanal, AktProgramm) of Data and returns it (valid until that list
// changes). Does nothing, and returns null, while the current channel or
// program is out of range.
TSchaltzeit* AddSZEntry(uint8_t kind, uint8_t state);

// Whether channel k takes an entry of this kind and state: false for a
// signalling target, a kind the channel does not offer, or a channel outside
// the project. Every edit of an entry's kind or state asks this.
bool SZEntryAccepted(const TSchaltzeit& entry, int k);

// Whether program p can hold the entry: a program whose memory place keeps
// its two time ranges has no room for a period, which the memory image
// could not carry.
bool SZEntryFitsProgram(const TSchaltzeit& entry, int p);

// False when channel k is a signalling target, does not accept the entry's
// kind (or state), program p cannot hold it (SZEntryFitsProgram), or k / p
// lie outside the project; otherwise the entry is added or merged into
// program p of channel k of Data.
bool TryAddSZEntry(const TSchaltzeit& entry, int k, int p);

// Merges the entry into the first equal entry of program p of channel k of
// Data (its weekday mask gets the new days) or appends it. Returns the index
// of the entry that holds it, or -1 when k or p lie outside the project.
int AddOrMergeSZEntry(const TSchaltzeit& entry, int k, int p);

// Sorts both entry lists of one program, drops switching entries without a
// time, merges equal switching entries and removes duplicate date entries.
void OptimizeProgram(TP& program);

// OptimizeProgram on programs 0..16 of channels 1..Kanaele.
void OptimizeAll(TData& project);

// Recomputes the check codes of the switching entries of program p of
// channel k of Data and the program's SZFehler; nothing when k or p lie
// outside the project.
void CheckSZEntries(int k, int p);
// The same on one program record (flag words from DeviceInfo).
void CheckSZEntries(TP& program);

// End point of an entry for the week graph: minutes of the day and the
// weekday mask of the end.
void SZEntryEnd(const TSchaltzeit& e, int32_t& minutes, uint8_t& mask);

// Order of the date-entry kinds in a sorted program; a lower number first.
int DBKindRank(uint8_t kind);
