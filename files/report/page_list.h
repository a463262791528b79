#pragma once
// The pages of one report: the start state of every page, found by one
// count that draws nothing, so any page can be drawn alone from its state
// and paging forwards or backwards never depends on what was painted last.
#include "report/report_kinds.h"

#include <vector>

class TPageList {
public:
    // Counts the pages of the report with the metrics given; leaves the list
    // at page 0. A report always has at least one page.
    void Count(TPrintKind kind, const TPageMetrics& metrics, const QString& fileName);

    int PageCount() const { return static_cast<int>(Starts_.size()); }
    int PageIndex() const { return Index_; }
    bool AtFirst() const { return Index_ <= 0; }
    bool AtLast() const { return Index_ + 1 >= PageCount(); }

    // Move by one page; nothing happens at either end.
    void Next();
    void Prev();
    void Reset() { Index_ = 0; }

    // The request that draws page i (0-based) of the counted report.
    TPageRequest Request(int index) const;
    TPageRequest Current() const { return Request(Index_); }
    const std::vector<TPageState>& Starts() const { return Starts_; }

private:
    std::vector<TPageState> Starts_{ReportStart};
    TPrintKind Kind_ = TPrintKind::Project;
    TPageMetrics Metrics_ = DefaultPageMetrics();
    QString FileName_;
    int Index_ = 0;
};
