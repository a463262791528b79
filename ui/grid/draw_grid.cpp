// The shared owner-drawn grid: its creation, the counts and sizes of its
// columns and rows, its options and colours, and what follows a change of
// its structure. Scrolling and the current cell, painting, and mouse and
// keys live in draw_grid_scroll.cpp, draw_grid_paint.cpp and
// draw_grid_mouse.cpp.

#include "grid/draw_grid.h"

#include "drawing/system_colors.h"
#include "grid/grid_accessible.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// Compared with the background colour in LineColor.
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
    // The top row, the left column and the current cell start on the first scrolling cell, after
    // the one fixed row and column.
    topRow_ = 1;
    leftCol_ = 1;
    current_ = {1, 1};
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Qt neither fills nor erases the viewport before a paint event, so each paint must cover
    // every pixel that it shows.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    // The line widths follow the options before StructureChanged runs.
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
    // Negative counts become 0. An unchanged count returns without a structure update, and
    // resizing keeps the existing extents while new cells get the default size.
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
    // The count is not bounded by ColCount here; StructureChanged then clamps the current cell
    // into whatever scrolling range remains.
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
    // Overwrites every column's width, including any width set by SetColWidth.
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
    // An index outside the grid gives width 0 rather than failing.
    return col >= 0 && col < ColCount() ? cols_.Extents[static_cast<size_t>(col)] : 0;
}

int TDrawGrid::RowHeight(int row) const
{
    return row >= 0 && row < RowCount() ? rows_.Extents[static_cast<size_t>(row)] : 0;
}

void TDrawGrid::SetColWidth(int col, int width)
{
    // An unchanged width returns early, so no reset or repaint follows.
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
    // Without an explicit line colour, the lines are silver, or dark grey when the background is
    // itself silver, so that they stay visible.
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

QSize TDrawGrid::sizeHint() const
{
    const int f = 2 * frameWidth();
    // The hint is the content size, capped at 640 x 480, plus the frame on both sides.
    return QSize(std::min(ColumnsWidth(), 640) + f, std::min(RowsHeight(), 480) + f);
}

void TDrawGrid::UpdateLines()
{
    // A direction gets 1-px lines when either its normal or its fixed line option is set, and 0
    // when neither is.
    cols_.LineWidth = options_ & (GridOption::VertLine | GridOption::FixedVertLine) ? 1 : 0;
    rows_.LineWidth = options_ & (GridOption::HorzLine | GridOption::FixedHorzLine) ? 1 : 0;
}

void TDrawGrid::StructureChanged()
{
    // When either axis has no scrolling cell, the current cell is reset to its default value.
    if (LastScrollable(cols_) < 0 || LastScrollable(rows_) < 0) {
        current_ = {};
    } else {
        // A negative coordinate goes to the first scrolling cell, and any other is clamped into
        // the scrolling range. A hidden cell moves to the next shown one forward, and backward
        // only when no shown cell lies forward.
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
    // The scroll bars are updated before SetTopLeft applies the stored top-left again. The
    // repaint, the layout update and the accessibility reset follow.
    UpdateScrollBars();
    SetTopLeft(leftCol_, topRow_);
    viewport()->update();
    updateGeometry();
    NotifyGridReset(this);
}
