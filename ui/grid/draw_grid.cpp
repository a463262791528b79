#include "grid/draw_grid.h"

#include "drawing/canvas.h"
#include "drawing/system_colors.h"
#include "grid/grid_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace {

// A run of shown cells along one axis from `from` (exclusive end `to`),
// placed from pixel `pos` on, up to `limit`.
struct TPlacedCell {
    int Cell;
    int Pos;
};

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

const QColor Silver(0xC0, 0xC0, 0xC0);

} // namespace

TDrawGrid::TDrawGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
    , options_(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine | GridOption::HorzLine)
    , color_(SysColor(SystemColor::Window))
    , fixedColor_(SysColor(SystemColor::BtnFace))
    , fixedLineColor_(Qt::black)
{
    InstallGridAccessibility();
    // The old grid's start: five by five cells, one fixed row and column.
    cols_.Extents.assign(5, defaultColWidth_);
    rows_.Extents.assign(5, defaultRowHeight_);
    cols_.FixedCount = 1;
    rows_.FixedCount = 1;
    topRow_ = 1;
    leftCol_ = 1;
    current_ = {1, 1};
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    UpdateLines();
    StructureChanged();
}

TDrawGrid::~TDrawGrid() = default;

int TDrawGrid::ColCount() const
{
    return static_cast<int>(cols_.Extents.size());
}

int TDrawGrid::RowCount() const
{
    return static_cast<int>(rows_.Extents.size());
}

void TDrawGrid::SetColCount(int count)
{
    count = std::max(0, count);
    if (count == ColCount())
        return;
    cols_.Extents.resize(static_cast<size_t>(count), defaultColWidth_);
    StructureChanged();
}

void TDrawGrid::SetRowCount(int count)
{
    count = std::max(0, count);
    if (count == RowCount())
        return;
    rows_.Extents.resize(static_cast<size_t>(count), defaultRowHeight_);
    StructureChanged();
}

// New fixed cells start the scrolling part afresh from its first cell, as
// the old grid did: a grid that loses its fixed column would otherwise keep
// the first scrolling column of before and open scrolled by one.
void TDrawGrid::SetFixedCols(int count)
{
    cols_.FixedCount = std::max(0, count);
    leftCol_ = cols_.FixedCount;
    StructureChanged();
}

void TDrawGrid::SetFixedRows(int count)
{
    rows_.FixedCount = std::max(0, count);
    topRow_ = rows_.FixedCount;
    StructureChanged();
}

void TDrawGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    std::fill(cols_.Extents.begin(), cols_.Extents.end(), width);
    StructureChanged();
}

void TDrawGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = height;
    std::fill(rows_.Extents.begin(), rows_.Extents.end(), height);
    StructureChanged();
}

int TDrawGrid::ColWidth(int col) const
{
    return col >= 0 && col < ColCount() ? cols_.Extents[static_cast<size_t>(col)] : 0;
}

int TDrawGrid::RowHeight(int row) const
{
    return row >= 0 && row < RowCount() ? rows_.Extents[static_cast<size_t>(row)] : 0;
}

void TDrawGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount() || cols_.Extents[static_cast<size_t>(col)] == width)
        return;
    cols_.Extents[static_cast<size_t>(col)] = width;
    StructureChanged();
}

void TDrawGrid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= RowCount() || rows_.Extents[static_cast<size_t>(row)] == height)
        return;
    rows_.Extents[static_cast<size_t>(row)] = height;
    StructureChanged();
}

bool TDrawGrid::IsColHidden(int col) const
{
    return CellHidden(cols_, col);
}

bool TDrawGrid::IsRowHidden(int row) const
{
    return CellHidden(rows_, row);
}

int TDrawGrid::ColumnsWidth() const
{
    return TotalSpan(cols_);
}

int TDrawGrid::RowsHeight() const
{
    return TotalSpan(rows_);
}

void TDrawGrid::SetOptions(GridOptions options)
{
    options_ = options;
    UpdateLines();
    StructureChanged();
}

