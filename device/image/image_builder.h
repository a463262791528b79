#pragma once

// Fills the memory image from the open project: settings, tables, location,
// tariff data and names from Data, TarifDaten and ProjektInfo, the switching
// and date entries from the compiled work copy Data2.

#include "devices/device_info.h"
#include "project/project_records.h"

#include <cstdint>

void BuildImage(const TDeviceInfo& device);

void WriteImageWord(int64_t address, uint16_t word);
// Lux code of a light value; codes run above 255 and are stored as words.
uint16_t LuxToByte(int32_t lux);

// 16-bit date codes of the program area.
uint16_t DateCode(const TDatum& d);
uint16_t DBStartCode(const TDatumsBereich& e);
uint16_t DBEndCode(const TDatumsBereich& e);

// Minutes from the first to the second point of a period (kind 3).
int32_t PeriodMinutes(const TSchaltzeit& e, uint32_t flagsA);
