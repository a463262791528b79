/*
 * Every position here is a running sum of CellSpan, which gives 0 for a hidden or out-of-range
 * cell, so hidden cells drop out of every sum without special cases. Fixed cells are summed from
 * 0, and scrolling cells from FixedBoundary starting at `first`. The scroll limits (MaxFirst,
 * ClampFirst, FirstToShow) are built on LastFullyVisible and on a backward fit from a target cell.
 * The ordinal functions map scroll-bar positions to cells by counting shown scrolling cells only.
 * No function keeps state.
 */
#include "grid/grid_geometry.h"

#include <algorithm>

namespace {

int Count(const TGridAxis& axis)
{
    return static_cast<int>(axis.Extents.size());
}

} // namespace

bool CellHidden(const TGridAxis& axis, int cell)
{
    // Out-of-range indices count as hidden, so callers may pass -1 or a cell past the end and get
    // span 0.
    return cell < 0 || cell >= Count(axis) || axis.Extents[static_cast<size_t>(cell)] < 0;
}

int CellSpan(const TGridAxis& axis, int cell)
{
    if (CellHidden(axis, cell))
        return 0;
    // Extent 20 with LineWidth 1 gives 21; extent 0 still takes 1 pixel for its line, while a
    // negative extent takes none.
    return axis.Extents[static_cast<size_t>(cell)] + axis.LineWidth;
}

int FixedBoundary(const TGridAxis& axis)
{
    int p = 0;
    // The min keeps the loop within the list when FixedCount exceeds it.
    for (int c = 0; c < std::min(axis.FixedCount, Count(axis)); ++c)
        p += CellSpan(axis, c);
    return p;
}

int TotalSpan(const TGridAxis& axis)
{
    int p = 0;
    for (int c = 0; c < Count(axis); ++c)
        p += CellSpan(axis, c);
    return p;
}

int CellStart(const TGridAxis& axis, int first, int cell)
{
    if (cell < 0 || cell >= Count(axis))
        return -1;
    if (cell < axis.FixedCount) {
        int p = 0;
        for (int c = 0; c < cell; ++c)
            p += CellSpan(axis, c);
        return p;
    }
    if (cell < first)
        return -1;
    // Example: extents {30,20,40,50}, FixedCount 1, LineWidth 1, first 2: cell 3 starts at 31 + 41
    // = 72, and cell 1 is scrolled out and gives -1.
    int p = FixedBoundary(axis);
    for (int c = first; c < cell; ++c)
        p += CellSpan(axis, c);
    return p;
}

int CellAtPos(const TGridAxis& axis, int first, int pos, int viewExtent)
{
    if (pos < 0 || pos >= viewExtent)
        return -1;
    const int fixedEnd = std::min(axis.FixedCount, Count(axis));
    int p = 0;
    for (int c = 0; c < fixedEnd; ++c) {
        p += CellSpan(axis, c);
        if (pos < p)
            return c;
    }
    // The max keeps a `first` inside the fixed part from counting fixed cells twice; a hidden cell
    // adds 0 to p, so pos can never match it.
    for (int c = std::max(first, fixedEnd); c < Count(axis); ++c) {
        p += CellSpan(axis, c);
        if (pos < p)
            return c;
    }
    // Reached when pos lies past the last cell's line but still inside the viewport.
    return -1;
}

int LastFullyVisible(const TGridAxis& axis, int first, int viewExtent)
{
    int p = FixedBoundary(axis);
    int last = first - 1;
    for (int c = first; c < Count(axis); ++c) {
        const int s = CellSpan(axis, c);
        // A cell counts only when its line fits too: with 31 pixels left and LineWidth 1, extent
        // 30 fits and extent 31 does not.
        if (p + s > viewExtent)
            break;
        p += s;
        last = c;
    }
    return last;
}

int FullyVisibleCount(const TGridAxis& axis, int first, int viewExtent)
{
    const int last = LastFullyVisible(axis, first, viewExtent);
    int n = 0;
    for (int c = first; c <= last; ++c)
        if (!CellHidden(axis, c))
            ++n;
    return n;
}

