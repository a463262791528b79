// The shared grid's view: the top row and left column, what shows, the
// current cell, a cell's rectangle and the cell at a point, and the scroll
// bars that follow them.

#include "grid/draw_grid.h"

#include "grid/grid_accessible.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

void TDrawGrid::SetTopRow(int row)
{
    SetTopLeft(leftCol_, row);
}

void TDrawGrid::SetLeftCol(int col)
{
    SetTopLeft(col, topRow_);
}

void TDrawGrid::SetTopLeft(int col, int row)
{
    col = ClampFirst(cols_, col, ViewWidth());
    row = ClampFirst(rows_, row, ViewHeight());
    if (col == leftCol_ && row == topRow_)
        return;
    leftCol_ = col;
    topRow_ = row;
    UpdateScrollBars();
    viewport()->update();
    emit TopLeftChanged();
}

int TDrawGrid::VisibleRowCount() const
{
    return FullyVisibleCount(rows_, topRow_, ViewHeight());
}

int TDrawGrid::VisibleColCount() const
{
    return FullyVisibleCount(cols_, leftCol_, ViewWidth());
}

bool TDrawGrid::IsRowVisible(int row) const
{
    if (row < 0 || row >= RowCount() || CellHidden(rows_, row))
        return false;
    if (row < rows_.FixedCount)
        return CellStart(rows_, topRow_, row) + CellSpan(rows_, row) <= ViewHeight();
    return row >= topRow_ && row <= LastFullyVisible(rows_, topRow_, ViewHeight());
}

void TDrawGrid::ShowRow(int row)
{
    SetTopRow(FirstToShow(rows_, topRow_, row, ViewHeight()));
}

void TDrawGrid::ShowCol(int col)
{
    SetLeftCol(FirstToShow(cols_, leftCol_, col, ViewWidth()));
}

void TDrawGrid::SetCurrentCell(int col, int row)
{
    if (LastScrollable(cols_) < 0 || LastScrollable(rows_) < 0)
        return;
    col = std::clamp(col, FirstScrollable(cols_), LastScrollable(cols_));
    row = std::clamp(row, FirstScrollable(rows_), LastScrollable(rows_));
    if (CellHidden(cols_, col))
        col = NextShown(cols_, col, +1);
    if (CellHidden(rows_, row))
        row = NextShown(rows_, row, +1);
    MoveCurrent(col, row);
}

void TDrawGrid::SetCurrentRow(int row)
{
    SetCurrentCell(current_.Col >= 0 ? current_.Col : FirstScrollable(cols_), row);
}

void TDrawGrid::MoveCurrent(int col, int row)
{
    if (col < cols_.FixedCount || row < rows_.FixedCount || CellHidden(cols_, col) || CellHidden(rows_, row))
        return;
    if (CanSelectCell && !CanSelectCell(col, row))
        return;
    const bool changed = current_ != TGridCoord{col, row};
    current_ = {col, row};
    // A grid without a scroll bar along an axis is laid out to show all it
    // has there: moving the current cell never scrolls it that way, since
    // nothing would bring the hidden cells back.
    if (!options_.testFlag(GridOption::RowSelect) && horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        ShowCol(col);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        ShowRow(row);
    if (!changed)
        return;
    viewport()->update();
    emit CurrentCellChanged(col, row);
    if (hasFocus())
        NotifyGridFocus(this, row, col);
}

QRect TDrawGrid::CellRect(int col, int row) const
{
    if (CellHidden(cols_, col) || CellHidden(rows_, row))
        return QRect();
    const int x = CellStart(cols_, leftCol_, col);
    const int y = CellStart(rows_, topRow_, row);
    if (x < 0 || y < 0)
        return QRect();
    return QRect(x, y, ColWidth(col), RowHeight(row));
}

TGridCoord TDrawGrid::CellAt(const QPoint& pos) const
{
    return {CellAtPos(cols_, leftCol_, pos.x(), ViewWidth()), CellAtPos(rows_, topRow_, pos.y(), ViewHeight())};
}

QString TDrawGrid::TextOf(int col, int row) const
{
    return CellText ? CellText(col, row) : QString();
}

bool TDrawGrid::IsSelected(int col, int row) const
{
    if (CellSelected)
        return CellSelected(col, row);
    if (row != current_.Row || row < rows_.FixedCount || col < cols_.FixedCount)
        return false;
    return options_.testFlag(GridOption::RowSelect) || col == current_.Col;
}

void TDrawGrid::UpdateScrollBars()
{
    if (syncingBars_)
        return;
    syncingBars_ = true;
    // Showing or hiding a bar resizes the viewport, which moves the limits:
    // repeat until the size holds.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize before = viewport()->size();
        QScrollBar* v = verticalScrollBar();
        v->setRange(0, ScrollOrdinal(rows_, MaxFirst(rows_, ViewHeight())));
        v->setPageStep(std::max(1, VisibleRowCount()));
        v->setValue(ScrollOrdinal(rows_, topRow_));
        QScrollBar* h = horizontalScrollBar();
        h->setRange(0, ScrollOrdinal(cols_, MaxFirst(cols_, ViewWidth())));
        h->setPageStep(std::max(1, VisibleColCount()));
        h->setValue(ScrollOrdinal(cols_, leftCol_));
        if (viewport()->size() == before)
            break;
    }
    syncingBars_ = false;
}

void TDrawGrid::scrollContentsBy(int, int)
{
    if (syncingBars_)
        return;
    SetTopLeft(CellOfOrdinal(cols_, horizontalScrollBar()->value()), CellOfOrdinal(rows_, verticalScrollBar()->value()));
}

bool TDrawGrid::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (!syncingBars_) {
            UpdateScrollBars();
            SetTopLeft(leftCol_, topRow_);
        }
        break;
    case QEvent::Leave:
        if (OnMouseLeave)
            OnMouseLeave();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Lines of one region: a vertical line after each column from the region's
// top to its bottom, a horizontal one after each row from its left to its
// right, in the region's colour, as the old grid drew them before the cells.
