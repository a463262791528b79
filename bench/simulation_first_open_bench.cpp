// The first simulation in a process against the next one. A user meets the
// first: the simulation window opened on a project just loaded. Each
// measurement starts this program afresh (a child process), which measures
// inside itself, once cold and once more warm:
//
// - Open: the chart frame in a 1920 x 1080 window, made before the project
//   is loaded (the program makes its windows at start), opened at a zoom
//   (the widest, 6, or the narrowest, 0) from 03.06.2024: shown, its view
//   run and everything painted into the window's pixels; the second open is
//   the same window opened again, as the program keeps it.
// - HeldRun: the engine keeping the whole result (SimulationBerechnen) over
//   the period of the widest view, twice.
//
// Before the first open the child paints a small stand-in of the main
// window (texts in the program's fonts, a button, a table's scroll bar), as
// a user's process has painted its main window before the simulation window
// opens; its memory for pixels stays small, so the chart's first paint
// still meets memory it has not used.
//
// Projects: "largest", the largest project file the reader accepts (every
// entry the largest device takes, all kinds mixed; loaded and refreshed as
// the main window does), and "hundred", the 100-channel project.
//
// Targets: an open <= 2x the warm one and <= 50 ms; a first held run <= 3x
// a warm one. The time shown is the first (cold) wall time; counters give
// first and warm apart, wall and CPU time in ms, their ratio and whether the
// target is met ("target_met" 1), and the page faults of each open or run
// ("first_faults", "warm_faults"). Windows are painted offscreen unless
// QT_QPA_PLATFORM names another platform (xcb under Xvfb gives the X11
// figures, where the window's pixels lie in memory shared with the server).

#include "bench_projects.h"

#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "projectfile/project_file_reader.h"
#include "rules/project_refresh.h"
#include "engine/simulation_run.h"
#include "chart/chart_view.h"
#include "drawing/canvas.h"
#include "simulation/frame_simu_g.h"
#include "time/calendar.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <sys/resource.h>
#include <memory>
#include <cstdio>
#include <cstring>

namespace {

constexpr int Breite = 1920;
constexpr int Hoehe = 1080;
constexpr int WeitesterZoom = ZoomStufen - 1;
constexpr int EngsterZoom = 0;
constexpr int StandInBreite = 320;
constexpr int StandInHoehe = 400;
constexpr double OeffnenHoechstensMs = 50;
constexpr double OeffnenHoechstensMal = 2;
constexpr double LaufHoechstensMal = 3;
const TDatum SichtTag{2024, 6, 3};

enum Projekt { Groesstes, Hundert };
enum Art { Oeffnen, Gehalten };

constexpr const char* KindSchalter = "--einmal";

double WandMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool ProjektLaden(Projekt p)
{
    if (p == Hundert) {
        HundertKanaeleProjekt();
        return true;
    }
    qint64 entries = 0;
    const QByteArray inhalt = LargestFile(LargestDevice(), TGroessteArt::Mixed, entries);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("largest.pxa"));
    QFile file(pfad);
    if (!file.open(QIODevice::WriteOnly) || file.write(inhalt) != inhalt.size())
        return false;
    file.close();
    if (LoadProjectFile(QFile::encodeName(pfad)) != 0)
        return false;
    RefreshProjectData();
    return true;
}

struct TZeiten {
    double wand = 0;
    double cpu = 0;
    double fehl = 0;
};

double Seitenfehler()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_minflt + r.ru_majflt);
}

// The main window's first paint, in small.
void HauptfensterStandIn()
{
    QWidget fenster;
    fenster.resize(StandInBreite, StandInHoehe);
    auto* text = new QLabel(QStringLiteral("Plexa 0123456789"), &fenster);
    text->setFont(ArialPixel(11));
    text->move(4, 4);
    auto* fett = new QLabel(QStringLiteral("C 1"), &fenster);
    fett->setFont(ArialPixel(13, true));
    fett->move(4, 24);
    auto* knopf = new QPushButton(QStringLiteral("OK"), &fenster);
    knopf->move(4, 48);
    // The tables' scroll bars, painted with a gradient over their length.
    auto* leiste = new QScrollBar(Qt::Vertical, &fenster);
    leiste->setGeometry(StandInBreite - 16, 0, 16, StandInHoehe);
    fenster.show();
    const QImage bild = fenster.grab().toImage();
    benchmark::DoNotOptimize(bild.constBits());
}

// The simulation window as the program keeps it: made at start with the
// program's other windows, opened again and again. An open shows it, runs
// the view and paints it into the window's own pixels.
class TFenster {
public:
    explicit TFenster(int zoom)
        : zoom_(zoom)
        , fenster_(std::make_unique<QWidget>())
        , frame_(new TFrameSimuG(fenster_.get()))
    {
        fenster_->resize(Breite, Hoehe);
        frame_->setGeometry(0, 0, Breite, Hoehe);
    }
    TZeiten Oeffnen()
    {
        const double w0 = WandMs();
        const double c0 = CpuMs();
        const double f0 = Seitenfehler();
        frame_->Sicht().Zoom = zoom_;
        frame_->Sicht().SichtStart = TDatumZeit{SichtTag, TZeit{}};
        fenster_->show();
        frame_->Initialisieren();
        // Until the window is on the screen and painted, as the event loop
        // of the program brings it there.
        QCoreApplication::processEvents();
        fenster_->repaint();
        const TZeiten t{WandMs() - w0, CpuMs() - c0, Seitenfehler() - f0};
        fenster_->hide();
        return t;
    }

private:
    int zoom_;
    std::unique_ptr<QWidget> fenster_;
    TFrameSimuG* frame_;
};

