#pragma once

// Projects the benchmarks share: the largest project file the reader
// accepts, and the 100-channel project the chart and the analysis window
// are measured on.

#include <QByteArray>

// The known device type that accepts the most entries.
int LargestDevice();

// Kinds of switching entries in the largest file.
enum class TGroessteArt { Points, Pulses, Cycles, Periods, Mixed };

// The largest project file of device `type`: one program holds as many
// entries as the device accepts, each on every day, so that the checks, the
// week timeline and the simulation see the longest lists a file can give.
// `entries` tells how many.
QByteArray LargestFile(int type, TGroessteArt kind, qint64& entries);

// Type 37, 100 channels with about 50 switch points and 6 date entries each,
// holiday periods on 20 channels, European summer time, date entries over
// 2024..2026; week timelines built.
void HundertKanaeleProjekt();
