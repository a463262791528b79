/*
 * Paints the chart's tool and step button icons into 16 by 16 transparent pixmaps with
 * antialiasing, one shape per TChartGlyph value. The shapes are an arrow pointer, a hand, a
 * magnifier with plus or minus, and one or two navy triangles pointing back or forward. Two shared
 * helpers draw the triangles and the magnifier. Each call paints a new pixmap.
 */
#include "simulation/chart_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Groesse = 16;

void Dreieck(QPainter& p, int x, bool rechts)
{
    QPainterPath path;
    // The tip lies 6 pixels right of x for a forward triangle and at x for a backward one. For
    // example, x = 5 forward gives a base at x 5 from y 3 to 13 and a tip at (11, 8).
    const int spitze = rechts ? x + 6 : x;
    const int basis = rechts ? x : x + 6;
    path.moveTo(basis, 3);
    path.lineTo(spitze, 8);
    path.lineTo(basis, 13);
    path.closeSubpath();
    p.fillPath(path, QColor(0, 0, 128));
}

void Lupe(QPainter& p, bool plus)
{
    p.setPen(QPen(Qt::black, 1.5));
    // The lens is a 9-pixel circle centred at (6, 6), and the handle runs from its lower right
    // towards the corner. The horizontal stroke is the minus; adding the vertical stroke makes it
    // a plus.
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (plus)
        p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

} // namespace

QIcon ChartGlyph(TChartGlyph g)
{
    QPixmap pm(Groesse, Groesse);
    // The transparent fill lets the button's background show around the shape.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (g) {
    case TChartGlyph::Zeiger: {
        QPainterPath path;
        path.moveTo(4, 1);
        path.lineTo(4, 13);
        path.lineTo(7, 10);
        path.lineTo(10, 15);
        path.lineTo(12, 14);
        path.lineTo(9, 9);
        path.lineTo(13, 9);
        path.closeSubpath();
        // The arrow is filled white, then its outline is stroked black over the fill.
        p.fillPath(path, Qt::white);
        p.setPen(Qt::black);
        p.drawPath(path);
        break;
    }
    case TChartGlyph::Hand:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(255, 230, 200));
        p.drawRoundedRect(QRectF(3, 6, 10, 9), 2, 2);
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(3.5 + 2.5 * i, 1.5, 2, 6), 1, 1);
        break;
    case TChartGlyph::ZoomPlus: Lupe(p, true); break;
    case TChartGlyph::ZoomMinus: Lupe(p, false); break;
    case TChartGlyph::ZurueckGross:
        // The two 6-pixel triangles at x 2 and 8 touch each other and together span x 2 to 14.
        Dreieck(p, 2, false);
        Dreieck(p, 8, false);
        break;
    case TChartGlyph::Zurueck: Dreieck(p, 5, false); break;
    case TChartGlyph::Vor: Dreieck(p, 5, true); break;
    case TChartGlyph::VorGross:
        Dreieck(p, 2, true);
        Dreieck(p, 8, true);
        break;
    }
    return QIcon(pm);
}
