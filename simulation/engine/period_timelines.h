#pragma once

// The on/off periods of one channel's period-type programs and of its
// holiday period on the simulation axis, from the week timelines WData.

#include "engine/summer_phases.h"
#include "project/simulation_records.h"
#include "rules/week_timeline.h"

#include <cstdint>
#include <utility>
#include <vector>

// Fills SimData.K[k].P[p].Zeitraeume (p = 0..n from the ranges, n+1 from the
// holiday period).
void PeriodenEreignisse(int k, int p);
// The same with the phase table of SimData.SommerSek made before.
void PeriodenEreignisse(int k, int p, const TPhasenTabelle& phasen);

// Lists kept from one build to the next.
struct TPeriodenArbeit {
    std::vector<std::pair<TSimZustand, std::size_t>> offen;
    std::vector<TSimZeitraum> rest;
    std::vector<TSimZeitraum> fertig;
};

// The week's periods as they repeat, from one of them on: period `z` of the
// week's list [anfang, ende) lies `offset` seconds later on the axis; after
// the last one the list starts again a week later. It never runs out.
struct TMusterLauf {
    const TSimZeitraum* anfang = nullptr;
    const TSimZeitraum* ende = nullptr;
    const TSimZeitraum* z = nullptr;
    int64_t offset = 0;

    static constexpr bool Da() { return true; }
    int64_t Start() const { return z->Start + offset; }
    int64_t Ende() const { return z->Ende + offset; }
    TSimZeitraum Jetzt() const { return {z->Start + offset, z->Ende + offset, z->Zustand, z->Prog}; }
    void Weiter()
    {
        if (++z == ende) {
            z = anfang;
            offset += WochenSekunden;
        }
    }
};

// The on/off periods of one program of ranges (p = 0..n, not a permanent
// program) around the stretches in which it is in force, instead of over
// the whole period.
//
// Equal states merge across touching ranges and an off range cuts the on
// ranges it overlaps, so a period depends on its neighbours. A moment that
// no range covers (none starts before it and ends at or after it) parts
// those chains: the periods of the ranges starting before it end before
// it. The list is built from such a moment at or before the segment's
// start up to one at least an hour after its end (summer time moves
// periods up to an hour earlier); cut to the segment, it gives what the
// list over the whole period gives. Away from the period's start and end
// the list is copied from the periods of one week, built once.
class TPeriodenFenster {
public:
    TPeriodenFenster(int k, int p);
    // The same with working lists kept from one build to the next.
    TPeriodenFenster(int k, int p, TPeriodenArbeit& arbeit);
    // lauf_ points into wochen_.
    TPeriodenFenster(const TPeriodenFenster&) = delete;
    TPeriodenFenster& operator=(const TPeriodenFenster&) = delete;

    // False when the program's ranges leave no such moment (they cover the
    // whole week, or are damaged): then only the list over the whole period
    // will do.
    bool Moeglich() const { return moeglich_; }

    // The list covers segment [a, b) (seconds) of the segments that come in
    // time order.
    bool Deckt(int64_t a, int64_t b) const;
    // Builds the list anew for segment [a, b) and on up to `weiter` (at
    // least b), for the segments to come.
    void Abdecken(int64_t a, int64_t b, int64_t weiter, const TPhasenTabelle& phasen, TPeriodenArbeit& arbeit);

    const std::vector<TSimZeitraum>& Liste() const { return liste_; }

