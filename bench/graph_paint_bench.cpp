// Speed of the week graph on the largest week at the finest raster: 1440
// slots of 14 pixels on each of the seven days, a program full of points,
// pulses, cycles and periods. A full repaint must stay well under a frame
// (16 ms); the rebuild of the slot arrays runs after every change.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "graph/graph_renderer.h"
#include "graph/graph_slots.h"
#include "project/project_globals.h"
#include "projectfile/project_file_reader.h"
#include "rules/week_timeline.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Device = 68; // points, pulses and cycles
constexpr int FinestRaster = 5; // 1 minute

// 400 entries: points every few minutes on changing days, pulses, cycles
// with an end and one endless cycle.
TP& LargestWeek()
{
    static bool built = false;
    if (!built) {
        BuildDeviceInfo(Device, DeviceInfo);
        AktKanal = 1;
        AktProgramm = 0;
        TP& p = Data.K[1].P[0];
        p.SZ.clear();
        for (int i = 0; i < 400; ++i) {
            TSchaltzeit e;
            const int minute = (i * 7) % 1440;
            e.Ze = {minute / 60, minute % 60, 0};
            e.We = static_cast<uint8_t>((0xFE >> (i % 7)) & 0xFE);
            switch (i % 10) {
            case 7:
            case 8:
                e.Ty = SZKindPulse;
                e.Zu = 1;
                e.Im = {0, 20, 0};
                break;
            case 9:
                e.Ty = SZKindCycle;
                e.We = 0x80 >> (i % 7);
                e.En = {(minute / 60 + 3) % 24, 0, 0};
                e.Ed = e.We;
                e.Pu = {0, 1, 0};
                e.Pa = {0, 2, 0};
                break;
            default:
                e.Ty = SZKindPoint;
                e.Zu = static_cast<uint8_t>(i % 2);
                break;
            }
            p.SZ.push_back(e);
        }
        p.SZ[9].Ed = 1;
        built = true;
    }
    return Data.K[1].P[0];
}

void BM_RebuildSlotArrays(benchmark::State& state)
{
    const TP& p = LargestWeek();
    const TGraphMasse m = GraphMasse(2, FinestRaster, 1200);
    auto marken = std::make_unique<TSlotMarken>();
    for (auto _ : state) {
        BuildWeekTimeline(1, 0);
        StartMarkenFuellen(p, m.RasterMinuten, marken->Start);
        ZustandMarkenFuellen(WData[1][0], m.RasterMinuten, TAstroBand{}, marken->Zustand);
        benchmark::DoNotOptimize(marken->Zustand[3][700]);
    }
}
BENCHMARK(BM_RebuildSlotArrays)->Unit(benchmark::kMillisecond);

// The known device whose projects the project file reader accepts with the
// most entries.
int LoadersLargestDevice()
{
    int best = DefaultDeviceType();
    qint64 most = 0;
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        TDeviceInfo d;
        BuildDeviceInfo(type, d);
        if (IsKnownDevice(type) && ProjectEntryLimit(d) > most) {
            most = ProjectEntryLimit(d);
            best = type;
        }
    }
    return best;
}

// The graph's refresh after an accepted edit (the program's week timeline and
// both slot arrays) on the 1-minute grid, for a program of n pulses each on
// every day: 800, and as many entries as the project file reader accepts
// (Arg 0), on the device it accepts most for. Target: under a frame (16 ms).
void BM_RefreshAfterEdit(benchmark::State& state)
{
    BuildDeviceInfo(LoadersLargestDevice(), DeviceInfo);
    const int n = state.range(0) != 0 ? static_cast<int>(state.range(0)) : static_cast<int>(ProjectEntryLimit(DeviceInfo));
    TP& p = Data.K[2].P[0];
    p.SZ.clear();
    for (int i = 0; i < n; ++i) {
        TSchaltzeit e;
        const int second = static_cast<int>(int64_t{i} * 86400 / n);
        e.Ty = SZKindPulse;
        e.Zu = 1;
        e.Ze = {second / 3600, second / 60 % 60, second % 60};
        e.We = 0xFE;
        e.Im = {0, 0, 5};
        p.SZ.push_back(e);
    }
    const TGraphMasse m = GraphMasse(2, FinestRaster, 1200);
    auto marken = std::make_unique<TSlotMarken>();
    for (auto _ : state) {
        BuildWeekTimeline(2, 0);
        StartMarkenFuellen(p, m.RasterMinuten, marken->Start);
        ZustandMarkenFuellen(WData[2][0], m.RasterMinuten, TAstroBand{}, marken->Zustand);
        benchmark::DoNotOptimize(marken->Zustand[3][700]);
    }
    BuildDeviceInfo(Device, DeviceInfo);
    state.counters["entries"] = n;
    state.counters["timeline_items"] = static_cast<double>(WData[2][0].Impulse.size());
}
BENCHMARK(BM_RefreshAfterEdit)->Arg(800)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole grid at once, as after a raster change; the screen repaints
// only the visible part.
void BM_PaintWholeGrid(benchmark::State& state)
{
    const TP& p = LargestWeek();
    const TGraphMasse m = GraphMasse(2, FinestRaster, 1200);
    auto marken = std::make_unique<TSlotMarken>();
    BuildWeekTimeline(1, 0);
    StartMarkenFuellen(p, m.RasterMinuten, marken->Start);
    ZustandMarkenFuellen(WData[1][0], m.RasterMinuten, TAstroBand{}, marken->Zustand);
    TGraphBild bild;
    bild.Masse = &m;
    bild.Marken = marken.get();
    bild.Programm = &p;
    bild.Editor.Maus = {3, 700, 0};
    bild.SichtBreite = 1200;
    const int visible = static_cast<int>(state.range(0));
    const QRect clip(0, 0, visible != 0 ? visible : m.Breite(), m.Hoehe());
    QImage image(clip.width(), m.Hoehe(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        GitterMalen(painter, bild, clip);
    }
    state.counters["cells"] = 7.0 * clip.width() / m.SlotBreite;
}
BENCHMARK(BM_PaintWholeGrid)->Arg(0)->Arg(1200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
