#pragma once

// The timelines of one channel's event-type programs on the simulation
// axis: switching states, pulses and cycles. They come from the week
// timelines WData of the edited project.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "engine/period_cutting.h"
#include "engine/summer_phases.h"
#include "project/simulation_records.h"
#include "rules/week_timeline.h"

#include <algorithm>
#include <array>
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

// A week point of a program of switching points only, ready for the walk:
// the points of one second taken together.
struct TWochenpunkt {
    int64_t t = 0;
    TSimZustand Zustand = 0; // of two points in the same second the smaller code stays
    TSimZustand Letzter = 0; // the state the last of them sets, for the state before a window
};

// Lists kept from one segment to the next, and the summer phases of the run.
struct TEreignisPuffer {
    explicit TEreignisPuffer(const std::vector<TSommerIntervall>& seconds)
        : Phasen(seconds)
    {
        std::size_t cursor = 0;
        NullOhneSommer = seconds.empty() || Phasen.Phase(0, cursor).Phase == 0;
    }
    TPhasenTabelle Phasen;
    bool NullOhneSommer = true; // the period's start lies outside summer time
    std::vector<TSimEreignis> Zyklen;
    std::vector<TSimEreignis> Impulse;
    std::vector<TSimEreignis> Takte; // the pulses and cycles with their overlaps settled
    std::vector<TSimEreignis> TakteBewegt; // the same moved for summer time
    std::vector<TSimEreignis> Ereignisse; // the segment's events, for the caller
    std::vector<TSchaltpunkt> Schaltpunkte; // the same for a program of points only
    // The week points of channel WochenKanal's programs (WochenpunkteBauen),
    // made once per channel: Bereit[p] -1 not made yet, 0 not in time order,
    // 1 made.
    int WochenKanal = 0;
    std::array<int8_t, MaxProgramm + 2> WocheBereit{};
    // What the walk of a program's pulses and cycles may rely on, looked at
    // once per channel (TaktWocheBauen).
    struct TTaktWoche {
        bool Bekannt = false;
        int64_t LaengsterImpuls = -1; // -1 where the pulses are not in time order
        bool ImpulseGeordnet = false; // in time order inside one week: so is their walk
        bool ZyklenGeordnet = false; // the same for the cycles
        bool ZyklenGetrennt = false; // and no cycle starts while another runs, from week to week too
    };
    std::array<TTaktWoche, MaxProgramm + 2> TaktWoche{};
    std::array<std::vector<TWochenpunkt>, MaxProgramm + 2> Wochen;
    // The event of a permanent program, moved for summer time.
    std::vector<TSimEreignis> Dauer;
    bool DauerBekannt = false;
    // Per program of the channel being run: -1 not known yet, else whether
    // it has switching points only.
    std::array<int8_t, MaxProgramm + 2> NurPunkte{};

    // A program's events built beyond the segment they were first needed
    // for, kept for the segments of the same program that follow soon.
    struct TVorrat {
        int k = 0; // none
        int64_t von = 0; // the part of the axis the list serves
        int64_t bis = 0;
        int64_t a = 0; // the start of the last segment cut from it
        std::size_t erster = 0; // the first event a later segment still looks at
        TSimZustand zustand = SimZustand::SchaltAus; // the state the events before it leave
        std::vector<TSimEreignis> list;
    };
    std::array<TVorrat, MaxProgramm + 2> Vorrat;
    TPeriodenZuschnitt Perioden; // the channel's period-type programs
};

// The events of program p of channel k that decide its states from `von`
// to `bis` on the axis, into `list`: the same events as over the whole
// period, from the state in force somewhat before `von` on. The run builds
// a program's events only for the segments in which it is in force.
void WochenprogrammEreignisseIn(
    int k, int p, int64_t von, int64_t bis, std::vector<TSimEreignis>& list, TEreignisPuffer& puffer);

