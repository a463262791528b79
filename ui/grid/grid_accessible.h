#pragma once

// The grid as an accessible table, so that a screen reader, and a test from
// outside the program, reads it like a standard table: one accessible row per
// shown grid row and one column per shown grid column (hidden ones are left
// out), fixed rows as column headers and fixed columns as row headers, cell
// texts from the grid's CellText and the selection from its CellSelected.

class TDrawGrid;

// Registers the factory once; every grid calls it when it is built.
void InstallGridAccessibility();
// Tells an active assistive technology that the focus moved to a cell, or
// that rows or columns changed.
void NotifyGridFocus(TDrawGrid* grid, int row, int col);
void NotifyGridReset(TDrawGrid* grid);
