#pragma once

// The number of list entries one simulation run may still create. Every
// builder takes its entries from here before it appends them; once the
// budget is spent the builders stop and the run ends with
// SimStatus::ZuVieleEintraege.

#include "project/simulation_records.h"

#include <cstdint>

struct TSimBudget {
    int64_t Frei = MaxSimEintraege;
    bool Erschoepft = false;

    // Takes n entries; false (and spent for good) when they do not fit.
    bool Nehmen(int64_t n)
    {
        if (Erschoepft || n > Frei) {
            Erschoepft = true;
            Frei = 0;
            return false;
        }
        Frei -= n;
        return true;
    }
    // Gives back entries taken in advance but not used.
    void Zurueck(int64_t n)
    {
        if (!Erschoepft)
            Frei += n;
    }
};
