#pragma once

// The result of a segment of a period-type program: its on/off periods,
// the astro timeline in the gaps between them.

#include "engine/period_timelines.h"
#include "engine/result_sink.h"
#include "engine/summer_phases.h"
#include "project/simulation_records.h"

#include <array>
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

// Writes a run of segments' entries straight into the sink's gathering
// place, one compare per entry; the state entry the sink holds back ends
// where the first of them starts. Ende() before the sink takes anything
// else.
class TSegmentSchreiber {
public:
    explicit TSegmentSchreiber(TErgebnisSenke& senke)
        : senke_(senke)
    {
    }
    void operator()(const TSimZeitraum& z)
    {
        if (ziel_ == grenze_) [[unlikely]] {
            const TErgebnisSenke::TPlatz p = Nachschub(senke_, ziel_, z.Start);
            ziel_ = p.von;
            grenze_ = p.bis;
        }
        *ziel_++ = z;
    }
    void Ende()
    {
        if (ziel_ != nullptr)
            senke_.Belegt(ziel_);
    }

private:
    // Static: the writer's address never leaves the loop that writes, so
    // its pointers can stay in registers.
    static TErgebnisSenke::TPlatz Nachschub(TErgebnisSenke& senke, TSimZeitraum* ziel, int64_t start);

    TErgebnisSenke& senke_;
    TSimZeitraum* ziel_ = nullptr;
    TSimZeitraum* grenze_ = nullptr;
};

// Where the segment before left the channel's astro timeline.
struct TAstroZeiger {
    const TSimZeitraum* anfang;
    const TSimZeitraum* bei;
    const TSimZeitraum* ende;

    TAstroZeiger(std::span<const TSimZeitraum> astro, std::size_t index)
        : anfang(astro.data())
        , bei(astro.data() + index)
        , ende(astro.data() + astro.size())
    {
    }
    std::size_t Index() const { return static_cast<std::size_t>(bei - anfang); }
};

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
    // Every segment of the channel's Schichten (of a channel of
    // period-type programs), but those of no program or of no length.
    void Segmente(TSimK& kanal, TErgebnisSenke& out);

private:
    struct TProgramm {
        bool geprueft = false; // fenster set where the program takes builds around its segments
        std::unique_ptr<TPeriodenFenster> fenster;
    };

    // The segments von to bis (exclusive) of the channel's Schichten.
    void Abschnitte(TSimK& kanal, std::size_t von, std::size_t bis, TErgebnisSenke& out);
    // The program's builds around its segments, or nullptr where it has
    // its list over the whole period (made at its first segment).
    TPeriodenFenster* Fenster(const TSimPeriode& seg)
    {
        const TProgramm& p = programme_[static_cast<std::size_t>(seg.Prog)];
        return p.geprueft ? p.fenster.get() : FensterAnlegen(seg);
    }
    TPeriodenFenster* FensterAnlegen(const TSimPeriode& seg);
    int64_t Weiter(const TSimK& kanal, std::size_t index) const;

    int k_ = 0;
    const TPhasenTabelle* phasen_ = nullptr;
    TZuschnittCursor cur_;
    std::array<TProgramm, 18> programme_;
    TPeriodenArbeit arbeit_;
};
