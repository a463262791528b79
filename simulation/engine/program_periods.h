#pragma once

// When each special program and the holiday period of a channel is active,
// and the layering of all programs into contiguous segments by priority.

#include "project/simulation_records.h"

// Fills SimData.K[k].P[p].Perioden (p = 1..n+1; n+1 is the holiday period).
void ProgrammPerioden(int k, int p);

// Runs ProgrammPerioden for p = 1..n+1 and builds SimData.K[k].Schichten.
void ProgrammPrioritaet(int k);
