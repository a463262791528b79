// Speed and memory of the simulation run and the evaluation on the largest
// projects the chart and the analysis view meet.
//
// Each project runs both ways: "Held" keeps every channel's result
// (SimulationBerechnen, then Auswerten where named; the chart), "Streamed"
// evaluates channel by channel without keeping results (SimulationAuswerten;
// the analysis view).
//
// "First" runs free every list before each run, so each run is as expensive
// as the first one in a process; "Warm" runs once before measuring and then
// reuses the lists of the run before. Time is wall-clock time, CPU the
// process's CPU time; both per run.
//
// Counters: "entries" result entries of one run, "per_entry" time per
// result entry, "peak_B_per_entry" the highest heap growth during one run
// (measured by the allocation counter below) per result entry, "status" the
// run's status.

#include "time/calendar.h"
#include "devices/device_info.h"
#include "evaluation/evaluation.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "rules/memory_count.h"
#include "rules/project_refresh.h"
#include "engine/simulation_run.h"
#include "time/summer_time.h"

#include <span>
#include "rules/week_timeline.h"
#include "time/weekday_masks.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

// Live heap bytes of the process and their peak since the last reset.
namespace {
int64_t LiveBytes = 0;
int64_t PeakBytes = 0;

void* Allocate(std::size_t n)
{
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    LiveBytes += static_cast<int64_t>(malloc_usable_size(p));
    PeakBytes = std::max(PeakBytes, LiveBytes);
    return p;
}

void Release(void* p) noexcept
{
    if (p == nullptr)
        return;
    LiveBytes -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

struct Zufall {
    uint64_t x = 12345;
    int Bis(int n)
    {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((x >> 33) % static_cast<uint64_t>(n));
    }
};

TDatum D(int y, int m, int d)
{
    return TDatum{static_cast<uint16_t>(y), static_cast<uint16_t>(m), static_cast<uint16_t>(d)};
}

TDatum PlusTage(const TDatum& d, int64_t n)
{
    return DatumAusTag(TagAusDatum(d) + n);
}

// Every list of the last run freed, so that the next run starts as the
// first run of a process does.
void SimDataFreigeben()
{
    for (TSimK& k : SimData.K) {
        k = TSimK{};
    }
    SimuWerte.Intervalle = {};
    malloc_trim(0);
}

void Geraet(int type)
{
    SimDataFreigeben();
    BuildDeviceInfo(type, DeviceInfo);
    NewProject();
    for (int i = 0; i < SoWiListenLaenge; ++i)
        if (SoWiRuleOfIndex(i) == 1) {
            SetSoWiRule(Data.Setting.SoWi, i);
            break;
        }
}

TSchaltzeit Eintrag(uint8_t ty, uint8_t zu, TZeit t, uint8_t days)
{
    TSchaltzeit e = NewSZEntry();
    e.Ty = ty;
    e.Zu = zu;
    e.Ze = t;
    e.We = days;
    return e;
}

TSchaltzeit Zyklus(TZeit von, TZeit bis, uint8_t days, uint8_t endDays, TZeit puls, TZeit pause)
{
    TSchaltzeit e = Eintrag(2, 1, von, days);
    e.En = bis;
    e.Ed = endDays;
    e.Pu = puls;
    e.Pa = pause;
    return e;
}

TDatumsBereich Datum(uint8_t ty, TDatum von, TDatum bis, int stunde)
{
    TDatumsBereich e = NewDBEntry();
    e.Ty = ty;
    e.Sd = von;
    e.Ed = bis;
    e.St = TZeit{stunde, 0, 0};
    e.Et = TZeit{stunde + 2, 0, 0};
    e.Sd2016 = TDatum{2016, von.Monat, von.Tag};
    e.Ed2016 = TDatum{2016, bis.Monat, bis.Tag};
    return e;
}

void Periode(TDatum von, int64_t tage)
{
    SimData.Start = TDatumZeit{von, TZeit{}};
    SimData.Ende = TDatumZeit{PlusTage(von, tage), TZeit{}};
}

int64_t GehalteneEintraege()
{
    int64_t n = 0;
    for (int k = 1; k <= std::min<int>(DeviceInfo.Kanaele, MaxKanal); ++k)
        n += static_cast<int64_t>(SimData.K[k].Ergebnis.size());
    return n;
}

// The chart at its widest: 100 channels, about 50 switch points and 6 date
// entries each, holiday periods on 20 channels, European summer time.
void ProjektB1()
{
    Geraet(37);
    Zufall z;
    const TDatum s = D(2024, 1, 1);
    for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
        for (int i = 0; i < 25; ++i) {
            const uint8_t days = static_cast<uint8_t>((z.Bis(127) + 1) << 1);
            const TZeit t{z.Bis(24), z.Bis(60), 0};
            Data.K[k].P[z.Bis(DeviceInfo.Programme + 1)].SZ.push_back(Eintrag(0, 1, t, days));
            Data.K[k].P[z.Bis(DeviceInfo.Programme + 1)].SZ.push_back(Eintrag(0, 0, TZeit{z.Bis(24), 0, 0}, days));
        }
        for (int i = 0; i < 6; ++i) {
            const TDatum von = PlusTage(s, z.Bis(1100));
            const uint8_t ty = i % 2 == 0 ? 0 : 100;
            Data.K[k].P[1 + z.Bis(DeviceInfo.Programme)].DB.push_back(Datum(ty, von, PlusTage(von, 1 + z.Bis(30)), 0));
        }
        if (k % 5 == 0) {
            TFerien& f = Data.Setting.Ferien[k];
            f.Fu = 1;
            f.SD = PlusTage(s, z.Bis(900));
            f.ED = PlusTage(f.SD, 14);
        }
    }
    BuildAllWeekTimelines();
    UpdateChannelKinds();
}

// The evaluation at its largest: type 43 (8 channels, 16 special programs),
// channels 1 to 3 astro channels with on/off ranges, channels 4 to 8 with
// switch points, a pulse and a cycle in every program; special programs in
// force by daily series and weekday rules. The project fits the device's
// memory, as every project the device can be given does.
void ProjektB2()
{
    Geraet(43);
    Zufall z;
    const TDatum s = D(2024, 1, 1);
    for (int k = 1; k <= 8; ++k) {
        const bool astro = k <= 3;
        Data.K[k].Kf = astro ? 1 : 0;
        for (int p = 0; p <= DeviceInfo.Programme; ++p) {
            TP& prog = Data.K[k].P[p];
            if (astro) {
                TSchaltzeit an = Eintrag(3, 3, TZeit{6 + z.Bis(3), z.Bis(60), 0}, 0xFE);
                an.Fe = TZeit{9 + z.Bis(3), 0, 0};
                prog.SZ.push_back(an);
                TSchaltzeit aus = Eintrag(3, 2, TZeit{22, z.Bis(60), 0}, 0xFE);
                aus.Fe = TZeit{23, 30, 0};
                prog.SZ.push_back(aus);
            } else {
                prog.SZ.push_back(Eintrag(0, 1, TZeit{z.Bis(12), z.Bis(60), 0}, 0xFE));
                prog.SZ.push_back(Eintrag(0, 0, TZeit{12 + z.Bis(12), z.Bis(60), 0}, 0xFE));
                TSchaltzeit puls = Eintrag(1, 1, TZeit{z.Bis(24), z.Bis(60), 0}, 0xFE);
                puls.Im = TZeit{0, 5, 0};
                prog.SZ.push_back(puls);
                const uint8_t tag = WochentagBit(1 + z.Bis(7));
                prog.SZ.push_back(Zyklus(TZeit{6, 0, 0}, TZeit{18, 0, 0}, tag, tag, TZeit{0, 1, 0}, TZeit{0, 4, 0}));
            }
            if (p == 0)
                continue;
            TDatumsBereich serie = Datum(2, PlusTage(s, z.Bis(400)), s, 8);
            serie.Ed = serie.Sd;
            serie.Dw = static_cast<uint16_t>(1 + z.Bis(3));
            prog.DB.push_back(serie);
            TDatumsBereich regel = Datum(3, s, s, 9);
            regel.Wt = static_cast<uint8_t>(1 + z.Bis(5));
            regel.Ww = static_cast<uint8_t>(1 + z.Bis(7));
            regel.Dd = 5;
            prog.DB.push_back(regel);
        }
    }
    BuildAllWeekTimelines();
    UpdateChannelKinds();
}

// 1-second cycles on 8 channels: endless, or weekly for two hours (Monday
// 08:00 to 10:00).
void ProjektB3(bool endlos)
{
    Geraet(37);
    for (int k = 1; k <= 8; ++k) {
        const TSchaltzeit e = endlos ? Zyklus(TZeit{0, 0, 0}, TZeit{0, 0, 0}, WochentagBit(1), 1, TZeit{0, 0, 1}, TZeit{0, 0, 1})
                                     : Zyklus(TZeit{8, 0, 0}, TZeit{10, 0, 0}, WochentagBit(1), WochentagBit(1),
                                         TZeit{0, 0, 1}, TZeit{0, 0, 1});
        Data.K[k].P[0].SZ.push_back(e);
    }
    BuildAllWeekTimelines();
}

// Type 37 with its memory exactly full: 100 channels with 58 daily switch
// points each.
void ProjektVoll()
{
    Geraet(37);
    for (int k = 1; k <= DeviceInfo.Kanaele; ++k)
        for (int i = 0; i < 58; ++i)
            Data.K[k].P[0].SZ.push_back(Eintrag(0, static_cast<uint8_t>(i % 2), TZeit{i * 24 / 58, (i * 7) % 60, 0}, 0xFE));
    BuildAllWeekTimelines();
}

// Result entries of a run over the period, counted channel by channel.
int64_t GestreamteEintraege()
{
    int64_t n = 0;
    TSimulationsLauf lauf;
    for (int k = 1; k <= std::min<int>(DeviceInfo.Kanaele, MaxKanal); ++k)
        lauf.Kanal(k, [&n](std::span<const TSimZeitraum> teil) { n += static_cast<int64_t>(teil.size()); });
    return n;
}

// One run (and evaluation) per iteration. first: every list is freed
// before each run, which is then as expensive as the first in a process;
// else one unmeasured run comes first, so that every measured run is warm.
template <typename Run>
void Messen(benchmark::State& state, TDatum von, int64_t tage, bool first, bool gestreamt, Run run)
{
    Periode(von, tage);
    const int64_t proLauf = gestreamt ? GestreamteEintraege() : 0;
    if (!first) {
        Periode(von, tage);
        run();
    }
    int64_t eintraege = 0;
    int64_t peak = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            SimDataFreigeben();
            state.ResumeTiming();
        }
        const int64_t vorher = LiveBytes;
        PeakBytes = LiveBytes;
        Periode(von, tage);
        run();
        peak = std::max(peak, PeakBytes - vorher);
        eintraege += gestreamt ? proLauf : GehalteneEintraege();
    }
    const int64_t letzte = gestreamt ? proLauf : GehalteneEintraege();
    state.counters["status"] = SimData.Status;
    state.counters["entries"] = static_cast<double>(letzte);
    state.counters["per_entry"] = benchmark::Counter(
        static_cast<double>(eintraege), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    if (letzte > 0)
        state.counters["peak_B_per_entry"] = static_cast<double>(peak) / static_cast<double>(letzte);
}

