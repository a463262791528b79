#pragma once

// Small switching and date entries that tests of every layer build.

#include "project/project_records.h"

#include <cstdint>

// A switching entry of kind ty, state zu, time ze and weekday mask we; every
// other field as the record leaves it.
TSchaltzeit SZEntry(uint8_t ty, uint8_t zu, TZeit ze, uint8_t we);

// The same on the defaults of an entry the user adds (NewSZEntry).
TSchaltzeit NewSZEntryWith(uint8_t ty, uint8_t zu, TZeit ze, uint8_t we);

// A fixed date range from sd st to ed et.
TDatumsBereich FixedRange(TDatum sd, TZeit st, TDatum ed, TZeit et);
