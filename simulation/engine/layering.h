#pragma once

// The layering of a channel's programs into contiguous segments by
// priority: in each segment the highest program in force.

#include "project/simulation_records.h"

// Runs ProgrammPerioden for p = 1..n+1 and builds SimData.K[k].Schichten.
void ProgrammPrioritaet(int k);
