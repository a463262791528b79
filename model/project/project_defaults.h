#pragma once

// Defaults of a new project, channel and row, and the small routines that
// copy and reset parts of the project.

#include "project/project_records.h"

void NewProject();
// k = 0: the whole project; 1..100: that channel alone. Both end by resetting
// the tariff data.
void InitData(TData& data, int k);
// Channel k holds something InitData(data, k) would throw away: entries or
// program times, light, astro or holiday settings, an external input, a
// service interval or a signalling target (its function alone is not data).
bool KanalHatDaten(const TData& data, int k);

TSchaltzeit NewSZEntry();
TDatumsBereich NewDBEntry(); // uses today's date from the clock
TFavorit NewFavorit();
TSoWiZeile NewSoWiRow();
TAstroZeile NewAstroRow();
void DefaultAstroTable(TAstroTab& table);
void DefaultAstroTable(); // the edited project's table

// Every stored date that is no calendar date (raw bytes from a foreign or
// damaged image) takes its field's default, as other out-of-range values do,
// so that the project can be saved: date entries, holiday periods, the
// summer/winter rule and the rows of the own summer/winter table.
void ImpossibleDatesToDefaults(TData& data);
// An every-year entry's dates as a saved project holds them: the day and
// month of the leap-year copies (Sd2016, Ed2016) in the year 2016. Its own
// dates may carry another year, in which a 29 February reads the 28th.
void EveryYearDatesFrom2016(TDatumsBereich& e);

void CopyProgram(const TP& source, TP& destination);
void CopyChannelHead(const TK& source, TK& destination);
void CopyAllPrograms(const TData& source, TData& destination);

void ClearProjektInfo(int k);
void ResetChannelKf(bool keep);
void ToggleNaechsterZustand();
