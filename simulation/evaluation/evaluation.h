#pragma once

// The evaluation of a simulation run: tariff intervals, switchings, on-times
// per tariff, energy and costs per channel, all into SimuWerte.

#include "project/simulation_records.h"

// Does nothing unless SimData.Status is 0.
void Auswerten();
void TarifIntervalleBilden();
void KanalReset(int k);
void KanalAuswerten(int k);
