/*
 * Defines the shared project instances and editing-state cells; each starts at zero or at its
 * type's defaults.
 */
#include "project/project_globals.h"

TData Data;
TData Data2;
TProjekt ProjektInfo;

uint8_t AktKanal = 0;
uint8_t AktProgramm = 0;
uint32_t AktEingabe = 0;
uint16_t AktSpalte = 0;
uint16_t AktZeile = 0;
uint8_t NaechsterZustand = 0;
uint32_t ZwischenablageArt = 0;
uint8_t ProjektGeaendert = 0;
int32_t Manufact = 0;
int32_t Sprache = 0;
uint8_t FirstWeekdayOffset = 0;
int32_t DatumFormat = 0;