    // Away from the period's start and end and from a change of summer
    // time, segment [a, b) (of the segments that come in time order) needs
    // no list of its own: `lauf` gets the first of the week's periods, as
    // they repeat, that decide it (the ones before it end before a). False
    // where that does not hold; then Abdecken() will do.
    bool AusMuster(int64_t a, int64_t b, const TPhasenTabelle& phasen, TMusterLauf& lauf)
    {
        // The list Abdecken() would build for the segment lies between the
        // free moments around it, within the longest covered stretch of
        // [a, b + 1 h]: its periods are the week's periods that start
        // there, all moved by the same shift. The ones before them end
        // before a, the ones after them start after b, so the week's
        // periods without those bounds give the segment what the list
        // gives. Asked at every segment: only a segment that leaves the
        // stretch of the shift found last looks any further.
        const int64_t von = a - kette_ - 1;
        const int64_t bis = b + Stunde + kette_ + 1;
        if (!(von > 0 && von >= gleichVon_ && bis < gleichBisDauer_) && !Verschiebung(von, bis, phasen))
            return false;
        // The walk goes on from where the segment before left it. The
        // periods starting before ab (before the shift) end before a; when
        // the program was last in force more than a day before, the walk
        // starts at the first of them instead.
        const int64_t ab = a + gleich_ - kette_ - 1;
        if (!musterGesetzt_ || lauf_.Start() < ab - Tag)
            MusterSuchen(ab);
        lauf = lauf_;
        lauf.offset -= gleich_;
        while (lauf.Start() < a && lauf.Ende() <= a)
            lauf.Weiter();
        lauf_.z = lauf.z;
        lauf_.offset = lauf.offset + gleich_;
        return true;
    }

    // The shift summer time gives every moment of [von, bis] when they all
    // lie in standard time (0) or all inside the same summer (one hour); -1
    // when some lie in a skipped or repeated hour or the stretch crosses a
    // change.
    static int64_t GemeinsameVerschiebung(const TPhasenTabelle& phasen, int64_t von, int64_t bis);
    // Where the stretch from `von` with the same shift as [von, bis] ends
    // (exclusive); INT64_MAX when [von, bis] has none.
    static int64_t GleicheVerschiebungBis(const TPhasenTabelle& phasen, int64_t von, int64_t bis);

private:
    struct TAbgedeckt { // the moments (Von, Bis] of the week are covered
        int64_t Von = 0;
        int64_t Bis = 0;
    };

    // The covered stretch holding the moment t of the axis, or nullptr;
    // `woche` gets the offset of t's week from the week seconds.
    const TAbgedeckt* Abdeckung(int64_t t, int64_t& woche) const;
    int64_t FreiBis(int64_t t) const; // the latest free moment not after t
    int64_t FreiAb(int64_t t) const; // the earliest free moment not before t
    static constexpr int64_t Stunde = 3600;
    static constexpr int64_t Tag = 86400;

    void Anlegen(TPeriodenArbeit& arbeit);
    // AusMuster() for a segment that leaves the stretch of one shift known:
    // false where the week's periods do not serve the stretch [von, bis].
    bool Verschiebung(int64_t von, int64_t bis, const TPhasenTabelle& phasen);
    // Looks up the first of the week's periods starting from ab on (before
    // the shift) for AusMuster(), unless its walk is already past it.
    void MusterSuchen(int64_t ab);
    void Bauen(int64_t von, int64_t bis, const TPhasenTabelle& phasen, TPeriodenArbeit& arbeit);
    void RohBauen(int64_t von, int64_t bis, TPeriodenArbeit& arbeit);
    // The week's periods starting in [von, bis) as they repeat: not yet
    // moved by summer time (verschiebung < 0), or all moved back by
    // `verschiebung` seconds, those of no length left out.
    void AusDerWoche(int64_t von, int64_t bis, int64_t ws, int64_t verschiebung);
    void Verschieben(const TPhasenTabelle& phasen);

    int k_;
    int p_;
    bool moeglich_ = true;
    bool gebaut_ = false;
    int64_t von_ = 0;
    int64_t bis_ = 0;
    std::vector<TAbgedeckt> abgedeckt_; // sorted, apart; from two weeks before to one after
    int64_t frei_ = 0; // a free moment of the week (week seconds)
    std::vector<TSimZeitraum> muster_; // the periods of the week from frei_ on
    std::vector<TSimZeitraum> wochen_; // those of them that last, for AusMuster()
    int64_t kette_ = 0; // the longest covered stretch
    bool musterGesetzt_ = false; // AusMuster() goes on from lauf_ (before the shift)
    TMusterLauf lauf_;
    int64_t gleichVon_ = 0; // from gleichVon_ up to gleichBis_ (exclusive) summer time shifts by gleich_
    int64_t gleichBis_ = 0;
    int64_t gleich_ = 0;
    int64_t gleichBisDauer_ = 0; // gleichBis_, at most the period's length
    std::vector<TSimZeitraum> liste_;
};