void TDrawGrid::SetScrollBars(Qt::Orientations bars)
{
    setVerticalScrollBarPolicy(bars.testFlag(Qt::Vertical) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(bars.testFlag(Qt::Horizontal) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TDrawGrid::SetColor(const QColor& c)
{
    color_ = c;
    viewport()->update();
}

void TDrawGrid::SetFixedColor(const QColor& c)
{
    fixedColor_ = c;
    viewport()->update();
}

QColor TDrawGrid::LineColor() const
{
    if (lineColor_.isValid())
        return lineColor_;
    return color_ == Silver ? QColor(0x80, 0x80, 0x80) : Silver;
}

void TDrawGrid::SetLineColor(const QColor& c)
{
    lineColor_ = c;
    viewport()->update();
}

void TDrawGrid::SetFixedLineColor(const QColor& c)
{
    fixedLineColor_ = c;
    viewport()->update();
}

int TDrawGrid::ViewWidth() const
{
    return viewport()->width();
}

int TDrawGrid::ViewHeight() const
{
    return viewport()->height();
}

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

QSize TDrawGrid::sizeHint() const
{
    const int f = 2 * frameWidth();
    return QSize(std::min(ColumnsWidth(), 640) + f, std::min(RowsHeight(), 480) + f);
}

void TDrawGrid::UpdateLines()
{
    cols_.LineWidth = options_ & (GridOption::VertLine | GridOption::FixedVertLine) ? 1 : 0;
    rows_.LineWidth = options_ & (GridOption::HorzLine | GridOption::FixedHorzLine) ? 1 : 0;
}

void TDrawGrid::StructureChanged()
{
    if (LastScrollable(cols_) < 0 || LastScrollable(rows_) < 0) {
        current_ = {};
    } else {
        const auto clampShown = [](const TGridAxis& axis, int cell) {
            if (cell < 0)
                return FirstScrollable(axis);
            cell = std::clamp(cell, FirstScrollable(axis), LastScrollable(axis));
            if (!CellHidden(axis, cell))
                return cell;
            const int next = NextShown(axis, cell, +1);
            return next != cell ? next : NextShown(axis, cell, -1);
        };
        current_ = {clampShown(cols_, current_.Col), clampShown(rows_, current_.Row)};
    }
    UpdateScrollBars();
    SetTopLeft(leftCol_, topRow_);
    viewport()->update();
    updateGeometry();
    NotifyGridReset(this);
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
void TDrawGrid::PaintLines(QPainter& p, const QRect& region, int colFrom, int colTo, int rowFrom, int rowTo,
    bool fixed) const
{
    if (region.isEmpty())
        return;
    const bool vert = options_.testFlag(fixed ? GridOption::FixedVertLine : GridOption::VertLine);
    const bool horz = options_.testFlag(fixed ? GridOption::FixedHorzLine : GridOption::HorzLine);
    const QColor color = fixed ? fixedLineColor_ : LineColor();
    if (vert && cols_.LineWidth > 0) {
        for (const TPlacedCell& c : PlaceCells(cols_, colFrom, colTo, region.left(), region.right() + 1)) {
            const int x = c.Pos + ColWidth(c.Cell);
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
            const bool fixed = c.Cell < cols_.FixedCount || r.Cell < rows_.FixedCount;
            if (fixed)
                state |= GridDrawState::Fixed;
            else if (IsSelected(c.Cell, r.Cell))
                state |= GridDrawState::Selected;
            if (!fixed && hasFocus() && current_ == TGridCoord{c.Cell, r.Cell})
                state |= GridDrawState::Focused;
            p.save();
            p.setClipRect(clip);
            p.setFont(font());
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            DrawCell(p, c.Cell, r.Cell, rect, state);
            p.restore();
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
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawRect(cell.adjusted(1, 1, -2, -2));
    p.restore();
}

void TDrawGrid::ClickCell(int col, int row, Qt::MouseButton button, QPoint inCell)
{
    const QRect r = CellRect(col, row);
    if (r.isEmpty())
        return;
    TGridMouse m;
    m.Button = button;
    m.Buttons = button;
    m.Pos = inCell.x() < 0 ? r.center() : r.topLeft() + inCell;
    m.Cell = {col, row};
    m.InCell = m.Pos - r.topLeft();
    if (button == Qt::LeftButton)
        MoveCurrent(col, row);
    if (OnMouseDown)
        OnMouseDown(m);
    m.Buttons = Qt::NoButton;
    if (OnMouseUp)
        OnMouseUp(m);
}

void TDrawGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), color_);
    const int w = ViewWidth();
    const int h = ViewHeight();
    const int fbx = std::min(FixedBoundary(cols_), w);
    const int fby = std::min(FixedBoundary(rows_), h);
    const int gbx = GridBoundary(cols_, leftCol_, w);
    const int gby = GridBoundary(rows_, topRow_, h);
    const int fixedColEnd = std::min(cols_.FixedCount, ColCount());
    const int fixedRowEnd = std::min(rows_.FixedCount, RowCount());

    const int cols = ColCount();
    const int rows = RowCount();
    PaintLines(p, QRect(QPoint(0, 0), QPoint(fbx - 1, fby - 1)), 0, fixedColEnd, 0, fixedRowEnd, true);
    PaintLines(p, QRect(QPoint(fbx, 0), QPoint(gbx - 1, fby - 1)), leftCol_, cols, 0, fixedRowEnd, true);
    PaintLines(p, QRect(QPoint(0, fby), QPoint(fbx - 1, gby - 1)), 0, fixedColEnd, topRow_, rows, true);
    PaintLines(p, QRect(QPoint(fbx, fby), QPoint(gbx - 1, gby - 1)), leftCol_, cols, topRow_, rows, false);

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
    painter.fillRect(rect, state.testFlag(GridDrawState::Fixed) ? fixedColor_ : color_);
    TextOut(painter, rect.left() + 2, rect.top() + 2, TextOf(col, row));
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
    if (m.Cell.IsValid())
        m.InCell = m.Pos - CellRect(m.Cell.Col, m.Cell.Row).topLeft();
    return m;
}

void TDrawGrid::HandlePress(QMouseEvent* event, bool isDouble)
{
    const TGridMouse m = MouseArgs(event, isDouble);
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
    const int page = std::max(1, VisibleRowCount());
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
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
        if (ctrl || rowSelect)
            row = home ? FirstScrollable(rows_) : LastScrollable(rows_);
        if (ctrl || !rowSelect)
            col = home ? FirstScrollable(cols_) : LastScrollable(cols_);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (!options_.testFlag(GridOption::EditByKeys)) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        ClickCell(col, row);
        return;
    case Qt::Key_Menu:
    case Qt::Key_F10:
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
        SetTopRow(CellOfOrdinal(rows_, ScrollOrdinal(rows_, topRow_) + step));
        row = CellOfOrdinal(rows_, ScrollOrdinal(rows_, row) + step);
        break;
    }
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (col >= 0 && row >= 0)
        MoveCurrent(col, row);
}

void TDrawGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    if (current_.IsValid())
        NotifyGridFocus(this, current_.Row, current_.Col);
}

void TDrawGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
