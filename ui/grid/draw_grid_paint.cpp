// The shared grid's painting: the lines of each region, the cells through
// the table's drawing routine, and the focus mark.

#include "grid/draw_grid.h"

#include "drawing/canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <vector>

namespace {

// A run of shown cells along one axis from `from` (exclusive end `to`),
// placed from pixel `pos` on, up to `limit`.
struct TPlacedCell {
    // The cell's index on its axis.
    int Cell;
    // The cell's left (or top) pixel in viewport coordinates.
    int Pos;
};

// Hidden cells are skipped without using any pixels. Placing stops once the next cell would start
// at or past limit, so the last cell may reach beyond it. With spans of 65 from 0 and a limit of
// 100, cells land at 0 and 65; the third would start at 130 and is left out.
std::vector<TPlacedCell> PlaceCells(const TGridAxis& axis, int from, int to, int pos, int limit)
{
    std::vector<TPlacedCell> out;
    for (int c = from; c < to && pos < limit; ++c) {
        if (CellHidden(axis, c))
            continue;
        out.push_back({c, pos});
        pos += CellSpan(axis, c);
    }
    return out;
}

} // namespace

void TDrawGrid::PaintLines(QPainter& p, const QRect& region, int colFrom, int colTo, int rowFrom, int rowTo,
    bool fixed) const
{
    if (region.isEmpty())
        return;
    // Fixed regions follow the Fixed… line options and FixedLineColor; the scrolling body follows
    // the plain ones and LineColor.
    const bool vert = options_.testFlag(fixed ? GridOption::FixedVertLine : GridOption::VertLine);
    const bool horz = options_.testFlag(fixed ? GridOption::FixedHorzLine : GridOption::HorzLine);
    const QColor color = fixed ? fixedLineColor_ : LineColor();
    if (vert && cols_.LineWidth > 0) {
        for (const TPlacedCell& c : PlaceCells(cols_, colFrom, colTo, region.left(), region.right() + 1)) {
            const int x = c.Pos + ColWidth(c.Cell);
            // A line goes right after each shown column's width, and only if it starts inside the
            // region. It spans the region's full height, so lines stop at the region's edges.
            if (x <= region.right())
                p.fillRect(QRect(x, region.top(), cols_.LineWidth, region.height()), color);
        }
    }
    if (horz && rows_.LineWidth > 0) {
        for (const TPlacedCell& r : PlaceCells(rows_, rowFrom, rowTo, region.top(), region.bottom() + 1)) {
            const int y = r.Pos + RowHeight(r.Cell);
            if (y <= region.bottom())
                p.fillRect(QRect(region.left(), y, region.width(), rows_.LineWidth), color);
        }
    }
}

// Cells are placed from the clip's top-left but limited by the viewport, not the clip. Each cell's
// drawing is clipped to its region, so scrolled cells never paint over the fixed headers, while a
// table may still draw a pixel past its cell.
void TDrawGrid::PaintCells(QPainter& p, const QRect& clip, int colFrom, int colTo, int rowFrom, int rowTo)
{
    if (clip.isEmpty())
        return;
    const auto cols = PlaceCells(cols_, colFrom, colTo, clip.left(), ViewWidth());
    const auto rows = PlaceCells(rows_, rowFrom, rowTo, clip.top(), ViewHeight());
    for (const TPlacedCell& r : rows) {
        for (const TPlacedCell& c : cols) {
            const QRect rect(c.Pos, r.Pos, ColWidth(c.Cell), RowHeight(r.Cell));
            GridDrawStates state;
            // Fixed cells never get Selected or Focused, even when CellSelected would say yes.
            const bool fixed = c.Cell < cols_.FixedCount || r.Cell < rows_.FixedCount;
            if (fixed)
                state |= GridDrawState::Fixed;
            else if (IsSelected(c.Cell, r.Cell))
                state |= GridDrawState::Selected;
            if (!fixed && hasFocus() && current_ == TGridCoord{c.Cell, r.Cell})
                state |= GridDrawState::Focused;
            // Each cell starts from the same font, black pen and no brush, and whatever DrawCell
            // changes is undone before the next cell.
            p.save();
            p.setClipRect(clip);
            p.setFont(font());
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            DrawCell(p, c.Cell, r.Cell, rect, state);
            p.restore();
            // Drawn after the restore, on top of whatever the table painted.
            if (state.testFlag(GridDrawState::Focused))
                PaintFocusMark(p, clip, rect);
        }
    }
}

