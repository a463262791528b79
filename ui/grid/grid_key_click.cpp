/*
 * Turns key presses in a grid into the same mouse-down or open call that a click would make, built
 * from the current cell's rectangle.
 */
#include "grid/grid_key_click.h"

#include <QKeyEvent>

namespace {
bool IstOeffnenTaste(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2;
}
} // namespace

bool KlickPerTaste(const TDrawGrid& grid, const QKeyEvent* event, const std::function<void(const TGridMouse&)>& mouseDown)
{
    const int key = event->key();
    const TGridCoord cell = grid.CurrentCell();
    // Any other key, or no current cell, leaves the event to the caller.
    if ((!IstOeffnenTaste(key) && key != Qt::Key_Space) || !cell.IsValid())
        return false;
    const QRect r = grid.CellRect(cell.Col, cell.Row);
    TGridMouse m;
    m.Button = Qt::LeftButton;
    m.Buttons = Qt::LeftButton;
    m.Modifiers = key == Qt::Key_Space ? Qt::ControlModifier : Qt::NoModifier;
    // Space targets the cell {0, row} instead of the current cell, while the position still comes
    // from the current cell's rectangle.
    m.Cell = key == Qt::Key_Space ? TGridCoord{0, cell.Row} : cell;
    // Example: in a 60x20 cell, InCell is (20, 10), and Pos is the cell's top-left plus that.
    m.InCell = QPoint(r.width() / 2 - 10, r.height() / 2);
    m.Pos = r.topLeft() + m.InCell;
    mouseDown(m);
    return true;
}

bool OeffnenPerTaste(const TDrawGrid& grid, const QKeyEvent* event, const std::function<void(int col, int row)>& open)
{
    const TGridCoord cell = grid.CurrentCell();
    if (!IstOeffnenTaste(event->key()) || !cell.IsValid())
        return false;
    open(cell.Col, cell.Row);
    return true;
}
