#pragma once

// Paints the week graph into any painter: the grid of seven weekday rows by
// the slots of a day, each cell styled by the first matching rule of
// graph/graph_style, the drawing tools' previews, the range frames and the
// information label; beside it the two axes. The frame TFrameSZG adds the
// interaction; the benchmark and the tests paint through here directly.

#include "graph/graph_geometry.h"
#include "graph/graph_slots.h"
#include "graph/graph_style.h"

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;
struct TP;

QColor GraphFarbeQColor(GraphFarbe farbe);
// The seven cell icons, 12 x 10 pixels, drawn transparent.
const QPixmap& GraphSymbolBild(GraphSymbol symbol);

// Everything one paint of the grid reads.
struct TGraphBild {
    const TGraphMasse* Masse = nullptr;
    const TSlotMarken* Marken = nullptr;
    const TP* Programm = nullptr; // for the label of the entries under the mouse
    TGraphEditor Editor;
    int ScrollPos = 0; // horizontal position of the scroll box
    int SichtBreite = 0; // width of the scroll box
};

// The grid (only the cells that meet clip), then the label.
void GitterMalen(QPainter& p, const TGraphBild& bild, const QRect& clip);
// The information label alone, and its box in grid coordinates (empty when
// none shows).
QRect HinweisMalen(QPainter& p, const TGraphBild& bild);
// The lines of the label that shows now (empty when none).
QStringList HinweisText(const TGraphBild& bild);

void ZeitachseMalen(QPainter& p, const TGraphMasse& m, int breite);
void TagachseMalen(QPainter& p, const TGraphMasse& m, int breite, int hoehe);
