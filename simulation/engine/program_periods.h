#pragma once

// When each special program and the holiday period of a channel is active.

#include "project/simulation_records.h"

// Fills SimData.K[k].P[p].Perioden (p = 1..n+1; n+1 is the holiday period).
void ProgrammPerioden(int k, int p);

// The program number of the holiday period: n+1.
int FerienProgramm();

// ProgrammPerioden for p = 1..n+1, with one work buffer for all.
void AlleProgrammPerioden(int k);
