#pragma once

// Easter Sunday by the project's Easter rule and the Chinese New Year table,
// for the years 2000 to 2100.

#include "project/project_records.h"

#include <array>
#include <cstdint>

inline constexpr int ErstesFestJahr = 2000;
inline constexpr int LetztesFestJahr = 2100;

// Easter Sunday, in the Gregorian calendar, of the Western (rule 0) or the
// Orthodox (rule 1) church. Any other rule value counts as 0. Years are
// clamped into 1..9999.
TDatum EasterDateByRule(int year, int rule);
TDatum EasterDate(int year); // by Data.Setting.Osr

// Easter Sunday of 2000..2100 by the project's current rule; refilled by
// FillEasterTable whenever the rule or the project changes.
extern RangeArray<TDatum, ErstesFestJahr, LetztesFestJahr> EasterTable;
void FillEasterTable();
bool IsEaster(const TDatum& d);

// {month, day} of Chinese New Year of each year 2000..2100.
extern const RangeArray<std::array<uint8_t, 2>, ErstesFestJahr, LetztesFestJahr> ChineseNewYearTable;
bool IsChineseNewYear(const TDatum& d);
TDatum CNYDate(int year); // Chinese New Year of the year; {} outside 2000..2100