TZeiten EinmalHalten()
{
    // The period of the widest view of a 1920-px window.
    const int64_t sekunden = int64_t{Breite} * ZoomStufe(WeitesterZoom).SekProPixel;
    const TSimZeitraumTage z = SichtZeitraum(TDatumZeit{SichtTag, TZeit{}}, sekunden);
    SimData.Start = TDatumZeit{z.Start, TZeit{}};
    SimData.Ende = TDatumZeit{z.Ende, TZeit{}};
    const double w0 = WandMs();
    const double c0 = CpuMs();
    const double f0 = Seitenfehler();
    SimulationBerechnen();
    return {WandMs() - w0, CpuMs() - c0, Seitenfehler() - f0};
}

// The child: loads the project, measures twice, prints
// "first_wall first_cpu warm_wall warm_cpu status".
int Kind(Art art, Projekt projekt, int zoom)
{
    TFenster fenster(zoom);
    if (!ProjektLaden(projekt)) {
        std::fprintf(stderr, "the project was refused\n");
        return 1;
    }
    HauptfensterStandIn();
    const TZeiten erst = art == Oeffnen ? fenster.Oeffnen() : EinmalHalten();
    const TZeiten warm = art == Oeffnen ? fenster.Oeffnen() : EinmalHalten();
    std::printf("%.4f %.4f %.4f %.4f %d %.0f %.0f\n", erst.wand, erst.cpu, warm.wand, warm.cpu, SimData.Status,
        erst.fehl, warm.fehl);
    return 0;
}

void Messen(benchmark::State& state, Art art)
{
    const auto projekt = static_cast<Projekt>(state.range(0));
    const int zoom = art == Oeffnen ? static_cast<int>(state.range(1)) : WeitesterZoom;
    TZeiten erst;
    TZeiten warm;
    int64_t n = 0;
    int status = 0;
    for (auto _ : state) {
        QProcess kind;
        kind.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(KindSchalter), QString::number(art), QString::number(projekt),
                QString::number(zoom)});
        if (!kind.waitForFinished(-1) || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0) {
            state.SkipWithError(("the measuring process failed: " + kind.readAllStandardError()).constData());
            return;
        }
        double w1 = 0, c1 = 0, w2 = 0, c2 = 0, f1 = 0, f2 = 0;
        if (std::sscanf(kind.readAllStandardOutput().constData(), "%lf %lf %lf %lf %d %lf %lf", &w1, &c1, &w2, &c2,
                &status, &f1, &f2)
            != 7) {
            state.SkipWithError("the measuring process gave no figures");
            return;
        }
        state.SetIterationTime(w1 / 1e3);
        erst.wand += w1;
        erst.cpu += c1;
        warm.wand += w2;
        warm.cpu += c2;
        erst.fehl += f1;
        warm.fehl += f2;
        ++n;
    }
    if (n == 0)
        return;
    const double d = static_cast<double>(n);
    state.counters["first_wall_ms"] = erst.wand / d;
    state.counters["first_cpu_ms"] = erst.cpu / d;
    state.counters["warm_wall_ms"] = warm.wand / d;
    state.counters["warm_cpu_ms"] = warm.cpu / d;
    state.counters["first_faults"] = erst.fehl / d;
    state.counters["warm_faults"] = warm.fehl / d;
    const double mal = warm.wand > 0 ? erst.wand / warm.wand : 0;
    state.counters["first_x_warm"] = mal;
    const bool erreicht = art == Oeffnen ? mal <= OeffnenHoechstensMal && erst.wand / d <= OeffnenHoechstensMs
                                         : mal <= LaufHoechstensMal;
    state.counters["target_met"] = erreicht ? 1 : 0;
    state.counters["status"] = status;
}

void Open(benchmark::State& state) { Messen(state, Oeffnen); }
void HeldRun(benchmark::State& state) { Messen(state, Gehalten); }

BENCHMARK(Open)
    ->ArgNames({"hundred", "zoom"})
    ->Args({Groesstes, WeitesterZoom})
    ->Args({Groesstes, EngsterZoom})
    ->Args({Hundert, WeitesterZoom})
    ->Args({Hundert, EngsterZoom})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HeldRun)->ArgName("hundred")->Arg(Groesstes)->Arg(Hundert)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], KindSchalter) == 0)
        return Kind(static_cast<Art>(std::atoi(argv[2])), static_cast<Projekt>(std::atoi(argv[3])), std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
