#pragma once

#include <QFrame>

// A frame that a page of the main window hosts. The main window calls
// Aktivieren when the page is shown (take over the shared editors, reset the
// clipboard focus and selections, lay out, show the values) and Anzeigen when
// only the values changed.
class TPageFrame : public QFrame {
public:
    using QFrame::QFrame;
    virtual void Aktivieren() {}
    virtual void Anzeigen() {}
    // Pages with several programs: show the switching times of the first
    // one (the channel selector asks for it when it jumps to a new channel).
    virtual void ErstesProgrammZeigen() {}
    // After the error search has opened this page and selected the faulty
    // row in the project: bring the sheet, program or section that holds the
    // error of the search's cells (FehlerSZ, FehlerDB, FehlerEinstellung,
    // FehlerTarif) to the front, scroll the row into view and redraw.
    virtual void FehlerZeigen() {}
    // A page whose changes reach beyond one program (the device settings
    // page) keeps undo states of its own and answers Undo and Redo itself;
    // the other pages leave them to the program undo ring.
    virtual bool EigenesUndo() const { return false; }
    virtual bool UndoMoeglich() const { return false; }
    virtual bool RedoMoeglich() const { return false; }
    // Whether the step changed the project.
    virtual bool UndoAusfuehren() { return false; }
    virtual bool RedoAusfuehren() { return false; }
};
