/*
 * Exposes each grid to Qt accessibility as a table of cells keyed by grid row and column.
 * InstallGridAccessibility installs a factory once; Qt then builds a TGridAccessible for grid
 * widgets. That table counts only shown rows and columns and maps its positions to grid
 * coordinates through ShownRows and ShownCols. It creates each cell interface on first request,
 * registers it with QAccessible and keeps its id until a model change or its own destruction.
 * Cells hold a guarded grid pointer and read their text, rectangle, selection and focus from the
 * grid on every call. NotifyGridFocus announces the current cell; NotifyGridReset announces a
 * reset, which makes the table drop its cells.
 */
#include "grid/grid_accessible.h"

#include "grid/draw_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <map>
#include <utility>
#include <vector>

namespace {

// Accessible positions count the shown rows and columns only.
std::vector<int> ShownCols(const TDrawGrid* grid)
{
    // Ascending grid columns, so a vector index is an accessible column. With 5 columns and column
    // 2 hidden this is {0, 1, 3, 4}, and grid column 3 is accessible column 2.
    std::vector<int> out;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (!grid->IsColHidden(c))
            out.push_back(c);
    return out;
}

std::vector<int> ShownRows(const TDrawGrid* grid)
{
    std::vector<int> out;
    for (int r = 0; r < grid->RowCount(); ++r)
        if (!grid->IsRowHidden(r))
            out.push_back(r);
    return out;
}

// A linear search; -1 means the line is hidden or out of range.
int IndexIn(const std::vector<int>& list, int value)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value)
            return static_cast<int>(i);
    return -1;
}

class TGridAccessible;