// Program p is one of the programs n-1 (always on) and n (always off) of a
// device with permanent programs. Asked for at every segment, so inline.
inline bool DauerProgramm(int p)
{
    const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    return (DeviceInfo.FlagsB & FlagB::PermanentPrograms) != 0 && (p == n - 1 || p == n);
}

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

// The state a switching point's state byte sets.
inline TSimZustand SchaltZustand(int zu)
{
    if (zu == 1)
        return SimZustand::SchaltEin;
    if (zu >= 4 && zu <= 9)
        return SimZustand::TarifZustand(zu);
    return SimZustand::SchaltAus;
}

// The part of the axis a program's events are built for: summer time moves
// a moment by at most an hour, and only earlier, so what lies on the wall
// clock before `unten` stays before `von` on the axis and what lies after
// `oben` stays after `bis`. Before `unten` only the last switching state
// counts; pulses and cycles are walked from a week (cycles two) earlier, so
// that any still running at `von`, and their overlaps, come out as in a
// walk from the period's start.
struct TFenster {
    static constexpr int64_t Rand = 2 * 3600;
    int64_t unten;
    int64_t oben;
    int64_t woche; // the week that holds `unten`
    int64_t w1;
    int64_t w2;

    TFenster(int64_t von, int64_t bis)
        : unten(std::max<int64_t>(von - Rand, 0))
        , oben(std::min(SimData.Dauer, bis + Rand))
        , woche(unten > 0 ? (unten + SimData.StartWochenSekunde) / WochenSekunden : 0)
        , w1(std::max<int64_t>(woche - 1, -1))
        , w2(std::max<int64_t>(woche - 2, -1))
    {
    }
};

// The summer-time move of a state event, as SommerzeitKorrekturListe makes
// it, for moments that come in time order: the phase ranges are walked
// beside them. The end of a state event (0) is never read, but the phase
// of that end picks the rule for a start in the repeated hour.
class TSommerLauf {
public:
    TSommerLauf(const TPhasenTabelle& phasen, const std::vector<TSommerIntervall>& sek)
        : bereiche_(phasen.Bereiche())
        , sek_(sek)
    {
        std::size_t cursor = 0;
        endeUebersprungen_ = !sek.empty() && phasen.Phase(0, cursor).Phase == 1;
        if (sek.empty())
            grenze_ = INT64_MAX;
    }
    int64_t operator()(int64_t t)
    {
        if (t >= grenze_) [[unlikely]]
            Weiter(t);
        return fest_ ? wert_ : t - minus_;
    }

private:
    static constexpr int64_t Stunde = 3600;

    void Weiter(int64_t t)
    {
        while (j_ < bereiche_.size() && t >= bereiche_[j_].Bis)
            ++j_;
        fest_ = false;
        minus_ = 0;
        if (j_ == bereiche_.size()) {
            grenze_ = INT64_MAX;
            return;
        }
        const TPhasenTabelle::TBereich& r = bereiche_[j_];
        if (t < r.Von) {
            grenze_ = r.Von;
            return;
        }
        grenze_ = r.Bis;
        if (r.Phase.Phase == 1) {
            fest_ = true;
            wert_ = sek_[static_cast<std::size_t>(r.Phase.Intervall)].Beginn;
        } else if (r.Phase.Phase == 2 || (r.Phase.Phase == 3 && !endeUebersprungen_)) {
            minus_ = Stunde;
        }
    }

    const std::vector<TPhasenTabelle::TBereich>& bereiche_;
    const std::vector<TSommerIntervall>& sek_;
    bool endeUebersprungen_ = false;
    std::size_t j_ = 0;
    int64_t grenze_ = INT64_MIN;
    bool fest_ = false;
    int64_t wert_ = 0;
    int64_t minus_ = 0;
};

// The week points of ws in that form, into `woche`; false when they are not
// in time order (the week timelines build them so), and the walk below
// cannot take them.
bool WochenpunkteBauen(const TWS& ws, std::vector<TWochenpunkt>& woche);

// The week points of program p of channel k, made once per channel into
// `puffer`; null where they are not in time order.
const std::vector<TWochenpunkt>* Wochenpunkte(int k, int p, TEreignisPuffer& puffer);

