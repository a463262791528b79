/*
 * Counts a report's pages once, drawing each page on a canvas that only counts and recording where
 * each page starts. After Count, Next, Prev and Request only index into the recorded starts,
 * clamped to the counted range.
 */
#include "report/page_list.h"

#include <algorithm>

namespace {

// Far beyond the largest project (100 channels, 17 full programs each); a
// report that gets here is stopped rather than counted for ever.
constexpr int MaxPages = 100000;

} // namespace

void TPageList::Count(TPrintKind kind, const TPageMetrics& metrics, const QString& fileName)
{
    Kind_ = kind;
    Metrics_ = metrics;
    FileName_ = fileName;
    Index_ = 0;
    Starts_.assign(1, ReportStart);
    TCountingCanvas canvas;
    TPageRequest request;
    request.Kind = kind;
    request.Metrics = metrics;
    request.FileName = fileName;
    while (true) {
        // Each page starts where the previous one stopped.
        request.Start = Starts_.back();
        request.PageIndex = PageCount() - 1;
        const TPageOutcome outcome = RenderPage(canvas, request);
        // A report that never finishes stops at MaxPages pages.
        if (outcome.Done || PageCount() >= MaxPages) {
            break;
        }
        Starts_.push_back(outcome.Next);
    }
}

void TPageList::Next()
{
    if (!AtLast()) {
        ++Index_;
    }
}

void TPageList::Prev()
{
    if (!AtFirst()) {
        --Index_;
    }
}

TPageRequest TPageList::Request(int index) const
{
    TPageRequest request;
    // Starts_ is never empty, so an index out of range gives the first or last page.
    const int i = std::clamp(index, 0, PageCount() - 1);
    request.Start = Starts_[static_cast<std::size_t>(i)];
    request.Kind = Kind_;
    request.Metrics = Metrics_;
    request.FileName = FileName_;
    request.PageIndex = i;
    request.PageCount = PageCount();
    return request;
}
