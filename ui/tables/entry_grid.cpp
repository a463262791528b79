/*
 * Shared helpers for the entry tables: the current channel's program, the setup of a grid with one
 * header row, the row count (header, entries, a "New" row), the drawing of that "New" row, where a
 * cell editor goes, scrolling to an entry, and key handling for a list opened over a cell.
 */
#include "tables/entry_grid.h"

#include "devices/device_info.h"
#include "drawing/canvas.h"
#include "drawing/system_colors.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "shell/editing.h"
#include "texts/translation.h"

#include <QColor>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int NummernSpalte = 0;
const QColor Grau(0x80, 0x80, 0x80);
const QColor NeuHover(0xC6, 0xD3, 0xEF);

} // namespace

TP* TabellenProgramm()
{
    // Gives null for an invalid current channel or a program number above `MaxProgramm`.
    if (!KanalGueltig(AktKanal) || AktProgramm > MaxProgramm)
        return nullptr;
    return &Data.K[AktKanal].P[AktProgramm];
}

void EintragsGridEinrichten(TDrawGrid* grid, int spalten, Qt::Orientations rollbalken)
{
    grid->SetColCount(spalten);
    grid->SetFixedCols(0);
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(EintragZeilenHoehe);
    grid->SetRowHeight(0, EintragKopfHoehe);
    grid->SetScrollBars(rollbalken);
    grid->SetColor(SysColor(SystemColor::BtnFace));
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine | GridOption::EditByKeys);
}

namespace {

// Keys of a list opened over a cell: Escape on the closed list ends the
// edit; a list that goes while it has the focus gives it back to its grid.
class TZellenKomboTasten : public QObject {
public:
    // The filter is a child of the list, so it goes with it. The grid is held in a `QPointer`,
    // which becomes null if the grid is destroyed first.
    TZellenKomboTasten(QComboBox* combo, TDrawGrid* grid) : QObject(combo), grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* combo = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            EingabeSetzen(0);
            return true;
        }
        // When the list hides while it has the focus, the focus goes back to a visible grid, so
        // typing can go on in the table.
        if (event->type() == QEvent::Hide && combo->hasFocus() && grid_ != nullptr && grid_->isVisible())
            grid_->setFocus(Qt::OtherFocusReason);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<TDrawGrid> grid_;
};

} // namespace

void ZellenKomboEinrichten(QComboBox* combo, TDrawGrid* grid)
{
    combo->installEventFilter(new TZellenKomboTasten(combo, grid));
}

void EintragsZeilen(TDrawGrid* grid, int n)
{
    // With `n` entries the grid has `n + 2` rows: the header, the entries and the "New" row. The
    // count is only set when it changes.
    if (grid->RowCount() != n + 2)
        grid->SetRowCount(n + 2);
}

void NeueZeileZeichnen(QPainter& p, const QRect& rect, int col, bool hover, bool beschriftet)
{
    // The number column of the "New" row is drawn like the fixed header, with no text.
    if (col == NummernSpalte) {
        p.fillRect(rect, SysColor(SystemColor::BtnFace));
        return;
    }
    p.fillRect(rect, hover ? NeuHover : FarbeWeiss);
    if (beschriftet) {
        p.setPen(Grau);
        TextOut(p, rect.left() + EintragTextLinks, rect.top() + EintragTextOben, tr_("New"));
    }
}

QPoint EditorPlatz(const TDrawGrid* grid, const QWidget* host, int col, int row)
{
    // The editor goes 2 pixels inside the cell's top left corner, mapped from the grid's viewport
    // into the host widget.
    return grid->viewport()->mapTo(host, grid->CellRect(col, row).topLeft()) + QPoint(2, 2);
}

void EintragZeigen(TDrawGrid* grid, int i)
{
    const int v = grid->VisibleRowCount();
    const int rows = grid->RowCount();
    // If every row fits, there is nothing to scroll.
    if (v >= rows)
        return;
    // With 12 rows and 5 visible, entry 3 shows from row 1, entry 6 from row 7, and entry 9 is
    // held at row 7 so the last rows still fill the view.
    if (i < v)
        grid->SetTopRow(1);
    else if (i <= rows - v)
        grid->SetTopRow(i + 1);
    else
        grid->SetTopRow(rows - v);
}
