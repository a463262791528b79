// One step of the simulation chart and one keystroke in the analysis window
// on the benchmark's 100-channel project (bench_projects.h) over three years.
//
// A chart step moves the view, runs its period with the result folded into
// the pixel lists as it is made, builds the axis and paints labels, axis and
// bars offscreen at 1920 x 1080. A keystroke reads the loads and prices,
// re-evaluates (the run is kept per project and period; a new load only
// reprices) and repaints the frame; "TariffWindow" is a change that needs a
// new run.
//
// Counters: "runs" new simulation runs per step.

#include "bench_projects.h"

#include "analysis/analysis_values.h"
#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/week_timeline.h"
#include "simulation/chart_renderer.h"
#include "simulation/frame_simu_a.h"
#include "time/calendar.h"
#include "time/summer_time.h"
#include "time/weekday_masks.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

constexpr int Breite = 1920;
constexpr int Hoehe = 1080;
constexpr int LabelBreite = 115;
constexpr int AchsenHoehe = 34;
constexpr int Oben = 60; // tool bar and step buttons

// One chart step as the frame makes it.
void ChartSchritt(benchmark::State& state)
{
    HundertKanaeleProjekt();
    const int zoom = static_cast<int>(state.range(0));
    TChartSicht s;
    s.Zoom = zoom;
    s.SichtStart = {TDatum{2024, 6, 3}, TZeit{}};
    ZeilenAnordnen(s);
    const int gBreite = Breite - LabelBreite;
    const int gHoehe = Hoehe - Oben - AchsenHoehe;
    QImage bild(Breite, Hoehe, QImage::Format_RGB32);
    const TZoomStufe& stufe = ZoomStufe(zoom);
    int schritt = 0;
    for (auto _ : state) {
        // Forward and back, as a user looks around.
        const int richtung = (schritt++ / 4) % 2 == 0 ? 1 : -1;
        s.SichtStart = SichtVerschoben(s.SichtStart, richtung * stufe.KleinSchritt, stufe.KleinEinheit);
        SichtAnpassen(s, gBreite);
        PixelListeStreamen(s);
        const std::vector<TAchsenMarke> marken = AchsenMarken(s);
        QPainter p(&bild);
        p.setClipRect(0, Oben, LabelBreite, gHoehe);
        p.translate(0, Oben);
        LabelsMalen(p, LabelBreite, QRect(0, 0, LabelBreite, gHoehe), s);
        p.resetTransform();
        p.setClipRect(LabelBreite, Oben, gBreite, gHoehe);
        p.translate(LabelBreite, Oben);
        ChartMalen(p, gBreite, QRect(0, 0, gBreite, gHoehe), s, marken);
        p.resetTransform();
        p.setClipRect(LabelBreite, Oben + gHoehe, gBreite, AchsenHoehe);
        p.translate(LabelBreite, Oben + gHoehe);
        AchseMalen(p, s, marken, gBreite);
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["status"] = s.Status;
}

// One keystroke in a load edit (or a change of the tariff window).
void AnalyseTaste(benchmark::State& state)
{
    HundertKanaeleProjekt();
    const bool tarif = state.range(0) != 0;
    TFrameSimuA frame;
    frame.resize(870, 578);
    frame.ZeitraumStart = {TDatum{2024, 1, 1}, TZeit{}};
    frame.ZeitraumEnde = {TDatum{2027, 1, 1}, TZeit{}};
    frame.Initialisieren();
    QLineEdit* last = frame.findChild<QLineEdit*>(QStringLiteral("FEditLeistung"));
    QPixmap bild(frame.size());
    int n = 0;
    const int vorher = frame.Laeufe();
    for (auto _ : state) {
        ++n;
        if (tarif)
            SimuWerte.ZS = TZeit{6 + n % 2, 0, 0};
        last->setText(QString::number(100 + n % 10));
        frame.Berechnen();
        frame.render(&bild);
    }
    state.counters["runs"] = static_cast<double>(frame.Laeufe() - vorher) / std::max(n, 1);
    state.counters["status"] = SimData.Status;
}

BENCHMARK(ChartSchritt)
    ->ArgName("zoom")
    ->Arg(6)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseTaste)->ArgNames({"tariffWindow"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
