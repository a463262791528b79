#pragma once

// The project instances and the editing-state cells shared by every subsystem.

#include "project/project_records.h"

#include <cstdint>

extern TData Data; // the edited project
extern TData Data2; // the compiled work copy
extern TProjekt ProjektInfo;

extern uint8_t AktKanal;
extern uint8_t AktProgramm;
extern uint32_t AktEingabe;
extern uint16_t AktSpalte;
extern uint16_t AktZeile;
extern uint8_t NaechsterZustand;
extern uint32_t ZwischenablageArt;
extern uint8_t ProjektGeaendert;
extern int32_t Manufact;
extern int32_t Sprache;
extern uint8_t FirstWeekdayOffset;
extern int32_t DatumFormat;