// Hands the events SchaltpunkteIn would list for a program of switching
// points only, each as visit(start, state), without listing them; visit
// returns false to stop. `woche` comes from WochenpunkteBauen.
// Without the summer move (Sommer false) the starts are handed on as they
// lie on the wall clock.
// Where SchaltpunkteLaufen begins its walk over the window f: at point i,
// the first not before `unten`, whose week seconds `offset` turns into
// seconds on the axis, with the state r of the point before it (which may
// lie in the week before) in force. True where a point at the period's
// start sets that state anyway, so that it is not handed on first. Inline:
// the walks are inlined into hot loops, whose registers a call would spoil.
inline bool PunktAnfang(
    const std::vector<TWochenpunkt>& woche, const TFenster& f, std::size_t& i, int64_t& offset, TSimZustand& r)
{
    const std::size_t n = woche.size();
    const int64_t ws0 = SimData.StartWochenSekunde;
    r = SimZustand::SchaltAus;
    i = 0;
    offset = 0;
    if (n > 0) {
        const int64_t w = (f.unten + ws0) / WochenSekunden;
        const int64_t ab = f.unten + ws0 - w * WochenSekunden;
        i = static_cast<std::size_t>(
            std::partition_point(woche.begin(), woche.end(), [ab](const TWochenpunkt& pt) { return pt.t < ab; })
            - woche.begin());
        r = (i > 0 ? woche[i - 1] : woche.back()).Letzter;
        offset = w * WochenSekunden - ws0;
        if (i == n) {
            i = 0;
            offset += WochenSekunden;
        }
    }
    return n > 0 && f.unten == 0 && woche[i].t + offset == 0;
}

template <bool Sommer = true, typename Visit>
void SchaltpunkteLaufen(
    const std::vector<TWochenpunkt>& woche, int64_t von, int64_t bis, const TPhasenTabelle& phasen, Visit visit)
{
    const TFenster f(von, bis);
    const std::size_t n = woche.size();
    // Points at or after the period's end are never listed.
    const int64_t letzte = std::min(f.oben, SimData.Dauer - 1);
    TSommerLauf sommer(phasen, SimData.SommerSek);

    TSimZustand r;
    std::size_t i;
    int64_t offset;
    const bool ersterBeiNull = PunktAnfang(woche, f, i, offset, r);
    if (!ersterBeiNull && !visit(Sommer ? sommer(f.unten) : f.unten, r))
        return;
    if (n == 0)
        return;
    const TWochenpunkt* const anfang = woche.data();
    const TWochenpunkt* const ende = anfang + n;
    const TWochenpunkt* pt = anfang + i;
    for (;;) {
        const int64_t t = pt->t + offset;
        if (t > letzte || !visit(Sommer ? sommer(t) : t, pt->Zustand))
            return;
        if (++pt == ende) {
            pt = anfang;
            offset += WochenSekunden;
        }
    }
}

// The pulses and cycles of program p of channel k that WochenprogrammEreignisseIn
// lists for the window of (von, bis), their overlaps settled, into
// puffer.Takte; false (and nothing built) for a permanent program or an
// endless cycle, which that lists apart.
bool TakteBauen(int k, int p, int64_t von, int64_t bis, TEreignisPuffer& puffer);

// No pulse or cycle of the week timeline ws (of a program that is not a
// permanent one) runs at any moment of the window of (von, bis): there
// its events are those of its switching points alone, and the window can
// be cut as that of a program of switching points only.
bool OhneTakte(const TWS& ws, int64_t von, int64_t bis);

// The week timeline holds one cycle without end.
bool EndloserZyklus(const TWS& ws);

// The summer move of the events can be made one event at a time as they are
// handed on: no pulse or cycle of puffer.Takte begins or ends in the skipped
// or the repeated hour (there it may be doubled or go), and the period does
// not begin in summer time. Then puffer.TakteBewegt holds them moved.
bool TakteUnterwegs(TEreignisPuffer& puffer);
