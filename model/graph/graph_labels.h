#pragma once

// The information label of the week graph: what the mouse points at, what a
// drawing tool would make, where a dragged range would land.

#include "graph/graph_style.h"
#include "project/project_records.h"

#include <QStringList>

#include <cstdint>

// The entries of the program that start in a slot on the day of a display
// row, as the label lists them; startWort is the cell's start word. Empty
// when nothing starts there.
QStringList EintragsHinweis(const TP& program, int zeile, int slot, uint32_t startWort, int rasterMinuten);

// With a drawing tool: the day and time the tool would draw at (empty for
// the modes that show none).
QString WerkzeugHinweis(const TGraphEditor& ed, int rasterMinuten);

// While a range is dragged: where its start, and for more than one cell its
// end, would land.
QString VerschiebenHinweis(const TGraphEditor& ed, int slotsProTag, int rasterMinuten);

// The slot the tool label is placed beside.
int WerkzeugHinweisSlot(const TGraphEditor& ed);
