/*
 * Counts the device memory locations that the compiled copy Data2 needs, per program, per channel
 * and overall, and compares the total with the device's capacity. UpdateProgramStats copies one
 * program from Data into Data2, optimizes it and rebuilds its timeline before recounting, so the
 * counts follow the optimized program. MemoryCount also reruns the tariff sums.
 */
#include "rules/memory_count.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/sz_rules.h"
#include "project/tariff.h"
#include "rules/week_timeline.h"

#include <algorithm>


int32_t ProgramMemory(const TP& prog)
{
    // A cycle is counted here once more, on top of its count in SZ.size(), so it takes two
    // locations.
    const auto zyklen = std::count_if(prog.SZ.begin(), prog.SZ.end(), [](const TSchaltzeit& e) { return e.Ty == SZKindCycle; });
    int64_t plaetze = static_cast<int64_t>(prog.SZ.size()) + zyklen + static_cast<int64_t>(prog.DB.size());
    // An hour of 24 marks an unset time; each set SE or SA takes one location.
    if (prog.SE.Stunde < 24)
        ++plaetze;
    if (prog.SA.Stunde < 24)
        ++plaetze;
    return static_cast<int32_t>(plaetze);
}

void MemoryCount(int k)
{
    if (!RangeArray<TK, 1, MaxKanal>::Contains(k))
        return;
    int32_t speicher = 0;
    for (const TP& prog : Data2.K[k].P)
        speicher += ProgramMemory(prog);
    Data2.K[k].Speicher = speicher;

    int32_t gesamt = 0;
    for (int kanal = 1; kanal <= LetzterKanal(); ++kanal)
        gesamt += Data2.K[kanal].Speicher;
    Data2.SpeicherGesamt = gesamt;
    SumTarifProgs();
}

void AllMemoryCounts()
{
    for (int k = 1; k <= LetzterKanal(); ++k)
        MemoryCount(k);
}

int FreeMemory()
{
    // On tariff devices each channel must also fit its own slot count; a single overflowing
    // channel gives -1.
    if (DeviceInfo.FlagsA & FlagA::Tariff) {
        const int plaetze = DeviceMemSlots(DeviceInfo.Typ);
        for (int k = 1; k <= LetzterKanal(); ++k)
            if (Data2.K[k].Speicher > plaetze)
                return -1;
    }
    return DeviceInfo.Speicher - Data2.SpeicherGesamt;
}

void UpdateProgramStats(int k, int p)
{
    if (!RangeArray<TK, 1, MaxKanal>::Contains(k) || !TWK::Contains(p))
        return;
    TP& kopie = Data2.K[k].P[p];
    CopyProgram(Data.K[k].P[p], kopie);
    OptimizeProgram(kopie);
    BuildWeekTimeline(k, p);
    if (p == 0)
        WeeklyOnTime(k);
    MemoryCount(k);
}
