#pragma once

// The project checks: the codes of the date entries, holiday periods, own
// summer/winter table, own astro table and tariff programs, the error flags
// of programs, channels and the project, the 24-hour hints of the two time
// ranges, and the search for the first error, which names the place the
// main window moves the cursor to.

#include "project/project_records.h"

#include <cstdint>

// Position of the first error found by FindFirstError. Each search starts
// from the values below (which are also the values at program start).
inline constexpr int32_t FehlerKanalStart = 1;
inline constexpr int32_t FehlerProgrammStart = 0;
inline constexpr int32_t FehlerSZStart = -1;
inline constexpr int32_t FehlerDBStart = -1;
inline constexpr int32_t FehlerEinstellungStart = -1;
inline constexpr int32_t FehlerAstroTabStart = -1;
inline constexpr int32_t FehlerTarifStart = 0;

extern int32_t FehlerKanal; // channel of the error
extern int32_t FehlerProgramm; // program of the error
extern int32_t FehlerSZ; // index of the faulty switching entry
extern int32_t FehlerDB; // index of the faulty date entry
extern int32_t FehlerEinstellung; // channel of the faulty holiday period, 0 for the own summer/winter table
extern int32_t FehlerAstroTab; // 0 when the own astro table is faulty
extern int32_t FehlerTarif; // number 1..100 of the faulty tariff program

// Hints of the two time ranges of a program (Code24E, Code24A).
inline constexpr int32_t Code24NightBreak = 1;
inline constexpr int32_t Code24LightOff = 2;
inline constexpr int32_t Code24LightOn = 3;
inline constexpr int32_t Code24NightOn = 4;

// Codes of the date entries of program p of channel k of Data and the
// program's DBFehler; nothing when k or p lie outside the project.
void CheckDBEntries(int k, int p);
// The same on one program record.
void CheckDBEntries(TP& program);

// Fehler of channel k := 255 when one of its programs 0..16 has SZFehler or
// DBFehler set, else 0; nothing when k lies outside the project.
void UpdateChannelErrorFlag(int k);

// Codes of the holiday periods of channels 1..Kanaele and SoWiFehler.
void CheckFerien();
// Fehler of the own astro table.
void CheckAstroTab();
// The project's Fehler from the channels, holiday periods, tables and
// tariff programs (runs CheckTarif first).
void UpdateErrorFlag();

// Every check of the project: switching and date entries of programs 0..16
// of channels 1..Kanaele with the channel flags, then the holiday periods,
// the astro table, the tariff programs and the project's error flag.
void CheckAll();

// Runs CheckAll and fills FehlerKanal .. FehlerTarif with the place of the
// first error; true when the project has an error.
bool FindFirstError();

// The 24-hour hints of the "Light On" and "Night Break" ranges of program p
// of channel k; nothing when k or p lie outside the project.
void SetRange24hCodes(int k, int p);
