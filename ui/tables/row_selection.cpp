/*
 * Turns mouse events on an entry table's grid into selection changes through the TZeilenRegeln
 * callbacks, with entry i drawn in grid row i+1. The constructor installs the grid's CellSelected
 * query and the destructor removes it. Klick and Aufheben take clicks, Zeiger and Ziehen take
 * moves, and Loslassen commits a dragged range. The anchor is a reference into the table's own
 * state, so the context menu and this helper move the same value. MausVerbinden wires the move and
 * release events for grids that need nothing else.
 */
#include "tables/row_selection.h"

#include "drawing/cursors.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "rules/selections.h"
#include "shell/editing.h"

#include <utility>

namespace {

// Column 0 holds each entry's number; clicks, drags and cursors treat it apart from the data
// cells.
constexpr int NummernSpalte = 0;

} // namespace

TZeilenAuswahl::TZeilenAuswahl(TDrawGrid* grid, int& anker, TZeilenRegeln regeln)
    : grid_(grid), anker_(anker), regeln_(std::move(regeln))
{
    // Grid row r shows entry r-1, so header row 0 asks for entry -1, gets nullptr and reads as not
    // selected.
    grid_->CellSelected = [this](int, int r) {
        const uint8_t* selected = regeln_.Auswahl(r - 1);
        return selected != nullptr && *selected != 0;
    };
}

TZeilenAuswahl::~TZeilenAuswahl()
{
    // The grid outlives this helper while its table goes: it must not ask
    // the helper any more.
    grid_->CellSelected = nullptr;
}

void TZeilenAuswahl::Zuruecksetzen()
{
    // One header row, n entries and the "New" row: n = 3 gives 5 grid rows.
    grid_->SetRowCount(regeln_.Anzahl() + 2);
    grid_->SetTopRow(1);
    EingabeSetzen(0);
    anker_ = 0;
    ClearAllSelections();
}

bool TZeilenAuswahl::Klick(const TGridMouse& m)
{
    const int col = m.Cell.Col;
    const int row = m.Cell.Row;
    const int n = regeln_.Anzahl();
    if (!m.Cell.IsValid())
        return true;
    if (row == 0) {
        EingabeSetzen(0);
        // An empty table has nothing to select, so no range 0..-1 is asked for.
        if (col == NummernSpalte && n > 0) {
            regeln_.BereichWaehlen(0, n - 1, true);
            grid_->viewport()->update();
        }
        return true;
    }
    const int i = row - 1;
    if (col == NummernSpalte) {
        EingabeSetzen(0);
        uint8_t* selected = regeln_.Auswahl(i);
        if (selected == nullptr)
            return true;
        // Ctrl toggles just this entry and moves the anchor to it; Shift selects from the old
        // anchor with replace set and leaves the anchor where it is.
        if (m.Modifiers.testFlag(Qt::ControlModifier)) {
            *selected = *selected != 0 ? 0 : 1;
            anker_ = i;
        } else if (m.Modifiers.testFlag(Qt::ShiftModifier)) {
            regeln_.BereichWaehlen(anker_, i, true);
        } else {
            ClearAllSelections();
            *selected = 1;
            anker_ = i;
        }
        grid_->viewport()->update();
        return true;
    }
    // Rows past the "New" row (n+1) are consumed here; a click into entry cells or the "New" row
    // returns false for the caller to handle.
    return row > n + 1;
}

bool TZeilenAuswahl::Aufheben()
{
    if (!regeln_.IrgendeineGewaehlt())
        return false;
    ClearAllSelections();
    anker_ = 0;
    return true;
}

void TZeilenAuswahl::Zeiger(const TGridMouse& m, const std::function<bool()>& editierbar, int neueZeileCode)
{
    const int col = m.Cell.Col;
    const int row = m.Cell.Row;
    const int n = regeln_.Anzahl();
    QCursor cursor(Qt::ArrowCursor);
    bool neueZeile = false;
    if (m.Cell.IsValid()) {
        if (col == NummernSpalte && row >= 1 && row <= n)
            cursor = ProgramCursor(CrHArrow);
        else if (col == NummernSpalte && row == 0 && n > 0)
            cursor = ProgramCursor(CrBigCross);
        else if (col != NummernSpalte && row == n + 1) {
            cursor = QCursor(Qt::PointingHandCursor);
            neueZeile = true;
        } else if (row >= 1 && row <= n && editierbar())
            cursor = QCursor(Qt::PointingHandCursor);
    }
    grid_->viewport()->setCursor(cursor);
    // Repaints only when the "New" row's hover state flips, not on every move within a row;
    // leaving the row resets the global to 0.
    if ((MausNeueZeile == neueZeileCode) != neueZeile) {
        MausNeueZeile = neueZeile ? neueZeileCode : 0;
        grid_->viewport()->update();
    }
}

void TZeilenAuswahl::Ziehen(const TGridMouse& m, bool amLetztenWeiter)
{
    const int row = m.Cell.Row;
    const int n = regeln_.Anzahl();
    if (m.Cell.Col != NummernSpalte || !m.Buttons.testFlag(Qt::LeftButton) || AktEingabe != 0 || n <= 0)
        return;
    if (row >= 1 && row <= n) {
        // With replace false the range is only marked; it becomes the selection on release through
        // BereichAbschliessen.
        regeln_.BereichWaehlen(anker_, row - 1, false);
        // At the table's last row the table moves on, so the drag can go on.
        const int letzte = grid_->TopRow() + grid_->VisibleRowCount() - (amLetztenWeiter ? 1 : 0);
        if (letzte <= row)
            grid_->SetTopRow(grid_->TopRow() + 1);
    } else if (row == 0 && grid_->TopRow() > 1) {
        // Over the header the table scrolls up one row and the range reaches the new top entry,
        // index TopRow-1 after the scroll.
        grid_->SetTopRow(grid_->TopRow() - 1);
        regeln_.BereichWaehlen(anker_, grid_->TopRow() - 1, false);
    }
    grid_->viewport()->update();
}

bool TZeilenAuswahl::Loslassen()
{
    if (AktEingabe != 0)
        return false;
    regeln_.BereichAbschliessen();
    return true;
}

void TZeilenAuswahl::MausVerbinden(std::function<bool(const TGridMouse&)> editierbar, bool amLetztenWeiter,
    std::function<void()> nachAuswahl)
{
    grid_->OnMouseMove = [this, editierbar = std::move(editierbar), amLetztenWeiter](const TGridMouse& m) {
        // editierbar is asked with this move event, and only when Zeiger needs the answer.
        Zeiger(m, [&] { return editierbar(m); }, 0);
        Ziehen(m, amLetztenWeiter);
    };
    grid_->OnMouseUp = [this, nachAuswahl = std::move(nachAuswahl)](const TGridMouse&) {
        if (Loslassen())
            nachAuswahl();
    };
}
