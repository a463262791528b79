#pragma once

// The mouse on the number column and the "New" row of an entry table, the
// same in the switching-time and the date-range table. The entries 0..n-1
// stand in grid rows 1..n below one header row, the "New" row below them,
// each entry's number in the first column.
//
// A click on an entry's number selects it alone, with Ctrl adds or removes
// it, with Shift selects from the anchor row to it; a click on the number
// column's header selects every entry. Dragging along the number column
// marks the range from the anchor, scrolling on at the table's edges; the
// release makes the range the selection. A click into the cells ends the
// selection.

#include <cstdint>
#include <functional>

class TDrawGrid;
struct TGridMouse;

// One table's entries and the model's routines on their selection.
struct TZeilenRegeln {
    std::function<int()> Anzahl;
    // Entry i's Selected byte; nullptr outside the entries.
    std::function<uint8_t*(int i)> Auswahl;
    void (*BereichWaehlen)(int from, int to, bool replace) = nullptr;
    bool (*IrgendeineGewaehlt)() = nullptr;
    void (*BereichAbschliessen)() = nullptr;
};

class TZeilenAuswahl {
public:
    // anker is the table's anchor row, which its context menu sets too. The
    // grid draws and reports the selected entries' rows as selected.
    TZeilenAuswahl(TDrawGrid* grid, int& anker, TZeilenRegeln regeln);
    ~TZeilenAuswahl();
    TZeilenAuswahl(const TZeilenAuswahl&) = delete;
    TZeilenAuswahl& operator=(const TZeilenAuswahl&) = delete;

    // A new layout: rows for the entries and the "New" row, scrolled to the
    // first entry, no field edited, nothing selected, the anchor at the
    // first entry.
    void Zuruecksetzen();

    // A left click. On the header row or the number column it ends any edit
    // and selects; below the "New" row it does nothing. True when the click
    // is done with that.
    bool Klick(const TGridMouse& m);
    // A click into an entry's cells or the "New" row ends the selection and
    // moves the anchor to the first entry; true when there was one.
    bool Aufheben();

    // The pointer over the table: the arrows of the number column, a hand
    // over the "New" row and where editierbar() says a click would edit an
    // entry's cell (asked only over an entry). Over the "New" row
    // MausNeueZeile holds neueZeileCode, and the row repaints when that
    // changes.
    void Zeiger(const TGridMouse& m, const std::function<bool()>& editierbar, int neueZeileCode);
    // A drag with the left button along the number column, while no field
    // is edited. Dragging down scrolls on at the last whole row when
    // amLetztenWeiter, else only past it.
    void Ziehen(const TGridMouse& m, bool amLetztenWeiter);
    // The button's release ends the drag (not an edit): false while a field
    // is edited, else the range becomes the selection.
    bool Loslassen();

    // For a grid whose pointer and drags do nothing but this: its move
    // events run Zeiger (editierbar asked with the event) and Ziehen, its
    // release Loslassen, and nachAuswahl when the release made a selection.
    void MausVerbinden(std::function<bool(const TGridMouse&)> editierbar, bool amLetztenWeiter,
        std::function<void()> nachAuswahl);

private:
    TDrawGrid* grid_;
    int& anker_;
    TZeilenRegeln regeln_;
};
