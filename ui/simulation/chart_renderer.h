#pragma once

// The simulation chart painted without widgets into any painter: the channel
// labels, the time axis, the bars and program lines, and the legend's
// samples. The screen's paint boxes and the benchmark share it.

#include "chart/chart_state.h"
#include "chart/chart_texts.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

class QFontMetrics;
class QPainter;

namespace ChartFarbe {
inline const QColor ZeileGerade{228, 242, 253};
inline const QColor Gitter{192, 192, 192};
inline const QColor Umriss{96, 96, 96};
inline const QColor Periode{208, 208, 208};
inline const QColor Text{64, 64, 64};
inline const QColor Meldung{192, 0, 0};
} // namespace ChartFarbe

// The fill colour of a bar by its state code.
QColor BalkenFarbe(TSimZustand zustand);

// The label column (the whole chart height; `sichtbar` is the part to paint).
void LabelsMalen(QPainter& p, int32_t breite, const QRect& sichtbar, const TChartSicht& s);
// An axis label where it stands in the axis box.
struct TAchsenText {
    QRect Rechteck;
    QString Text;
};
// The time and date labels of the marks that show whole in an axis box
// `breite` px wide: the walk runs on past the box's right edge, and a label
// that edge would cut is left out rather than shown in part.
std::vector<TAchsenText> AchsenTexte(const std::vector<TAchsenMarke>& marken, const QFontMetrics& fm, int32_t breite);
// The axis box, 34 px high and `breite` px wide.
void AchseMalen(QPainter& p, const TChartSicht& s, const std::vector<TAchsenMarke>& marken, int32_t breite);
// The chart box: rows, grid, program lines and bars; a failed run shows its
// message over the visible part instead of bars.
void ChartMalen(QPainter& p, int32_t breite, const QRect& sichtbar, const TChartSicht& s,
    const std::vector<TAchsenMarke>& marken);

// The text that stands in the chart instead of bars after a failed run
// (empty for a valid one).
QString ChartStatusText(int32_t status);

// The legend's rows 1..8 with the second text column at `spalte2`.
inline constexpr int LegendeZeilen = 8;
inline constexpr int LegendeZeilenAbstand = 32;
inline constexpr int LegendeTextX = 94;
void LegendeMalen(QPainter& p, int32_t spalte2);
