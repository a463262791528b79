#pragma once

// The result of a segment of a period-type program: its on/off periods,
// the astro timeline in the gaps between them.

#include "engine/period_timelines.h"
#include "engine/result_sink.h"
#include "engine/summer_phases.h"
#include "project/simulation_records.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <span>

// Where the previous segment of the same channel left the period lists and
// the astro timeline. Segments follow one another in time, so every search
// goes on from there instead of starting at the head of the list again.
struct TZuschnittCursor {
    std::array<std::size_t, 18> periode{};
    std::size_t astro = 0;
};

// Segment seg from the list of its program in the channel's P[].Zeitraeume.
void PeriodenSchneiden(const TSimK& kanal, const TSimPeriode& seg, TZuschnittCursor& cur, TErgebnisSenke& out);
// The same from `list`, the periods of the segment's program (the whole
// list, or a part of it holding all that decides the segment); `index`
// where the previous segment left that list.
void PeriodenSchneiden(const TSimK& kanal, std::span<const TSimZeitraum> list, const TSimPeriode& seg,
    std::size_t& index, std::size_t& astro, TErgebnisSenke& out);

// The segments of one channel's period-type programs and of its holiday
// period, in time order: each program's periods are built only around the
// segments in which it is in force, where that is possible, else once over
// the whole period into the channel's lists.
class TPeriodenZuschnitt {
public:
    TPeriodenZuschnitt();
    ~TPeriodenZuschnitt();
    TPeriodenZuschnitt(const TPeriodenZuschnitt&) = delete;
    TPeriodenZuschnitt& operator=(const TPeriodenZuschnitt&) = delete;

    // Starts channel k (its lists emptied before), with the summer phases
    // of the run.
    void Beginnen(int k, const TPhasenTabelle& phasen);

    // Segment `index` of the channel's Schichten.
    void Segment(TSimK& kanal, std::size_t index, TErgebnisSenke& out);

private:
    int64_t Weiter(const TSimK& kanal, std::size_t index) const;

    int k_ = 0;
    const TPhasenTabelle* phasen_ = nullptr;
    TZuschnittCursor cur_;
    std::bitset<18> geprueft_; // fenster_ set where the program takes builds around its segments
    std::array<std::unique_ptr<TPeriodenFenster>, 18> fenster_;
    TPeriodenArbeit arbeit_;
};
