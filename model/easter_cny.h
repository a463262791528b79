#pragma once

// Easter Sunday by the project's Easter rule and the Chinese New Year table,
// for the years 2000 to 2100.

#include "project_records.h"

TDatum EasterDate(int year); // by Data.Setting.Osr
void FillEasterTable();
bool IsEaster(const TDatum& d);
bool IsChineseNewYear(const TDatum& d);
TDatum CNYDate(int year); // Chinese New Year of the year; {} outside 2000..2100
