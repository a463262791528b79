/*
 * Keeps the chart from rerunning the simulation. Sicherstellen compares the project revision and
 * the needed day range with the range it recorded from the last run, and only on a miss runs
 * through Laufen, which writes the period into the global SimData before SimulationBerechnen.
 * WeitererZeitraum widens a needed period so that later steps still hit the kept run.
 */
#include "chart/chart_cache.h"

#include "engine/simulation_run.h"
#include "project/simulation_records.h"
#include "time/calendar.h"

#include <algorithm>

namespace {

constexpr int64_t Tag = 86400;

void Laufen(const TSimZeitraumTage& z)
{
    SimData.Start = TDatumZeit{z.Start, TZeit{}};
    SimData.Ende = TDatumZeit{z.Ende, TZeit{}};
    SimulationBerechnen();
}

} // namespace

bool TSimulationsCache::Sicherstellen(
    uint64_t revision, const TSimZeitraumTage& noetig, const TSimZeitraumTage& weiter)
{
    const int64_t von = TagAusDatum(noetig.Start);
    const int64_t bis = TagAusDatum(noetig.Ende);
    // The kept range must contain the needed one on both sides; an invalid last run always reruns.
    if (gueltig_ && revision_ == revision && von_ <= von && bis <= bis_)
        return false;
    Laufen(weiter);
    // Avoids running the same period twice when widening changed nothing.
    if (SimData.Status != SimStatus::Gueltig && !(weiter == noetig))
        Laufen(noetig);
    gueltig_ = SimData.Status == SimStatus::Gueltig;
    revision_ = revision;
    // Read back from SimData, so the kept range is whichever period actually ran.
    von_ = TagAusDatum(SimData.Start.Datum);
    bis_ = TagAusDatum(SimData.Ende.Datum);
    return true;
}

TSimZeitraumTage WeitererZeitraum(const TSimZeitraumTage& noetig)
{
    const int64_t von = TagAusDatum(noetig.Start);
    const int64_t bis = TagAusDatum(noetig.Ende);
    if (bis <= von)
        return noetig;
    const int64_t erster = TagAusDatum(TDatum{2008, 1, 1});
    const int64_t letzter = TagAusDatum(TDatum{2100, 1, 1}); // exclusive
    const int64_t hoechstens = (MaxSimDauer - 1) / Tag;
    // One view length per side, shrunk so the whole stays within hoechstens days; a view longer
    // than hoechstens gives a negative half, clamped to 0, so noetig comes back unchanged.
    const int64_t rand = std::max<int64_t>(0, std::min(bis - von, (hoechstens - (bis - von)) / 2));
    const int64_t a = std::max(erster, std::min(von, von - rand));
    const int64_t b = std::max(bis, std::min(letzter, bis + rand));
    if (a >= von && b <= bis)
        return noetig;
    return {DatumAusTag(a), DatumAusTag(b)};
}
