// Speed of the project printout on the largest project: a KNX device with 8
// channels and 16 special programs, every program filled. The preview counts
// the pages once without drawing and then draws only the page shown.

#include "report/canvas.h"
#include "report/page_list.h"
#include "rich_project.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int LargestType = 43;

void LargestProject()
{
    static bool built = false;
    if (!built) {
        BuildRichProject(LargestType, 45, 12);
        built = true;
    }
}

void BM_CountPages(benchmark::State& state)
{
    LargestProject();
    int pages = 0;
    for (auto _ : state) {
        TPageList list;
        list.Count(TPrintKind::Project, DefaultPageMetrics(), QStringLiteral("largest.plx"));
        pages = list.PageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_CountPages)->Unit(benchmark::kMillisecond);

// One page of the preview at a typical fit size, drawn from its saved state.
void BM_PaintPreviewPage(benchmark::State& state)
{
    LargestProject();
    TPageList list;
    list.Count(TPrintKind::Project, DefaultPageMetrics(), QStringLiteral("largest.plx"));
    const TPageRequest request = list.Request(list.PageCount() / 2);
    QImage image(700, 980, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(700.0 / request.Metrics.PageWidth, 980.0 / request.Metrics.PageHeight);
        TQtCanvas canvas(painter);
        benchmark::DoNotOptimize(RenderPage(canvas, request));
    }
}
BENCHMARK(BM_PaintPreviewPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
