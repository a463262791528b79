/*
 * Exposes the calendar's day grid to Qt accessibility as a table. The factory wraps a
 * TKalenderGrid that already has a calendar in a GridAccessible, whose children are
 * ZelleAccessible cells made on first request and registered with QAccessible. Zellen maps a flat
 * child index onto a column and row by skipping rows whose first cell rectangle is empty, so the
 * count and each cell's place follow the rows currently shown. Row 0 holds the weekday headers.
 * Later rows give day numbers, the cell's hint as description, and selection where the cell's date
 * equals the calendar's date.
 */
#include "editors/kalender_accessible.h"

#include "editors/frame_kalender.h"
#include "texts/texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <map>

namespace {

// The shown cells in reading order: row by row, column by column.
struct Zellen {
    // A row counts as shown when its first cell's rectangle is non-empty, and each shown row adds
    // Cols cells; with three rows shown the count is 3 * Cols.
    static int Anzahl(const TKalenderGrid* g)
    {
        int n = 0;
        for (int r = 0; r < TKalenderGrid::Rows; ++r)
            if (!g->CellRect(0, r).isEmpty())
                n += TKalenderGrid::Cols;
        return n;
    }
    // Takes Cols off index for each shown row until it falls inside one. With Cols of 7, index 9
    // lands in the second shown row at column 2. Returns false and leaves c and r untouched when
    // index lies beyond the shown cells.
    static bool Position(const TKalenderGrid* g, int index, int& c, int& r)
    {
        for (int row = 0; row < TKalenderGrid::Rows; ++row) {
            if (g->CellRect(0, row).isEmpty())
                continue;
            if (index < TKalenderGrid::Cols) {
                c = index;
                r = row;
                return true;
            }
            index -= TKalenderGrid::Cols;
        }
        return false;
    }
};

class ZelleAccessible : public QAccessibleInterface {
public:
    // A cell keeps only its grid and flat index, and recomputes its position on every call. It
    // therefore follows rows as they appear or vanish, and turns invalid once the index is past
    // the shown cells or the grid is destroyed, since the QPointer then reads null.
    ZelleAccessible(TKalenderGrid* grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override
    {
        int c = 0, r = 0;
        return grid_ != nullptr && Zellen::Position(grid_, index_, c, r);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // A header cell's name is the weekday: column plus the first weekday, wrapped into 1..7. For
    // example, c = 2 with ErsterWochentag 6 gives 8 % 7 + 1 = 2. A day cell outside the shown
    // month has an empty name unless Modus is 0.
    QString text(QAccessible::Text t) const override
    {
        int c = 0, r = 0;
        if (!grid_ || !Zellen::Position(grid_, index_, c, r))
            return {};
        const TFrameKalender* k = grid_->Kalender();
        if (r == 0)
            return t == QAccessible::Name ? WochentagKurz((c + k->ErsterWochentag) % 7 + 1) : QString();
        if (t == QAccessible::Name) {
            const TDatum d = k->ZellDatum(c, r);
            const bool shown = d.Monat == k->Datum().Monat;
            return shown || k->Modus() == 0 ? QString::number(d.Tag) : QString();
        }
        if (t == QAccessible::Description)
            return k->ZellHinweis(c, r);
        return {};
    }
    QRect rect() const override
    {
        int c = 0, r = 0;
        if (!grid_ || !Zellen::Position(grid_, index_, c, r))
            return {};
        const QRect cell = grid_->CellRect(c, r);
        // CellRect is in grid coordinates, while the interface reports screen coordinates, so only
        // the top left is mapped and the size is kept.
        return {grid_->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override
    {
        int c = 0, r = 0;
        return Zellen::Position(grid_, index_, c, r) && r == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        int c = 0, r = 0;
        // Only day cells are selectable, and the selected one is the cell whose date equals the
        // calendar's current date.
        if (grid_ && Zellen::Position(grid_, index_, c, r) && r > 0) {
            s.selectable = true;
            s.selected = grid_->Kalender()->ZellDatum(c, r) == grid_->Kalender()->Datum();
        }
        return s;
    }

private:
    QPointer<TKalenderGrid> grid_;
    int index_;
};

class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(TKalenderGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The cell interfaces are registered with QAccessible, so they are deleted through their ids
    // when the table interface goes.
    ~GridAccessible() override
    {
        for (const auto& [index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Zellen::Anzahl(Grid()); }
    // Cells are cached by index, so repeated queries return the same registered interface;
    // indexOfChild can find only cells handed out here.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto it = cells_.find(index);
        if (it == cells_.end()) {
            auto* cell = new ZelleAccessible(Grid(), index);
            it = cells_.emplace(index, QAccessible::registerAccessibleInterface(cell)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const auto& [index, id] : cells_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    // Builds the flat index the same way as Zellen does: Cols for each shown row above r, plus the
    // column.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        int c = 0, r = 0;
        const QPoint p = Grid()->mapFromGlobal(QPoint(x, y));
        if (!Grid()->CellAt(p, c, r))
            return nullptr;
        int index = 0;
        for (int row = 0; row < r; ++row)
            if (!Grid()->CellRect(0, row).isEmpty())
                index += TKalenderGrid::Cols;
        return child(index + c);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Grid()->Kalender() != nullptr ? Grid()->Kalender()->Titel() : QString();
        return QAccessibleWidget::text(t);
    }

private:
    TKalenderGrid* Grid() const { return static_cast<TKalenderGrid*>(widget()); }
    // This is mutable because the const child() fills it.
    mutable std::map<int, QAccessible::Id> cells_;
};

} // namespace

// Returns nullptr for any other object, or for a grid not yet attached to a calendar, so other
// factories or the default interface apply.
QAccessibleInterface* KalenderAccessibleFactory(const QString&, QObject* object)
{
    if (auto* grid = dynamic_cast<TKalenderGrid*>(object); grid != nullptr && grid->Kalender() != nullptr)
        return new GridAccessible(grid);
    return nullptr;
}
