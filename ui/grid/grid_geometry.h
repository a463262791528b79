#pragma once

// Geometry of one axis of an owner-drawn grid (the columns or the rows), as
// plain functions so that offsets, hit tests and scroll limits are tested
// without a widget.
//
// An axis is a list of cell extents in pixels, the first FixedCount of which
// stay in place while the others scroll by whole cells. Every cell is followed
// by a grid line of LineWidth pixels; a cell with a negative extent is hidden
// and takes no room at all, not even its line. Positions are viewport pixels:
// the fixed cells start at 0, the scrolling cells at FixedBoundary, beginning
// with the cell `first` (the top row or the left column).

#include <vector>

struct TGridAxis {
    std::vector<int> Extents;
    int FixedCount = 0;
    int LineWidth = 1;
};

// Pixels a cell takes with its line: 0 for a hidden cell.
int CellSpan(const TGridAxis& axis, int cell);
bool CellHidden(const TGridAxis& axis, int cell);
// Pixels taken by the fixed cells and their lines.
int FixedBoundary(const TGridAxis& axis);
// Sum of the spans of all cells: the extent the whole grid needs.
int TotalSpan(const TGridAxis& axis);

// Viewport position of a cell's first pixel when the scrolling part starts at
// `first`. A scrolling cell before `first` is scrolled out: -1.
int CellStart(const TGridAxis& axis, int first, int cell);

// The cell under pos, or -1 (before the grid, past its last cell or past the
// viewport extent). A grid line belongs to the cell before it.
int CellAtPos(const TGridAxis& axis, int first, int pos, int viewExtent);

// The last scrolling cell from `first` on that is shown whole, with its line,
// within viewExtent; first - 1 when not even `first` fits.
int LastFullyVisible(const TGridAxis& axis, int first, int viewExtent);
// Number of shown (not hidden) scrolling cells from `first` to
// LastFullyVisible.
int FullyVisibleCount(const TGridAxis& axis, int first, int viewExtent);
// End of the drawn grid: the pixel after the line of the last cell that
// reaches into the viewport, at most viewExtent.
int GridBoundary(const TGridAxis& axis, int first, int viewExtent);

// First shown scrolling cell (FixedCount when there is none).
int FirstScrollable(const TGridAxis& axis);
// The largest `first` that still shows the last cell whole (or, when even the
// last cell alone does not fit, the last cell); never below FirstScrollable.
int MaxFirst(const TGridAxis& axis, int viewExtent);
// `first` clamped to FirstScrollable..MaxFirst and moved off hidden cells.
int ClampFirst(const TGridAxis& axis, int first, int viewExtent);
// The `first` closest to the current one that shows `cell` whole (the cell
// alone when it is larger than the viewport); fixed cells change nothing.
int FirstToShow(const TGridAxis& axis, int first, int cell, int viewExtent);

// Scroll-bar positions count the shown scrolling cells: the position of a
// cell, and the cell at a position (clamped to the shown scrolling cells).
int ScrollOrdinal(const TGridAxis& axis, int cell);
int CellOfOrdinal(const TGridAxis& axis, int ordinal);

// The shown neighbour of a scrolling cell in direction step (+1 or -1), or
// cell itself at the end.
int NextShown(const TGridAxis& axis, int cell, int step);
// The first and last shown scrolling cells (-1 when there is none).
int LastScrollable(const TGridAxis& axis);
