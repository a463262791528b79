// Loading the largest project file the reader accepts and refreshing it as
// the main window does after a load must stay well under a second: a file
// from outside may fill every list up to the reader's limit.

#include "bench_projects.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "projectfile/project_file_reader.h"
#include "rules/project_refresh.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

void BM_LoadAndRefreshLargestFile(benchmark::State& state)
{
    const int type = LargestDevice();
    qint64 entries = 0;
    const QByteArray content = LargestFile(type, static_cast<TGroessteArt>(state.range(0)), entries);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.pxa"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    file.close();
    for (auto _ : state) {
        if (LoadProjectFile(QFile::encodeName(path)) != 0) {
            state.SkipWithError("the largest accepted file was refused");
            return;
        }
        RefreshProjectData();
        benchmark::DoNotOptimize(Data2.SpeicherGesamt);
    }
    state.counters["device"] = type;
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["bytes"] = static_cast<double>(content.size());
}
BENCHMARK(BM_LoadAndRefreshLargestFile)
    ->ArgName("kind")
    ->DenseRange(static_cast<int>(TGroessteArt::Points), static_cast<int>(TGroessteArt::Mixed))
    ->Unit(benchmark::kMillisecond);

// The refresh alone over lists far beyond what a file may bring (the
// 20,000 and 40,000 pulses that once took seconds): near-linear in n.
void BM_RefreshManyPulses(benchmark::State& state)
{
    BuildDeviceInfo(LargestDevice(), DeviceInfo);
    NewProject();
    auto& list = Data.K[1].P[0].SZ;
    for (int64_t i = 0; i < state.range(0); ++i) {
        TSchaltzeit e = NewSZEntry();
        e.Ty = 1;
        e.Zu = static_cast<uint8_t>(i % 2);
        e.Ze = TZeit {static_cast<int32_t>(i % 24), static_cast<int32_t>(i * 7 % 60), 0};
        e.We = 0xFE;
        e.Im = TZeit {0, 2, 0};
        list.push_back(e);
    }
    for (auto _ : state) {
        RefreshProjectData();
        benchmark::DoNotOptimize(Data2.SpeicherGesamt);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RefreshManyPulses)->RangeMultiplier(2)->Range(5000, 40000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
