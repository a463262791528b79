// One step of the simulation chart and one keystroke in the analysis window
// on the largest project: type 37, 100 channels with about 50 switch points
// and 6 date entries each, holiday periods on 20 channels, European summer
// time, over three years.
//
// A chart step moves the view, makes sure a run covers it (the kept run, or
// a new one when the view left it), builds the pixel lists and the axis and
// paints labels, axis and bars offscreen at 1920 x 1080; "Miss" forces a new
// run on every step (the first step of a window, or a step out of the kept
// run). A keystroke reads the loads and prices, re-evaluates (the run is kept
// per project and period; a new load only reprices) and repaints the frame;
// "TariffWindow" is a change that needs a new run.
//
// Counters: "runs" new simulation runs per step.

#include "analysis/analysis_values.h"
#include "chart/chart_cache.h"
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

struct Zufall {
    uint64_t x = 12345;
    int Bis(int n)
    {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((x >> 33) % static_cast<uint64_t>(n));
    }
};

TDatum PlusTage(const TDatum& d, int64_t n) { return DatumAusTag(TagAusDatum(d) + n); }

TSchaltzeit Eintrag(uint8_t zu, TZeit t, uint8_t days)
{
    TSchaltzeit e = NewSZEntry();
    e.Ty = 0;
    e.Zu = zu;
    e.Ze = t;
    e.We = days;
    return e;
}

void Projekt()
{
    BuildDeviceInfo(37, DeviceInfo);
    NewProject();
    for (int i = 0; i < SoWiListenLaenge; ++i)
        if (SoWiRuleOfIndex(i) == 1) {
            SetSoWiRule(Data.Setting.SoWi, i);
            break;
        }
    Zufall z;
    const TDatum s{2024, 1, 1};
    for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
        for (int i = 0; i < 25; ++i) {
            const uint8_t days = static_cast<uint8_t>((z.Bis(127) + 1) << 1);
            Data.K[k].P[z.Bis(DeviceInfo.Programme + 1)].SZ.push_back(
                Eintrag(1, TZeit{z.Bis(24), z.Bis(60), 0}, days));
            Data.K[k].P[z.Bis(DeviceInfo.Programme + 1)].SZ.push_back(Eintrag(0, TZeit{z.Bis(24), 0, 0}, days));
        }
        for (int i = 0; i < 6; ++i) {
            TDatumsBereich e = NewDBEntry();
            e.Ty = i % 2 == 0 ? 0 : 100;
            e.Sd = PlusTage(s, z.Bis(1100));
            e.Ed = PlusTage(e.Sd, 1 + z.Bis(30));
            e.Sd2016 = TDatum{2016, e.Sd.Monat, e.Sd.Tag};
            e.Ed2016 = TDatum{2016, e.Ed.Monat, e.Ed.Tag};
            Data.K[k].P[1 + z.Bis(DeviceInfo.Programme)].DB.push_back(e);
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

// One chart step as the frame makes it.
void ChartSchritt(benchmark::State& state)
{
    Projekt();
    const int zoom = static_cast<int>(state.range(0));
    const bool miss = state.range(1) != 0;
    TChartSicht s;
    s.Zoom = zoom;
    s.SichtStart = {TDatum{2024, 6, 3}, TZeit{}};
    ZeilenAnordnen(s);
    const int gBreite = Breite - LabelBreite;
    const int gHoehe = Hoehe - Oben - AchsenHoehe;
    TSimulationsCache cache;
    uint64_t revision = 1;
    QImage bild(Breite, Hoehe, QImage::Format_RGB32);
    const TZoomStufe& stufe = ZoomStufe(zoom);
    int schritt = 0;
    int64_t laeufe = 0;
    int64_t schritte = 0;
    for (auto _ : state) {
        // Forward and back, so that the kept run serves as it does for a user.
        const int richtung = (schritt++ / 4) % 2 == 0 ? 1 : -1;
        s.SichtStart = SichtVerschoben(s.SichtStart, richtung * stufe.KleinSchritt, stufe.KleinEinheit);
        if (miss)
            ++revision;
        SichtAnpassen(s, gBreite);
        const TSimZeitraumTage noetig = SichtZeitraum(s.SichtStart, s.SichtSekunden);
        laeufe += cache.Sicherstellen(revision, noetig, WeitererZeitraum(noetig)) ? 1 : 0;
        ++schritte;
        PixelListeBilden(s);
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
    state.counters["runs"] = static_cast<double>(laeufe) / static_cast<double>(std::max<int64_t>(schritte, 1));
    state.counters["status"] = s.Status;
}

// One keystroke in a load edit (or a change of the tariff window).
void AnalyseTaste(benchmark::State& state)
{
    Projekt();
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
    ->ArgNames({"zoom", "miss"})
    ->Args({6, 0})
    ->Args({6, 1})
    ->Args({0, 0})
    ->Args({0, 1})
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
