#pragma once

// The evaluation of a simulation run: tariff intervals, switchings, on-times
// per tariff, energy and costs per channel, all into SimuWerte.

#include "project/simulation_records.h"

// Evaluates the results of the last SimulationBerechnen; does nothing
// unless SimData.Status is 0.
void Auswerten();

// Simulates the period in SimData and evaluates it channel by channel,
// taking each channel's result in pieces instead of keeping it: SimuWerte
// as SimulationBerechnen and Auswerten would leave it, without their entry
// limit and with memory for one channel's program lists only. The result
// lists of SimData stay empty; SimData.Status is the period check's.
void SimulationAuswerten();
void TarifIntervalleBilden();
void KanalReset(int k);
void KanalAuswerten(int k);
