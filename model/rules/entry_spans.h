#pragma once

// Where switching and date entries fall in time.

#include "project/project_records.h"

#include <cstdint>

// The dates of date entry e in year y. n is the repetition number of a series
// (kind 2) or the month of a weekday rule (kind 3).
void DBEntryRange(const TDatumsBereich& e, int year, int n, TDatumZeit& begin, TDatumZeit& end);

// Week seconds covered by a period entry that starts on day d (1..7).
void SZEntrySpan(const TSchaltzeit& e, int day, int32_t& start, int32_t& end, int& state);

bool PeriodeInnerhalbTag(const TSchaltzeit& e);
