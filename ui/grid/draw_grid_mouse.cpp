// The shared grid's mouse and keys: the mouse handlers with the cell and
// the in-cell position, a click made by a key, and the keys that move the
// current cell or stand for a click on it.

#include "grid/draw_grid.h"

#include "grid/grid_accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

// Makes a press and a release in the cell through the same handlers a real click reaches, so a
// keyboard user gets the same result. A hidden cell, or one scrolled out before TopRow or LeftCol,
// has an empty rectangle, and then nothing happens.
void TDrawGrid::ClickCell(int col, int row, Qt::MouseButton button, QPoint inCell)
{
    const QRect r = CellRect(col, row);
    if (r.isEmpty())
        return;
    TGridMouse m;
    m.Button = button;
    m.Buttons = button;
    // With the default inCell of (-1, -1), the point is the cell's centre. For a 64×24 cell at
    // (100, 48), QRect::center gives (131, 59), so InCell is (31, 11).
    m.Pos = inCell.x() < 0 ? r.center() : r.topLeft() + inCell;
    m.Cell = {col, row};
    m.InCell = m.Pos - r.topLeft();
    // The current cell moves before OnMouseDown, as in HandlePress, so the handler already sees
    // its cell as current. MoveCurrent still refuses fixed, hidden or unselectable cells.
    if (button == Qt::LeftButton)
        MoveCurrent(col, row);
    if (OnMouseDown)
        OnMouseDown(m);
    // The release reports the buttons held after it, which are none; Button stays the same, as in
    // a real release.
    m.Buttons = Qt::NoButton;
    if (OnMouseUp)
        OnMouseUp(m);
}

TGridMouse TDrawGrid::MouseArgs(const QMouseEvent* event, bool isDouble) const
{
    TGridMouse m;
    m.Button = event->button();
    m.Buttons = event->buttons();
    m.Modifiers = event->modifiers();
    m.Double = isDouble;
    m.Pos = event->position().toPoint();
    m.Cell = CellAt(m.Pos);
    // Outside the cells, InCell keeps its default of (0, 0), and the -1 parts of Cell tell the
    // handler.
    if (m.Cell.IsValid())
        m.InCell = m.Pos - CellRect(m.Cell.Col, m.Cell.Row).topLeft();
    return m;
}

void TDrawGrid::HandlePress(QMouseEvent* event, bool isDouble)
{
    const TGridMouse m = MouseArgs(event, isDouble);
    // Only a left press on a scrolling cell moves the current cell. Presses on fixed headers, and
    // on -1 parts when there are no fixed cells, still reach OnMouseDown.
    if (m.Button == Qt::LeftButton && m.Cell.Col >= cols_.FixedCount && m.Cell.Row >= rows_.FixedCount)
        MoveCurrent(m.Cell.Col, m.Cell.Row);
    if (OnMouseDown)
        OnMouseDown(m);
}

void TDrawGrid::mousePressEvent(QMouseEvent* event)
{
    HandlePress(event, false);
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press as well, as it was.
    HandlePress(event, true);
    // OnDblClick comes after the press handlers and gets its own fresh arguments.
    if (OnDblClick)
        OnDblClick(MouseArgs(event, true));
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(MouseArgs(event, false));
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(MouseArgs(event, false));
}

void TDrawGrid::keyPressEvent(QKeyEvent* event)
{
    // A table's handler gets every key first. Without a current cell, the grid's own keys do
    // nothing and all keys go to the scroll area.
    if (OnKeyDown && OnKeyDown(event))
        return;
    if (!current_.IsValid()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool rowSelect = options_.testFlag(GridOption::RowSelect);
    int col = current_.Col;
    int row = current_.Row;
    // At least 1, so PageUp and PageDown move even when no scrolling row fits whole.
    const int page = std::max(1, VisibleRowCount());
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        // Ctrl+Up and Ctrl+Down scroll the view by one shown row and leave the current cell where
        // it is.
        if (ctrl) {
            SetTopRow(NextShown(rows_, topRow_, step));
            return;
        }
        row = NextShown(rows_, row, step);
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        // In RowSelect mode there is no current column to move, so Left and Right only scroll, as
        // Ctrl+Left and Ctrl+Right do in cell mode.
        if (ctrl || rowSelect) {
            SetLeftCol(NextShown(cols_, leftCol_, step));
            return;
        }
        col = NextShown(cols_, col, step);
        break;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = event->key() == Qt::Key_Home;
        // Plain Home/End in cell mode moves to the first/last column; in RowSelect mode it moves
        // to the first/last row. With Ctrl it moves both, to a corner.
        if (ctrl || rowSelect)
            row = home ? FirstScrollable(rows_) : LastScrollable(rows_);
        if (ctrl || !rowSelect)
            col = home ? FirstScrollable(cols_) : LastScrollable(cols_);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // Without EditByKeys these keys are passed on unhandled.
        if (!options_.testFlag(GridOption::EditByKeys)) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        ClickCell(col, row);
        return;
    case Qt::Key_Menu:
    case Qt::Key_F10:
        // F10 counts only with Shift and no other modifier; the menu key counts with any
        // modifiers.
        if (!options_.testFlag(GridOption::EditByKeys)
            || (event->key() == Qt::Key_F10 && event->modifiers() != Qt::ShiftModifier)) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        ClickCell(col, row, Qt::RightButton);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The page moves the view and the current row alike.
        const int step = event->key() == Qt::Key_PageUp ? -page : page;
        // Both moves count scrolling rows by ordinal, so the view and the current row shift by the
        // same number of rows. SetTopRow clamps the top on its own.
        SetTopRow(CellOfOrdinal(rows_, ScrollOrdinal(rows_, topRow_) + step));
        row = CellOfOrdinal(rows_, ScrollOrdinal(rows_, row) + step);
        break;
    }
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A negative part leaves the current cell as it is. Otherwise MoveCurrent checks the cell and
    // scrolls it into view.
    if (col >= 0 && row >= 0)
        MoveCurrent(col, row);
}

void TDrawGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The repaint adds the focus mark and the Focused state, which depend on hasFocus.
    // Accessibility then learns which cell now holds the focus.
    viewport()->update();
    if (current_.IsValid())
        NotifyGridFocus(this, current_.Row, current_.Col);
}

void TDrawGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The repaint removes the focus mark and the Focused state.
    viewport()->update();
}
