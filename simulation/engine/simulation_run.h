#pragma once

// The simulation run: checks the period in SimData, places summer time on
// the axis and builds every valid channel's result timeline Ergebnis.

#include "engine/sim_budget.h"

// Fills SimData; callers read SimData.Status afterwards (0 valid, 1..3 the
// period check, 4 more entries than one run may hold).
void SimulationBerechnen();

// Empties the channel's lists (the chart's pixel lists stay).
void KanalLoeschen(int k);

// Builds the channel's program timelines and cuts them into Ergebnis.
void KanalSimulieren(int k);

// Append the result entries of segment `segment` of the channel's Schichten.
void PeriodenZuschneiden(int k, int segment);
void EreignisseZuschneiden(int k, int segment);
