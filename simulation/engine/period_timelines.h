#pragma once

// The on/off periods of one channel's period-type programs and of its
// holiday period on the simulation axis, from the week timelines WData.

// Fills SimData.K[k].P[p].Zeitraeume (p = 0..n from the ranges, n+1 from the
// holiday period).
void PeriodenEreignisse(int k, int p);
