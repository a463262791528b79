#pragma once

// When each special program and the holiday period of a channel is active,
// and the layering of all programs into contiguous segments by priority.

#include "engine/sim_budget.h"

// Fills SimData.K[k].P[p].Perioden (p = 1..n+1; n+1 is the holiday period).
void ProgrammPerioden(int k, int p);
void ProgrammPerioden(int k, int p, TSimBudget& budget);

// Runs ProgrammPerioden for p = 1..n+1 and builds SimData.K[k].Schichten.
void ProgrammPrioritaet(int k);
void ProgrammPrioritaet(int k, TSimBudget& budget);
