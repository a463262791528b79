#pragma once

// What the week graph does with a range of days and time slots: mark the
// entries it holds, copy them into the copy buffer, delete them, paste the
// copy buffer at another place, and draw a new entry with a tool.

#include "graph/graph_geometry.h"
#include "project/project_records.h"
#include "project/undo_ring.h"

#include <cstdint>

// GraphMark of every entry in the range := its days in the range; others 0.
void TagMarkenSetzen(TP& program, const TGraphBereich& bereich, int rasterMinuten);
// GraphMark2 of the ends of the range's pulses and cycles, and of the end
// that lies in a one-cell range.
void EndMarkenSetzen(TP& program, const TGraphBereich& bereich, int rasterMinuten);

// The copy buffer := the entries of the range, restricted to its days, with
// the range's start minute and stored weekday.
void MarkierungKopieren(const TP& program, const TGraphBereich& bereich, int rasterMinuten, TDatenCopy& buffer);
// The range's days leave the entries of the range; entries left without a
// day go.
void MarkierungLoeschen(TP& program, const TGraphBereich& bereich, int rasterMinuten);

// How far a paste moves the copied entries.
struct TGraphVersatz {
    int Minuten = 0; // -1439..1439
    int Tage = 0; // 0..6
};
// A dragged range: from the cell where the drag began to the mouse cell.
TGraphVersatz VersatzZiehen(const TGraphPunkt& von, const TGraphPunkt& nach, int rasterMinuten);
// A paste into a range: from the copy buffer's start to the range's start.
TGraphVersatz VersatzEinfuegen(const TGraphBereich& bereich, const TDatenCopy& buffer, int rasterMinuten);

// One copied entry moved by the offset. A time that passes midnight carries
// the day with it: the start moves its weekdays, a cycle's end its end day
// and a period's second point its day.
TSchaltzeit EintragVerschoben(const TSchaltzeit& e, const TGraphVersatz& v);

// Adds the copy buffer's entries, moved, to program p of channel k through
// the same acceptance rules as every new entry; false when one was refused.
bool MarkierungEinfuegen(const TDatenCopy& buffer, const TGraphVersatz& v, int k, int p);

// The entry a drawing tool makes on release, from the start cell of the drag,
// the mouse cell and the range; nothing (Neu false) for the second-click
// modes.
struct TGezeichnet {
    bool Neu = false;
    TSchaltzeit Eintrag;
    bool Zweiter = false; // on-and-off tools: a second entry
    TSchaltzeit ZweiterEintrag;
    bool Anhaengen = false; // periods are appended without merging
};
TGezeichnet GraphEintragZeichnen(uint32_t werkzeug, const TGraphPunkt& start, const TGraphPunkt& maus,
    const TGraphBereich& bereich, int rasterMinuten);

// A one-cell range that holds only the end of a cycle, a pulse or a period
// (nothing starts there): dragging it changes that end instead of moving
// entries. The first cycle ending there moves its end by the slots and rows
// (an endless one has none); the first pulse ending there grows or shrinks by
// the slots when the drag stays on its row and the duration stays within
// 00:00 to 59:59; the first period ending there moves its second point (a
// period of several days only along its row). dSlots and dZeilen are the
// drag's offsets; false when the cell holds no such end or nothing changed.
bool EndeVerschieben(TP& program, const TGraphPunkt& zelle, int dSlots, int dZeilen, int rasterMinuten);