void TDrawGrid::PaintFocusMark(QPainter& p, const QRect& clip, const QRect& cell) const
{
    // A dotted frame inside the cell, inverting whatever the table drew
    // there, so it shows on every cell colour.
    p.save();
    p.setClipRect(clip);
    p.setBrush(Qt::NoBrush);
    // XOR with white flips every pixel under the dots, so the mark shows on any colour.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawRect(cell.adjusted(1, 1, -2, -2));
    p.restore();
}

void TDrawGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    // Everything is cleared to Color first; cells then paint over it, and any area past the last
    // cell stays in that colour.
    p.fillRect(event->rect(), color_);
    const int w = ViewWidth();
    const int h = ViewHeight();
    // fbx/fby are where the fixed columns/rows end, clamped to the viewport. gbx/gby are where the
    // shown grid ends.
    const int fbx = std::min(FixedBoundary(cols_), w);
    const int fby = std::min(FixedBoundary(rows_), h);
    const int gbx = GridBoundary(cols_, leftCol_, w);
    const int gby = GridBoundary(rows_, topRow_, h);
    const int fixedColEnd = std::min(cols_.FixedCount, ColCount());
    const int fixedRowEnd = std::min(rows_.FixedCount, RowCount());

    const int cols = ColCount();
    const int rows = RowCount();
    // The lines of four regions: the fixed corner, the fixed rows over scrolled columns, the fixed
    // columns beside scrolled rows, and the body. Only the body uses the plain line options. With
    // no fixed columns, fbx is 0, so the regions on the left have a right edge of -1 and are empty
    // and skipped.
    PaintLines(p, QRect(QPoint(0, 0), QPoint(fbx - 1, fby - 1)), 0, fixedColEnd, 0, fixedRowEnd, true);
    PaintLines(p, QRect(QPoint(fbx, 0), QPoint(gbx - 1, fby - 1)), leftCol_, cols, 0, fixedRowEnd, true);
    PaintLines(p, QRect(QPoint(0, fby), QPoint(fbx - 1, gby - 1)), 0, fixedColEnd, topRow_, rows, true);
    PaintLines(p, QRect(QPoint(fbx, fby), QPoint(gbx - 1, gby - 1)), leftCol_, cols, topRow_, rows, false);

    // Cells in the same four regions, drawn after all the lines. Each clip runs to the viewport's
    // right and bottom edges. Scrolling regions start at fbx/fby, so scrolled cells are cut off at
    // the fixed headers.
    PaintCells(p, QRect(0, 0, w, h), 0, fixedColEnd, 0, fixedRowEnd);
    PaintCells(p, QRect(fbx, 0, w - fbx, h), leftCol_, cols, 0, fixedRowEnd);
    PaintCells(p, QRect(0, fby, w, h - fby), 0, fixedColEnd, topRow_, rows);
    PaintCells(p, QRect(fbx, fby, w - fbx, h - fby), leftCol_, cols, topRow_, rows);
}

void TDrawGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, GridDrawStates state)
{
    if (OnDrawCell) {
        OnDrawCell(painter, col, row, rect, state);
        return;
    }
    // The default drawing: a fill by fixed state, then the cell text 2 pixels in from the
    // top-left.
    painter.fillRect(rect, state.testFlag(GridDrawState::Fixed) ? fixedColor_ : color_);
    TextOut(painter, rect.left() + 2, rect.top() + 2, TextOf(col, row));
}
