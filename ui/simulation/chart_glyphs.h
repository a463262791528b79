#pragma once

// The pictures of the chart's tool and step buttons, drawn.

#include <QIcon>

enum class TChartGlyph { Zeiger, Hand, ZoomPlus, ZoomMinus, ZurueckGross, Zurueck, Vor, VorGross };

QIcon ChartGlyph(TChartGlyph g);
