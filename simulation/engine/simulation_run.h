#pragma once

// The simulation run: checks the period in SimData, places summer time on
// the axis and builds every valid channel's result timeline Ergebnis.
//
// A channel's programs are expanded only for the segments of its layering
// in which they are in force, so a run costs in proportion to the results
// it produces. A caller that does not need every channel's results at once
// (the evaluation) takes them channel by channel and piece by piece through
// TSimulationsLauf instead of SimulationBerechnen.

#include "engine/astro_timeline.h"
#include "engine/result_sink.h"
#include "project/simulation_records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// Fills SimData; callers read SimData.Status afterwards: 0 valid, 1..3 the
// period check, 4 the results of all channels together could exceed
// MaxSimEintraege. That is decided from the project and the period before
// any channel is simulated; a refused run leaves every channel empty.
void SimulationBerechnen();

// Empties the channel's lists (the chart's pixel lists stay).
void KanalLoeschen(int k);

// Builds the channel's program timelines and cuts them into Ergebnis.
void KanalSimulieren(int k);

// Append the result entries of segment `segment` of the channel's Schichten
// from the program lists built before (WochenprogrammEreignisse,
// PeriodenEreignisse, AstroEreignisse).
void PeriodenZuschneiden(int k, int segment);
void EreignisseZuschneiden(int k, int segment);

// The most result entries channel k can produce over the period, from its
// layering (Schichten) and its week timelines.
int64_t KanalEintraegeHoechstens(int k);


// One run that hands each channel's result over in pieces instead of
// keeping it: memory stays bounded by a piece and one channel's program
// lists, whatever the length of the result. There is no entry limit.
struct TEreignisPuffer;

class TSimulationsLauf {
public:
    // Checks the period in SimData (SimData.Status) and places summer time.
    TSimulationsLauf();
    ~TSimulationsLauf();

    bool Gueltig() const { return SimData.Status == SimStatus::Gueltig; }

    // Refuses the run as SimulationBerechnen does when the results of all
    // channels together could exceed MaxSimEintraege (SimData.Status 4):
    // for a caller whose time, not memory, grows with the results. The
    // channels stay layered for Kanal, and their lists keep their memory
    // from run to run (a caller that runs again and again, the chart).
    void Begrenzen();

    // Layers and simulates channel k and hands its result to `teil`; the
    // channel's lists are empty afterwards. Nothing for an invalid channel.
    // `fertig`, when given, sees the channel's lists (its program periods)
    // once the result is through, before they are emptied.
    void Kanal(int k, const TErgebnisTeil& teil, const std::function<void(TSimK&)>& fertig = {});

private:
    TAstroJahre jahre_;
    std::unique_ptr<TEreignisPuffer> puffer_;
    bool begrenzt_ = false; // layered by Begrenzen, lists kept
};
