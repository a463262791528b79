#pragma once

// A right click on a row of a table the Edit menu works on (tariff programs,
// the own summer/winter table): a row that is not selected becomes the only
// selected one and the anchor, and the shared edit popup opens at the
// mouse in its current state.

#include <cstdint>

class QPoint;
class TDrawGrid;

// selected is the row's Selected byte (nullptr outside the rows); anker
// becomes ankerWert when the row gets selected. pos is in viewport
// coordinates.
void ZeilenKontextmenue(TDrawGrid* grid, uint8_t* selected, int& anker, int ankerWert, const QPoint& pos);