// On a shared machine the fastest repetition says most about the code
// (--benchmark_repetitions=5 --benchmark_report_aggregates_only=true).
double Kleinster(const std::vector<double>& werte)
{
    return werte.empty() ? 0.0 : *std::min_element(werte.begin(), werte.end());
}

void SimOnly() { SimulationBerechnen(); }
void SimUndAuswertung()
{
    SimulationBerechnen();
    Auswerten();
}

void B1_ChartWidest_First(benchmark::State& state)
{
    ProjektB1();
    Messen(state, D(2024, 1, 1), 1156, true, false, SimOnly);
}
void B1_ChartWidest_Warm(benchmark::State& state)
{
    ProjektB1();
    Messen(state, D(2024, 1, 1), 1156, false, false, SimOnly);
}
// A project the device cannot hold says nothing about what a user meets.
bool Passt(benchmark::State& state)
{
    RefreshProjectData();
    state.counters["memory_free"] = FreeMemory();
    if (FreeMemory() < 0)
        state.SkipWithError("the project does not fit the device's memory");
    return FreeMemory() >= 0;
}

void B2_EvaluationLargest_Held(benchmark::State& state)
{
    ProjektB2();
    if (!Passt(state))
        return;
    Messen(state, D(2024, 1, 1), 1157, false, false, SimUndAuswertung);
}
void B2_EvaluationLargest_Streamed(benchmark::State& state)
{
    ProjektB2();
    if (!Passt(state))
        return;
    Messen(state, D(2024, 1, 1), 1157, false, true, SimulationAuswerten);
}
// Held: refused at once (status 4). Streamed: 800 million entries.
void B3_EndlessOneSecondCycles_Held(benchmark::State& state)
{
    ProjektB3(true);
    Messen(state, D(2024, 1, 1), 1157, false, false, SimUndAuswertung);
}
void B3_EndlessOneSecondCycles_Streamed(benchmark::State& state)
{
    ProjektB3(true);
    Messen(state, D(2024, 1, 1), 1157, false, true, SimulationAuswerten);
}
void B3_WeeklyOneSecondCycles_Held_First(benchmark::State& state)
{
    ProjektB3(false);
    Messen(state, D(2024, 1, 1), 1157, true, false, SimUndAuswertung);
}
void B3_WeeklyOneSecondCycles_Held_Warm(benchmark::State& state)
{
    ProjektB3(false);
    Messen(state, D(2024, 1, 1), 1157, false, false, SimUndAuswertung);
}
void B3_WeeklyOneSecondCycles_Streamed(benchmark::State& state)
{
    ProjektB3(false);
    Messen(state, D(2024, 1, 1), 1157, false, true, SimulationAuswerten);
}
void B4_MemoryFullType37_Held_First(benchmark::State& state)
{
    ProjektVoll();
    Messen(state, D(2024, 1, 1), 1157, true, false, SimUndAuswertung);
}
void B4_MemoryFullType37_Held_Warm(benchmark::State& state)
{
    ProjektVoll();
    Messen(state, D(2024, 1, 1), 1157, false, false, SimUndAuswertung);
}
void B4_MemoryFullType37_Streamed(benchmark::State& state)
{
    ProjektVoll();
    Messen(state, D(2024, 1, 1), 1157, false, true, SimulationAuswerten);
}

BENCHMARK(B1_ChartWidest_First)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B1_ChartWidest_Warm)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B2_EvaluationLargest_Held)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B2_EvaluationLargest_Streamed)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B3_EndlessOneSecondCycles_Held)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B3_EndlessOneSecondCycles_Streamed)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster)->Iterations(1);
BENCHMARK(B3_WeeklyOneSecondCycles_Held_First)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B3_WeeklyOneSecondCycles_Held_Warm)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B3_WeeklyOneSecondCycles_Streamed)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B4_MemoryFullType37_Held_First)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B4_MemoryFullType37_Held_Warm)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);
BENCHMARK(B4_MemoryFullType37_Streamed)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Kleinster);

} // namespace

BENCHMARK_MAIN();