// One cell, by its grid row and column; it checks the grid on every call, so
// a cell that no longer exists reports itself invalid instead of crashing.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // grid_ is a QPointer, so it becomes null when the grid is destroyed, and every check below
    // sees that.
    TGridCellAccessible(TDrawGrid* grid, int row, int col)
        : grid_(grid)
        , row_(row)
        , col_(col)
    {
    }

    int GridRow() const { return row_; }
    int GridCol() const { return col_; }
    const TDrawGrid* Grid() const { return grid_; }

    bool isValid() const override
    {
        // Only the upper bounds are checked. GridCell never creates a cell with negative
        // coordinates.
        return grid_ && row_ < grid_->RowCount() && col_ < grid_->ColCount() && !grid_->IsRowHidden(row_)
            && !grid_->IsColHidden(col_);
    }
    // Cells are not QObjects; their parent is the way back to the grid.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The grid's own table interface, which Qt keeps, so every cell of a grid reports the same
    // parent.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        // Only the Name text is given, taken from the table's CellText.
        if (!isValid() || t != QAccessible::Name)
            return QString();
        return grid_->TextOf(col_, row_);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = grid_->CellRect(col_, row_);
        if (r.isEmpty())
            return QRect();
        // CellRect is in viewport coordinates, while accessibility wants screen coordinates.
        return QRect(grid_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override
    {
        // The fixed row test comes first, so corner cells in both a fixed row and a fixed column
        // are column headers.
        if (isValid() && row_ < grid_->FixedRows())
            return QAccessible::ColumnHeader;
        if (isValid() && col_ < grid_->FixedCols())
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QRect r = grid_->CellRect(col_, row_);
        const QRect view = grid_->viewport()->rect();
        // CellRect is empty only before TopRow or LeftCol. A cell past the viewport gets a real
        // rectangle outside it, which the intersection test catches.
        if (r.isEmpty() || !view.intersects(r))
            s.invisible = s.offscreen = true;
        // Fixed header cells are never selectable or focusable, matching the grid, which never
        // makes them current.
        if (!Fixed()) {
            s.selectable = true;
            s.focusable = true;
            s.selected = grid_->IsSelected(col_, row_);
            s.focused = grid_->hasFocus() && grid_->CurrentCell() == TGridCoord{col_, row_};
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // Table cell.
    bool isSelected() const override { return isValid() && !Fixed() && grid_->IsSelected(col_, row_); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The shown list is rebuilt on each call, so the index follows hiding and showing without any
    // cache.
    int columnIndex() const override { return grid_ ? IndexIn(ShownCols(grid_), col_) : -1; }
    int rowIndex() const override { return grid_ ? IndexIn(ShownRows(grid_), row_) : -1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    QAccessibleInterface* table() const override { return parent(); }

private:
    // This reads grid_ directly, so callers check isValid first.
    bool Fixed() const { return row_ < grid_->FixedRows() || col_ < grid_->FixedCols(); }

    QPointer<TDrawGrid> grid_;
    int row_;
    int col_;
};

class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TGridAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Table)
    {
    }
    // Unregisters and deletes every cell this table created, so none outlive it.
    ~TGridAccessible() override { ForgetCells(); }

    // The factory builds this class only for TDrawGrid objects, which makes the cast hold.
    TDrawGrid* Grid() const { return static_cast<TDrawGrid*>(widget()); }

    // The cell of a grid row and column, made once and kept.
    QAccessibleInterface* GridCell(int row, int col) const
    {
        // This range check uses grid coordinates and accepts hidden lines; callers that count
        // shown lines only filter them first.
        if (row < 0 || col < 0 || row >= Grid()->RowCount() || col >= Grid()->ColCount())
            return nullptr;
        const auto key = std::make_pair(row, col);
        // One interface per cell, so repeated queries return the same object, and focus events and
        // lookups agree.
        const auto it = cells_.find(key);
        if (it != cells_.end())
            return QAccessible::accessibleInterface(it->second);
        auto* cell = new TGridCellAccessible(Grid(), row, col);
        // QAccessible takes ownership and hands back the id kept here. cells_ is mutable because
        // lookups are const.
        cells_[key] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Children run row by row over the shown lines.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = columnCount();
        if (index < 0 || cols == 0 || index >= childCount())
            return nullptr;
        // Row-major: with 3 shown columns, index 7 is row 2, column 1.
        return cellAt(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* iface) const override
    {
        // Interfaces of another kind, or cells of another grid, are not children of this table.
        const auto* cell = dynamic_cast<const TGridCellAccessible*>(iface);
        if (!cell || cell->Grid() != Grid())
            return -1;
        const int r = cell->rowIndex();
        const int c = cell->columnIndex();
        // A cell whose row or column has since been hidden has no index.
        return r < 0 || c < 0 ? -1 : r * columnCount() + c;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt gives screen coordinates; CellAt expects viewport ones.
        const TGridCoord at = Grid()->CellAt(Grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.IsValid() ? GridCell(at.Row, at.Col) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // Only while the grid has the focus does its current cell count as the focus child.
        const TGridCoord c = Grid()->CurrentCell();
        if (!Grid()->hasFocus() || !c.IsValid())
            return nullptr;
        return GridCell(c.Row, c.Col);
    }

    // Table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // cellAt takes shown positions, not grid coordinates.
        const auto rows = ShownRows(Grid());
        const auto cols = ShownCols(Grid());
        if (row < 0 || column < 0 || row >= static_cast<int>(rows.size()) || column >= static_cast<int>(cols.size()))
            return nullptr;
        return GridCell(rows[static_cast<size_t>(row)], cols[static_cast<size_t>(column)]);
    }
    int rowCount() const override { return static_cast<int>(ShownRows(Grid()).size()); }
    int columnCount() const override { return static_cast<int>(ShownCols(Grid()).size()); }

    // A column is described by the texts of its fixed rows, a row by those of
    // its fixed columns.
    QString columnDescription(int column) const override
    {
        const auto cols = ShownCols(Grid());
        if (column < 0 || column >= static_cast<int>(cols.size()))
            return QString();
        QStringList parts;
        for (int r = 0; r < std::min(Grid()->FixedRows(), Grid()->RowCount()); ++r)
            if (!Grid()->IsRowHidden(r))
                parts << Grid()->TextOf(cols[static_cast<size_t>(column)], r);
        parts.removeAll(QString());
        return parts.join(u' ');
    }
    QString rowDescription(int row) const override
    {
        const auto rows = ShownRows(Grid());
        if (row < 0 || row >= static_cast<int>(rows.size()))
            return QString();
        QStringList parts;
        for (int c = 0; c < std::min(Grid()->FixedCols(), Grid()->ColCount()); ++c)
            if (!Grid()->IsColHidden(c))
                parts << Grid()->TextOf(c, rows[static_cast<size_t>(row)]);
        parts.removeAll(QString());
        return parts.join(u' ');
    }

    // Row-major over the shown cells. Fixed cells are left out even when CellSelected would
    // include them.
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> out;
        for (int r : ShownRows(Grid()))
            for (int c : ShownCols(Grid()))
                if (Selectable(r, c) && Grid()->IsSelected(c, r))
                    out << GridCell(r, c);
        return out;
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }

    // With the default IsSelected in RowSelect mode, the current row counts as selected, because
    // every scrolling cell in it is.
    bool isRowSelected(int row) const override { return LineSelected(ShownRows(Grid()), row, ShownCols(Grid()), true); }
    bool isColumnSelected(int column) const override
    {
        return LineSelected(ShownCols(Grid()), column, ShownRows(Grid()), false);
    }
    QList<int> selectedRows() const override
    {
        return IndicesWhere(rowCount(), [this](int i) { return isRowSelected(i); });
    }
    QList<int> selectedColumns() const override
    {
        return IndicesWhere(columnCount(), [this](int i) { return isColumnSelected(i); });
    }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    // The tables keep their selection in the project; they are selected
    // with the mouse and the keys, not through this interface.
    bool selectRow(int) override { return false; }
    // Selection changes through this interface are refused, as the comment above says.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // After a reset all cells are dropped; later queries create new ones under new ids.
    void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetCells(); }

private:
    bool Selectable(int row, int col) const { return row >= Grid()->FixedRows() && col >= Grid()->FixedCols(); }

    // Shown row (isRow) or column number index of lines: true when it holds a
    // selectable cell among the shown lines across and every such cell is
    // selected.
    bool LineSelected(const std::vector<int>& lines, int index, const std::vector<int>& across, bool isRow) const
    {
        if (index < 0 || index >= static_cast<int>(lines.size()))
            return false;
        const int line = lines[static_cast<size_t>(index)];
        bool any = false;
        for (int other : across) {
            const int r = isRow ? line : other;
            const int c = isRow ? other : line;
            // Fixed cells are skipped. A header row has only fixed cells, so any stays false and
            // it never counts as selected.
            if (!Selectable(r, c))
                continue;
            if (!Grid()->IsSelected(c, r))
                return false;
            any = true;
        }
        return any;
    }

    template <typename Test>
    static QList<int> IndicesWhere(int count, Test test)
    {
        QList<int> out;
        for (int i = 0; i < count; ++i)
            if (test(i))
                out << i;
        return out;
    }

    void ForgetCells()
    {
        for (const auto& [key, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    // Keyed by (grid row, grid column); the values are QAccessible ids, not pointers.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> TGridCellAccessible::columnHeaderCells() const
{
    QList<QAccessibleInterface*> out;
    // A cell in a fixed row is a header itself and has no column headers.
    if (!isValid() || row_ < grid_->FixedRows())
        return out;
    // The table owns the cell cache, so headers come back as the same interfaces as any other
    // request.
    auto* table = dynamic_cast<TGridAccessible*>(parent());
    if (!table)
        return out;
    // The header cells of a column are its cells in the shown fixed rows.
    for (int r = 0; r < std::min(grid_->FixedRows(), grid_->RowCount()); ++r)
        if (!grid_->IsRowHidden(r))
            out << table->GridCell(r, col_);
    return out;
}

QList<QAccessibleInterface*> TGridCellAccessible::rowHeaderCells() const
{
    QList<QAccessibleInterface*> out;
    // A cell in a fixed column is a row header itself and has none.
    if (!isValid() || col_ < grid_->FixedCols())
        return out;
    auto* table = dynamic_cast<TGridAccessible*>(parent());
    if (!table)
        return out;
    // The header cells of a row are its cells in the shown fixed columns.
    for (int c = 0; c < std::min(grid_->FixedCols(), grid_->ColCount()); ++c)
        if (!grid_->IsColHidden(c))
            out << table->GridCell(row_, c);
    return out;
}

QAccessibleInterface* GridFactory(const QString& className, QObject* object)
{
    // Qt calls factories with the object's class name and then with its base classes' names, so
    // subclasses of the grid get this table too.
    if (className == QLatin1String("TDrawGrid") && object && object->isWidgetType())
        return new TGridAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallGridAccessibility()
{
    // A function-local static, so the factory is installed only on the first call, however often
    // this runs.
    static const bool installed = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    (void)installed;
}

void NotifyGridFocus(TDrawGrid* grid, int row, int col)
{
    // Without an active accessibility client nothing is built or sent.
    if (!QAccessible::isActive())
        return;
    auto* table = dynamic_cast<TGridAccessible*>(QAccessible::queryAccessibleInterface(grid));
    if (!table)
        return;
    // Out-of-range coordinates give a null cell, and hidden ones a cell without a position; either
    // way indexOfChild returns -1 and no event is sent.
    const int index = table->indexOfChild(table->GridCell(row, col));
    if (index < 0)
        return;
    QAccessibleEvent event(grid, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void NotifyGridReset(TDrawGrid* grid)
{
    if (!QAccessible::isActive())
        return;
    // Qt hands this event to the table's modelChange, which drops all its cells.
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}
