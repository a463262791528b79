#pragma once

// The astro timeline of a channel: contiguous astro states over every
// simulated day plus one, from the channel's sunrise and sunset.

#include "astro/astro.h"
#include "project/simulation_records.h"

#include <vector>

// The astro years a run needs, computed once per run and year: from the
// year of the day before the first simulated day to the year of the
// period's end, and kept only for the channels that read them. The first
// of them, when it is not the last, holds only the days from that day on
// (the day before a start on 1 January is all the run reads of its year).
// Channels with equal astro inputs share their years.
struct TAstroJahre {
    int ErstesJahr = 0;
    std::vector<int> Kanaele; // ascending
    std::vector<std::size_t> Sorte; // per channel of Kanaele: which of the distinct inputs it has
    std::size_t Sorten = 0; // distinct inputs among Kanaele
    std::vector<TAstroJahr> Jahre; // per year, per distinct input
    const TAstroJahr* Kanal(int year, int k) const;
};

// Computes the years for the period in SimData and the given channels;
// YearData is left holding the last of them.
TAstroJahre AstroJahreBerechnen(std::vector<int> kanaele);

// Fills SimData.K[k].AstroZeitraeume.
void AstroEreignisse(int k);
void AstroEreignisse(int k, const TAstroJahre& jahre);
