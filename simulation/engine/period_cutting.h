#pragma once

// The result of a segment of a period-type program: its on/off periods,
// the astro timeline in the gaps between them.

#include "engine/result_sink.h"
#include "project/simulation_records.h"

#include <array>
#include <cstddef>

// Where the previous segment of the same channel left the period lists and
// the astro timeline. Segments follow one another in time, so every search
// goes on from there instead of starting at the head of the list again.
struct TZuschnittCursor {
    std::array<std::size_t, 18> periode{};
    std::size_t astro = 0;
};

void PeriodenSchneiden(const TSimK& kanal, const TSimPeriode& seg, TZuschnittCursor& cur, TErgebnisSenke& out);
