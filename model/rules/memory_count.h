#pragma once

// Memory locations that the compiled work copy Data2 uses in the device, and
// the per-program refresh that keeps Data2, the week timeline and the counts
// in step with Data.

#include "project/project_records.h"

#include <cstdint>

// Memory locations of one program: a cycle takes two, each time range one.
int32_t ProgramMemory(const TP& prog);

// Speicher of channel k and SpeicherGesamt in Data2, then the tariff sums.
void MemoryCount(int k);
void AllMemoryCounts();

// Free locations of the device; -1 on a tariff device as soon as one channel
// uses more than its own slots. Negative: the project does not fit.
int FreeMemory();

// Program p of channel k from Data into Data2, optimized there; its week
// timeline, the weekly on-time (program 0) and the channel's memory count.
void UpdateProgramStats(int k, int p);
