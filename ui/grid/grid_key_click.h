#pragma once
// Keys that stand for a click in grids whose cells edit on a mouse-down:
// Return, Enter or F2 click the current cell (a little left of its middle,
// where a time's hour part sits), Space Ctrl-clicks its row's number cell.
#include "grid/draw_grid.h"

#include <functional>

class QKeyEvent;

// True when the key was one of those and mouseDown ran for it.
bool KlickPerTaste(const TDrawGrid& grid, const QKeyEvent* event, const std::function<void(const TGridMouse&)>& mouseDown);

// For grids that open a cell's editor themselves: Return, Enter or F2 run
// open(col, row) on the current cell; true when they did.
bool OeffnenPerTaste(const TDrawGrid& grid, const QKeyEvent* event, const std::function<void(int col, int row)>& open);
