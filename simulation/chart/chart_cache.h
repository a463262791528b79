#pragma once

// The chart's simulation cache: a run is kept while the project stays the
// same (its revision) and the period a view needs lies inside the period of
// the run. Stepping and dragging within it only rebuild the pixel lists.

#include "chart/chart_view.h"

#include <cstdint>

class TSimulationsCache {
public:
    // Makes SimData hold a valid run of `revision` that covers `noetig`, or
    // a failed one (SimData.Status). A new run covers `weiter` (which holds
    // `noetig`) when that one succeeds, else `noetig` alone. True when it ran.
    bool Sicherstellen(uint64_t revision, const TSimZeitraumTage& noetig, const TSimZeitraumTage& weiter);
    // The next call runs again.
    void Vergessen() { gueltig_ = false; }

private:
    bool gueltig_ = false;
    uint64_t revision_ = 0;
    int64_t von_ = 0; // day numbers of the run kept
    int64_t bis_ = 0;
};

// A period around `noetig` that a few steps in either direction stay in:
// one view's length on each side, kept within 2008..2099 and the longest
// period a run may have.
TSimZeitraumTage WeitererZeitraum(const TSimZeitraumTage& noetig);
