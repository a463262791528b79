#pragma once

// The timelines of one channel's event-type programs on the simulation
// axis: switching states, pulses and cycles. They come from the week
// timelines WData of the edited project.

#include "engine/period_cutting.h"
#include "engine/summer_phases.h"
#include "project/simulation_records.h"

#include <cstdint>
#include <span>
#include <vector>

// Fills SimData.K[k].P[p].Ereignisse (p = 0..n) for the whole period.
void WochenprogrammEreignisse(int k, int p);

// A switching state event: all a program with switching points only has.
struct TSchaltpunkt {
    int64_t Start = 0;
    TSimZustand Zustand = 0;
};

// Lists kept from one segment to the next, and the summer phases of the run.
struct TEreignisPuffer {
    explicit TEreignisPuffer(const std::vector<TSommerIntervall>& seconds)
        : Phasen(seconds)
    {
    }
    TPhasenTabelle Phasen;
    std::vector<TSimEreignis> Zyklen;
    std::vector<TSimEreignis> Impulse;
    std::vector<TSimEreignis> Ereignisse; // the segment's events, for the caller
    std::vector<TSchaltpunkt> Schaltpunkte; // the same for a program of points only
    TPeriodenZuschnitt Perioden; // the channel's period-type programs
};

// The events of program p of channel k that decide its states from `von`
// to `bis` on the axis, into `list`: the same events as over the whole
// period, from the state in force somewhat before `von` on. The run builds
// a program's events only for the segments in which it is in force.
void WochenprogrammEreignisseIn(
    int k, int p, int64_t von, int64_t bis, std::vector<TSimEreignis>& list, TEreignisPuffer& puffer);

// Program p is one of the programs n-1 (always on) and n (always off) of a
// device with permanent programs.
bool DauerProgramm(int p);

// Program p of channel k has switching points only (no pulse, no cycle, not
// a permanent program).
bool NurSchaltpunkte(int k, int p);

// For such a program: the events WochenprogrammEreignisseIn would list,
// each as its start and state only, written into `puffer` (which keeps its
// size from one call to the next).
std::span<const TSchaltpunkt> SchaltpunkteIn(
    int k, int p, int64_t von, int64_t bis, std::vector<TSchaltpunkt>& puffer, const TPhasenTabelle& phasen);

// Program p (0..n+1) is one of channel k's.
bool ProgrammImKanal(int k, int p);

// Sorts SimData.K[k].P[p].Ereignisse by Start; equal starts keep their order.
void EreignisseSortieren(int k, int p);
