// Speed of the simulation run and the evaluation on the largest projects the
// chart and the analysis view meet, and the refusal of a run whose result
// would not fit the entry budget.

#include "time/calendar.h"
#include "devices/device_info.h"
#include "evaluation/evaluation.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "engine/simulation_run.h"
#include "time/summer_time.h"
#include "rules/week_timeline.h"
#include "time/weekday_masks.h"

#include <benchmark/benchmark.h>

#include <cstdint>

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

void Geraet(int type)
{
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

int64_t Eintraege()
{
    int64_t n = 0;
    for (int k = 1; k <= MaxKanal; ++k)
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

// The evaluation at its largest: an analysis device, 8 channels, 16 special
// programs with daily series and weekday rules, cycles and pulses, 3 astro
// channels.
void ProjektB2()
{
    Geraet(7);
    Zufall z;
    const TDatum s = D(2024, 1, 1);
    for (int k = 1; k <= 8; ++k) {
        Data.K[k].Kf = k <= 3 ? 1 : 0;
        for (int p = 0; p <= DeviceInfo.Programme; ++p) {
            TP& prog = Data.K[k].P[p];
            for (int i = 0; i < 6; ++i) {
                prog.SZ.push_back(Eintrag(0, 1, TZeit{z.Bis(12), z.Bis(60), 0}, 0xFE));
                prog.SZ.push_back(Eintrag(0, 0, TZeit{12 + z.Bis(12), z.Bis(60), 0}, 0xFE));
            }
            TSchaltzeit puls = Eintrag(1, 1, TZeit{z.Bis(24), z.Bis(60), 0}, 0xFE);
            puls.Im = TZeit{0, 5, 0};
            prog.SZ.push_back(puls);
            TSchaltzeit zyklus = Eintrag(2, 1, TZeit{6, 0, 0}, WochentagBit(1 + z.Bis(7)));
            zyklus.En = TZeit{18, 0, 0};
            zyklus.Ed = zyklus.We;
            zyklus.Pu = TZeit{0, 1, 0};
            zyklus.Pa = TZeit{0, 4, 0};
            prog.SZ.push_back(zyklus);
            if (p == 0)
                continue;
            TDatumsBereich serie = Datum(2, PlusTage(s, z.Bis(400)), PlusTage(s, z.Bis(400)), 8);
            serie.Ed = serie.Sd;
            serie.Dw = 1 + z.Bis(3);
            prog.DB.push_back(serie);
            TDatumsBereich regel = Datum(3, s, s, 9);
            regel.Wt = 1 + z.Bis(5);
            regel.Ww = 1 + z.Bis(7);
            regel.Dd = 5;
            prog.DB.push_back(regel);
        }
    }
    BuildAllWeekTimelines();
    UpdateChannelKinds();
}

void B1_ChartWidest(benchmark::State& state)
{
    ProjektB1();
    for (auto _ : state) {
        Periode(D(2024, 1, 1), 1156);
        SimulationBerechnen();
        benchmark::DoNotOptimize(SimData.K[1].Ergebnis.data());
    }
    state.counters["status"] = SimData.Status;
    state.counters["entries"] = static_cast<double>(Eintraege());
    int64_t ereignisse = 0;
    for (int k = 1; k <= MaxKanal; ++k)
        for (const TSimP& p : SimData.K[k].P)
            ereignisse += static_cast<int64_t>(p.Ereignisse.size());
    state.counters["events"] = static_cast<double>(ereignisse);
}
BENCHMARK(B1_ChartWidest)->Unit(benchmark::kMillisecond);

void B2_EvaluationLargest(benchmark::State& state)
{
    ProjektB2();
    int64_t eintraege = 0;
    for (auto _ : state) {
        Periode(D(2024, 1, 1), 1157);
        SimulationBerechnen();
        Auswerten();
        eintraege += Eintraege();
    }
    state.counters["status"] = SimData.Status;
    state.counters["entries"] = static_cast<double>(Eintraege());
    // Time per result entry (simulation and evaluation together).
    state.counters["per_entry"]
        = benchmark::Counter(static_cast<double>(eintraege), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(B2_EvaluationLargest)->Unit(benchmark::kMillisecond);

void B3_EndlessOneSecondCycles(benchmark::State& state)
{
    Geraet(37);
    for (int k = 1; k <= 8; ++k) {
        TSchaltzeit e = Eintrag(2, 1, TZeit{0, 0, 0}, WochentagBit(1));
        e.En = e.Ze;
        e.Ed = 1;
        e.Pu = TZeit{0, 0, 1};
        e.Pa = TZeit{0, 0, 1};
        Data.K[k].P[0].SZ.push_back(e);
    }
    BuildAllWeekTimelines();
    for (auto _ : state) {
        Periode(D(2024, 1, 1), 1157);
        SimulationBerechnen();
    }
    state.counters["status"] = SimData.Status;
}
BENCHMARK(B3_EndlessOneSecondCycles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
