#pragma once

// Where summer time lies on the simulation axis (standard time), how a moment
// relates to it, and the move of program events and periods from wall-clock
// time onto the axis.

#include "project/simulation_records.h"

#include <cstdint>
#include <vector>

// Phase of a moment against one summer-time interval [Beginn, Ende):
// 1 the skipped hour, 2 inside summer time, 3 the repeated hour, 0 outside.
struct TSommerPhase {
    int Phase = 0;
    int Intervall = -1;
    bool operator==(const TSommerPhase&) const = default;
};

// Status for the chart and the debug dump: 4 at the begin, 2 inside, 5 the
// hour before the repeated hour, 6 the repeated hour, 0 outside.
struct TSommerStatus {
    int Status = 0;
    int Intervall = -1;
    bool operator==(const TSommerStatus&) const = default;
};

// Fills SimData.SommerStd and SimData.SommerSek for the checked period.
void SommerzeitIntervalle();
// The same intervals, in hours on the axis, of a period that starts at
// `start` and ends in `letztesJahr`, without a run.
std::vector<TSommerIntervall> SommerzeitIntervalleAb(const TDatumZeit& start, int letztesJahr);
// Hours to seconds, interval by interval.
std::vector<TSommerIntervall> InSekunden(const std::vector<TSommerIntervall>& stunden);

// Where a wall-clock moment lies on the axis: t counts seconds from the
// run's start as if the clocks never changed. In summer time and in the
// repeated hour (its first pass) one hour earlier; in the skipped hour, which
// no clock shows, at the begin of summer time; else where it is. A tariff
// boundary and the first moment of a chart view move so, as a switching point
// does.
int64_t AchseAusWandzeit(const std::vector<TSommerIntervall>& seconds, int64_t t);

// On the intervals of SimData.
bool IstSommerzeit(int64_t hour);
TSommerPhase SommerzeitPhase(int64_t t);
TSommerStatus SommerzeitStatus(int64_t t);

// The same on any interval list (seconds for phases and status, hours for
// IstSommerzeitIn).
bool IstSommerzeitIn(const std::vector<TSommerIntervall>& hours, int64_t hour);
TSommerPhase SommerzeitPhaseIn(const std::vector<TSommerIntervall>& seconds, int64_t t);
TSommerStatus SommerzeitStatusIn(const std::vector<TSommerIntervall>& seconds, int64_t t);

// SommerzeitPhaseIn for many moments: the phases of a list cut into
// ranges once; a moment is looked for first next to the previous one (the
// moments mostly come in time order), else by a binary search.
class TPhasenTabelle {
public:
    explicit TPhasenTabelle(const std::vector<TSommerIntervall>& seconds);
    // cursor: where the previous moment of the same sequence was found.
    TSommerPhase Phase(int64_t t, std::size_t& cursor) const
    {
        const std::size_t n = bereiche_.size();
        if (n == 0)
            return {};
        std::size_t& i = cursor;
        if (i >= n)
            i = 0;
        const TBereich& b = bereiche_[i];
        if (t >= b.Von) {
            if (t < b.Bis)
                return b.Phase;
            if (i + 1 == n || t < bereiche_[i + 1].Von)
                return {};
            if (t < bereiche_[i + 1].Bis)
                return bereiche_[++i].Phase;
        } else if (i == 0 || t >= bereiche_[i - 1].Bis) {
            return {};
        }
        return Suchen(t, cursor);
    }

    // Every moment from lo to hi (both included) has the same phase, put
    // into `phase`.
    bool Einheitlich(int64_t lo, int64_t hi, TSommerPhase& phase) const;

    struct TBereich {
        int64_t Von = 0;
        int64_t Bis = 0;
        TSommerPhase Phase;
    };
    // The ranges [Von, Bis) of phases 1 to 3, sorted and disjoint; every
    // moment outside them is in phase 0. A list in time order is classified
    // fastest by walking them beside it.
    const std::vector<TBereich>& Bereiche() const { return bereiche_; }

private:
    TSommerPhase Suchen(int64_t t, std::size_t& cursor) const;

    std::vector<TBereich> bereiche_;
};

// Moves events (switching states, pulses, cycles) or on/off periods onto the
// axis. Both keep the order of the list; a pulse or a period in the repeated
// hour may be doubled, a pulse or cycle wholly in the skipped hour goes.
void SommerzeitKorrekturListe(std::vector<TSimEreignis>& events, const std::vector<TSommerIntervall>& seconds);
// The same with the phase table of `seconds` made before (many lists, one run).
void SommerzeitKorrekturListe(
    std::vector<TSimEreignis>& events, const std::vector<TSommerIntervall>& seconds, const TPhasenTabelle& phasen);
void SommerzeitKorrekturPeriodenListe(
    std::vector<TSimZeitraum>& periods, const std::vector<TSommerIntervall>& seconds);
void SommerzeitKorrekturPeriodenListe(
    std::vector<TSimZeitraum>& periods, const std::vector<TSommerIntervall>& seconds, const TPhasenTabelle& phasen);

// On the Ereignisse / Zeitraeume of program p of channel k in SimData.
void SommerzeitKorrektur(int k, int p);
void SommerzeitKorrekturPerioden(int k, int p);
