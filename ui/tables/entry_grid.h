#pragma once

// The grid both entry tables stand on: a header row of 48 pixels, one row of
// 24 pixels for each entry and the "New" row below them, scrolled by whole
// rows; an entry i stands in grid row i + 1. And the program whose entries
// they show.

#include <Qt>

class QComboBox;
class QPainter;
class QPoint;
class QRect;
class QWidget;
class TDrawGrid;
struct TP;

// The current program (AktProgramm) of the current channel, or nullptr
// while the channel is none of the device's: the tables then show no rows.
TP* TabellenProgramm();

inline constexpr int EintragKopfHoehe = 48;
inline constexpr int EintragZeilenHoehe = 24;
// Where a cell's text starts, from the cell's top-left corner.
inline constexpr int EintragTextLinks = 3;
inline constexpr int EintragTextOben = 6;

// Columns, the fixed header row, row heights, scroll bars, colour and lines;
// Return and F2 open the current cell's editor as a click on it does.
void EintragsGridEinrichten(TDrawGrid* grid, int spalten, Qt::Orientations rollbalken);
// A list the table opens over a cell: Escape on it ends the edit, and the
// keyboard focus goes back to the grid when it closes.
void ZellenKomboEinrichten(QComboBox* combo, TDrawGrid* grid);
// Rows for n entries and the "New" row, when the count changed.
void EintragsZeilen(TDrawGrid* grid, int n);
// A cell of the "New" row: the number column on the button face, the others
// white or, while the mouse is over the row, in the hover colour; the
// labelled one shows "New" in grey.
void NeueZeileZeichnen(QPainter& p, const QRect& rect, int col, bool hover, bool beschriftet);
// Where a popup editor goes over a cell: 2 pixels inside its top-left
// corner, in the coordinates of the editor's host.
QPoint EditorPlatz(const TDrawGrid* grid, const QWidget* host, int col, int row);
// Scrolls so that entry i shows: at the top unless the table's end comes
// first; the first rows keep the table at its start.
void EintragZeigen(TDrawGrid* grid, int i);
