#pragma once

// The timelines of one channel's programs on the simulation axis: switching
// states, pulses and cycles of event-type programs, on/off periods of
// period-type programs and of the holiday period. They come from the week
// timelines WData of the edited project.

#include "engine/sim_budget.h"

// Fills SimData.K[k].P[p].Ereignisse (p = 0..n).
void WochenprogrammEreignisse(int k, int p);
void WochenprogrammEreignisse(int k, int p, TSimBudget& budget);

// Fills SimData.K[k].P[p].Zeitraeume (p = 0..n from the ranges, n+1 from the
// holiday period).
void PeriodenEreignisse(int k, int p);
void PeriodenEreignisse(int k, int p, TSimBudget& budget);

// Sorts SimData.K[k].P[p].Ereignisse by Start; equal starts keep their order.
void EreignisseSortieren(int k, int p);