int GridBoundary(const TGridAxis& axis, int first, int viewExtent)
{
    int p = FixedBoundary(axis);
    // Stops after the first cell that reaches viewExtent, so a partly shown last cell is included
    // before the clamp.
    for (int c = std::max(first, axis.FixedCount); c < Count(axis) && p < viewExtent; ++c)
        p += CellSpan(axis, c);
    return std::min(p, viewExtent);
}

int FirstScrollable(const TGridAxis& axis)
{
    for (int c = axis.FixedCount; c < Count(axis); ++c)
        if (!CellHidden(axis, c))
            return c;
    return axis.FixedCount;
}

int LastScrollable(const TGridAxis& axis)
{
    for (int c = Count(axis) - 1; c >= axis.FixedCount; --c)
        if (!CellHidden(axis, c))
            return c;
    return -1;
}

namespace {

// Walking back from cell, the earliest scrollable cell from which the cells
// up to cell fit into available pixels; cell itself always counts.
int EarliestFitting(const TGridAxis& axis, int cell, int available)
{
    int result = cell;
    int used = CellSpan(axis, cell);
    for (int c = cell - 1; c >= axis.FixedCount; --c) {
        const int s = CellSpan(axis, c);
        if (s == 0)
            continue;
        // Example: scrolling extents {20,20,20}, LineWidth 1, 50 pixels available, starting from
        // the last cell: 21 + 21 = 42 fits, and a third 21 would make 63, so the walk stops at the
        // second-to-last cell.
        if (used + s > available)
            break;
        used += s;
        result = c;
    }
    return result;
}

} // namespace

int MaxFirst(const TGridAxis& axis, int viewExtent)
{
    const int last = LastScrollable(axis);
    // With no shown scrolling cell, FirstScrollable gives FixedCount.
    if (last < 0)
        return FirstScrollable(axis);
    return std::max(EarliestFitting(axis, last, viewExtent - FixedBoundary(axis)), FirstScrollable(axis));
}

int ClampFirst(const TGridAxis& axis, int first, int viewExtent)
{
    const int lo = FirstScrollable(axis);
    const int hi = MaxFirst(axis, viewExtent);
    // The upper bound is raised to lo so std::clamp never gets an inverted range.
    int f = std::clamp(first, lo, std::max(lo, hi));
    if (CellHidden(axis, f) && f < hi)
        f = NextShown(axis, f, +1);
    return f;
}

int FirstToShow(const TGridAxis& axis, int first, int cell, int viewExtent)
{
    if (cell < axis.FixedCount || CellHidden(axis, cell))
        return first;
    if (cell < first)
        return cell;
    // Already shown whole, so no scrolling is needed.
    if (cell <= LastFullyVisible(axis, first, viewExtent))
        return first;
    // A cell below the view ends up at the bottom, and never with a `first` before the current
    // one; a cell larger than the viewport gets itself as `first`.
    return std::max(EarliestFitting(axis, cell, viewExtent - FixedBoundary(axis)), first);
}

int ScrollOrdinal(const TGridAxis& axis, int cell)
{
    int n = 0;
    // Example: FixedCount 1 with cell 2 hidden: cell 4 has ordinal 2, which counts cells 1 and 3.
    for (int c = axis.FixedCount; c < std::min(cell, Count(axis)); ++c)
        if (!CellHidden(axis, c))
            ++n;
    return n;
}

int CellOfOrdinal(const TGridAxis& axis, int ordinal)
{
    int n = 0;
    int lastShown = -1;
    for (int c = axis.FixedCount; c < Count(axis); ++c) {
        if (CellHidden(axis, c))
            continue;
        if (n == ordinal)
            return c;
        lastShown = c;
        ++n;
    }
    // A negative ordinal, or an axis with no shown cell, gives FirstScrollable; an ordinal past
    // the end gives the last shown cell.
    if (ordinal <= 0 || lastShown < 0)
        return FirstScrollable(axis);
    return lastShown;
}

int NextShown(const TGridAxis& axis, int cell, int step)
{
    // The loop stops at the fixed part or at the list end, so the result is never a fixed cell.
    for (int c = cell + step; c >= axis.FixedCount && c < Count(axis); c += step)
        if (!CellHidden(axis, c))
            return c;
    return cell;
}
