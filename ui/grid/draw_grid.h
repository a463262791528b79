#pragma once

// The one owner-drawn grid every table of the program is built on: fixed
// header rows and columns, per-column widths and per-row heights (a negative
// size hides the column or row), scrolling by whole rows and columns, hit
// tests, keyboard navigation with a current cell, and the old grid lines.
// A table draws its cells through OnDrawCell (or by overriding DrawCell) and
// reacts to the mouse through the OnMouse... handlers, which get the cell and
// the position inside it. What the cells show reaches accessibility through
// CellText and CellSelected.
//
// Cell rectangles follow the old pixel conventions: a QRect of the cell's
// width and height whose fill covers exactly the cell, the grid line to its
// right and below lying outside it. Cells are not clipped one by one (a table
// may fill one pixel wider to cover the line to a neighbour); painting starts
// with the background and the lines, then the cells row by row.

#include "grid/grid_geometry.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

struct TGridCoord {
    int Col = -1;
    int Row = -1;
    bool IsValid() const { return Col >= 0 && Row >= 0; }
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

enum class GridDrawState {
    Fixed = 0x1,    // a fixed header row or column
    Selected = 0x2, // CellSelected holds (by default: the current cell or row)
    Focused = 0x4,  // the current cell while the grid has the focus
};
Q_DECLARE_FLAGS(GridDrawStates, GridDrawState)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridDrawStates)

enum class GridOption {
    FixedVertLine = 0x1,
    FixedHorzLine = 0x2,
    VertLine = 0x4,
    HorzLine = 0x8,
    RowSelect = 0x10, // the current row rather than a cell; Left/Right scroll
    // Return, Enter and F2 act as a left click in the middle of the current
    // cell, so a keyboard user opens the cell's editor where a click would;
    // the menu key and Shift+F10 as a right click there, for its menu.
    EditByKeys = 0x20,
};
Q_DECLARE_FLAGS(GridOptions, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridOptions)

// What a mouse handler gets: the cell under the mouse (-1 parts outside the
// cells) and the position in the viewport and inside that cell.
struct TGridMouse {
    Qt::MouseButton Button = Qt::NoButton; // the button that changed
    Qt::MouseButtons Buttons;              // the buttons held after the event
    Qt::KeyboardModifiers Modifiers;
    bool Double = false; // the press of a double click
    QPoint Pos;          // viewport coordinates
    TGridCoord Cell;
    QPoint InCell;       // Pos relative to the cell's top-left corner
};

class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDrawGrid(QWidget* parent = nullptr);
    ~TDrawGrid() override;

    // Size. New columns and rows get the default width and height.
    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedCols() const { return cols_.FixedCount; }
    void SetFixedCols(int count);
    int FixedRows() const { return rows_.FixedCount; }
    void SetFixedRows(int count);

    // Setting a default resets every width (height) to it, as the old grid
    // did: set the default first, then the exceptions.
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width); // negative: hidden
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    bool IsColHidden(int col) const;
    bool IsRowHidden(int row) const;
    // Pixels all shown columns (rows) take with their lines.
    int ColumnsWidth() const;
    int RowsHeight() const;

    GridOptions Options() const { return options_; }
    void SetOptions(GridOptions options);
    // Which scroll bars may appear (each only when needed).
    void SetScrollBars(Qt::Orientations bars);

    // Colours: Color behind and around the cells, FixedColor behind fixed
    // cells when nothing else draws them; the lines of fixed cells are black,
    // the others silver (grey when Color is silver itself), as before.
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    QColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& c);
    QColor LineColor() const;
    void SetLineColor(const QColor& c);
    QColor FixedLineColor() const { return fixedLineColor_; }
    void SetFixedLineColor(const QColor& c);

    // Scrolling by whole cells. Both are clamped to the scrolling cells that
    // can be first; TopLeftChanged follows every change, whatever its cause.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);
    // Scrolling rows (columns) shown whole from TopRow (LeftCol) on.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // A fixed row, or a scrolling row shown whole.
    bool IsRowVisible(int row) const;
    // Scrolls as little as needed to show the row (column) whole.
    void ShowRow(int row);
    void ShowCol(int col);

    // The current cell, moved by the keys and by a left click on a scrolling
    // cell; it is always a scrolling cell, or -1 when there is none.
    TGridCoord CurrentCell() const { return current_; }
    void SetCurrentCell(int col, int row); // also scrolls it into view
    void SetCurrentRow(int row);

    // A press and release in the cell (in its middle unless a point inside
    // it is given), through the mouse handlers, as EditByKeys uses it.
    void ClickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton, QPoint inCell = {-1, -1});

    // The cell's rectangle in viewport coordinates; an empty rectangle for a
    // hidden cell or one scrolled out before TopRow or LeftCol. A cell past
    // the viewport gets its rectangle there.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point, or -1 parts outside the cells.
    TGridCoord CellAt(const QPoint& pos) const;

    // Handlers a table sets.
    std::function<void(QPainter& painter, int col, int row, const QRect& rect, GridDrawStates state)> OnDrawCell;
    std::function<void(const TGridMouse& m)> OnMouseDown;
    std::function<void(const TGridMouse& m)> OnMouseMove;
    std::function<void(const TGridMouse& m)> OnMouseUp;
    std::function<void(const TGridMouse& m)> OnDblClick;
    std::function<void()> OnMouseLeave;
    // Called before the grid's own keys; true consumes the key.
    std::function<bool(QKeyEvent* event)> OnKeyDown;
    // May the current cell move there? (all cells when unset)
    std::function<bool(int col, int row)> CanSelectCell;
    // The cell's text for accessibility and the default drawing.
    std::function<QString(int col, int row)> CellText;
    // Whether a cell counts as selected; unset: the current cell (row).
    std::function<bool(int col, int row)> CellSelected;

    QString TextOf(int col, int row) const;
    bool IsSelected(int col, int row) const;

    QSize sizeHint() const override;

signals:
    void TopLeftChanged();
    void CurrentCellChanged(int col, int row);

protected:
    // Draws one cell; without OnDrawCell: filled with Color or FixedColor and
    // CellText from 2 pixels inside.
    virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect, GridDrawStates state);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TGridMouse MouseArgs(const QMouseEvent* event, bool isDouble) const;
    void HandlePress(QMouseEvent* event, bool isDouble);
    void SetTopLeft(int col, int row);
    void MoveCurrent(int col, int row);
    void UpdateLines();
    void StructureChanged();
    void UpdateScrollBars();
    void PaintLines(QPainter& p, const QRect& region, int colFrom, int colTo, int rowFrom, int rowTo, bool fixed) const;
    void PaintCells(QPainter& p, const QRect& clip, int colFrom, int colTo, int rowFrom, int rowTo);
    void PaintFocusMark(QPainter& p, const QRect& clip, const QRect& cell) const;
    int ViewWidth() const;
    int ViewHeight() const;

    TGridAxis cols_;
    TGridAxis rows_;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int topRow_ = 0;
    int leftCol_ = 0;
    TGridCoord current_;
    GridOptions options_;
    QColor color_;
    QColor fixedColor_;
    QColor lineColor_;
    QColor fixedLineColor_;
    bool syncingBars_ = false;
};
