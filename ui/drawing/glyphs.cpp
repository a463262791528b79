/*
 * Paints the toolbar icons and the logo into pixmaps at run time. ToolGlyph takes a command name
 * and draws a 24×24 antialiased picture for each name it knows, then returns it as an icon. Sheet
 * is shared by NEW and PREVIEW, and Key by READ and WRITE. The helpers draw only into the painter
 * they are given and keep no state. LogoBitmap draws a wider picture: a symbol and the name text.
 */
#include "drawing/glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// Edge of every tool glyph in pixels; all shape coordinates below assume it.
constexpr int Size = 24;

// A page with its top-right corner cut off, outlined in dark grey and filled with the given
// colour; closeSubpath joins (5,22) back to (5,2).
void Sheet(QPainter& p, const QColor& fill)
{
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(15, 2);
    page.lineTo(19, 6);
    page.lineTo(19, 22);
    page.lineTo(5, 22);
    page.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(fill);
    p.drawPath(page);
}

void Key(QPainter& p, bool arrowIn)
{
    // A memory key: body with contacts, and the direction of the transfer.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(60, 110, 190));
    p.drawRoundedRect(QRectF(3.5, 9.5, 12, 11), 2, 2);
    p.setBrush(QColor(230, 190, 60));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(5.5 + 3.5 * i, 17.5, 2, 3));
    p.setPen(QPen(QColor(20, 140, 40), 2.5));
    // With arrowIn the arrow points down, with its tip at (19,12) above the key; otherwise it
    // points up, with its tip at (19,2).
    if (arrowIn) {
        p.drawLine(QPointF(19, 2), QPointF(19, 12));
        p.drawLine(QPointF(15.5, 8.5), QPointF(19, 12));
        p.drawLine(QPointF(22.5, 8.5), QPointF(19, 12));
    } else {
        p.drawLine(QPointF(19, 12), QPointF(19, 2));
        p.drawLine(QPointF(15.5, 5.5), QPointF(19, 2));
        p.drawLine(QPointF(22.5, 5.5), QPointF(19, 2));
    }
}

void Printer(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 2.5, 9, 7));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 15.5, 11, 6));
}

} // namespace

// A name not listed below gives a fully transparent icon of the same size.
QIcon ToolGlyph(const QString& name)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Coordinates ending in .5 put 1-pixel lines on pixel centres, so outlines stay sharp under
    // antialiasing.
    p.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("NEW")) {
        Sheet(p, Qt::white);
    } else if (name == QLatin1String("OPEN")) {
        p.setPen(QPen(QColor(140, 100, 20), 1));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(2.5, 6.5, 17, 14));
        p.setBrush(QColor(250, 220, 120));
        QPainterPath flap;
        flap.moveTo(2.5, 20.5);
        flap.lineTo(7.5, 11.5);
        flap.lineTo(22.5, 11.5);
        flap.lineTo(19.5, 20.5);
        flap.closeSubpath();
        p.drawPath(flap);
    } else if (name == QLatin1String("SAVE")) {
        p.setPen(QPen(QColor(30, 50, 90), 1));
        p.setBrush(QColor(60, 90, 160));
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 3.5, 11, 7));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(7.5, 14.5, 9, 6));
    } else if (name == QLatin1String("READ")) {
        Key(p, true);
    } else if (name == QLatin1String("WRITE")) {
        Key(p, false);
    } else if (name == QLatin1String("PRINT")) {
        Printer(p);
    } else if (name == QLatin1String("PREVIEW")) {
        // PREVIEW draws a lens over the same sheet that NEW uses.
        Sheet(p, Qt::white);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(8, 8, 9, 9));
        p.drawLine(QPointF(16, 16), QPointF(21, 21));
    } else if (name == QLatin1String("SIMULATION")) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(3, 21, 22, 21);
        p.drawLine(3, 3, 3, 21);
        p.setPen(QPen(QColor(200, 40, 40), 2));
        // Eight points trace a square wave from (4,18) to (21,8) inside the axes drawn just
        // before.
        const QPointF wave[] = {{4, 18}, {8, 18}, {8, 8}, {13, 8}, {13, 18}, {17, 18}, {17, 8}, {21, 8}};
        p.drawPolyline(wave, 8);
    } else if (name == QLatin1String("ANALYSIS")) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(3, 21, 22, 21);
        const int heights[] = {8, 14, 5, 17};
        const QColor colours[] = {QColor(60, 120, 200), QColor(230, 150, 40), QColor(60, 160, 80), QColor(200, 60, 60)};
        // Bar i starts at x = 4.5 + 4.5·i and rises heights[i] from 20.5; e.g. bar 3 spans x 18 to
        // 21.5 and y 3.5 to 20.5, ending on the base line at 21.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colours[i]);
            p.drawRect(QRectF(4.5 + 4.5 * i, 20.5 - heights[i], 3.5, heights[i]));
        }
    } else if (name == QLatin1String("SORT")) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(30, 30, 30));
        // The two letters sit one above the other in 10-by-11 boxes, to the left of a downward
        // arrow.
        p.drawText(QRect(2, 1, 10, 11), Qt::AlignCenter, QStringLiteral("A"));
        p.drawText(QRect(2, 12, 10, 11), Qt::AlignCenter, QStringLiteral("Z"));
        p.setPen(QPen(QColor(30, 90, 200), 2));
        p.drawLine(QPointF(17, 3), QPointF(17, 21));
        p.drawLine(QPointF(13.5, 17.5), QPointF(17, 21));
        p.drawLine(QPointF(20.5, 17.5), QPointF(17, 21));
    } else if (name == QLatin1String("OPTIMIZE")) {
        // A thick diagonal stroke, then four short strokes near its upper end in a second colour.
        p.setPen(QPen(QColor(120, 80, 30), 2.5));
        p.drawLine(QPointF(4, 20), QPointF(15, 9));
        p.setPen(QPen(QColor(240, 180, 20), 1.5));
        p.drawLine(QPointF(18, 2), QPointF(18, 8));
        p.drawLine(QPointF(15, 5), QPointF(21, 5));
        p.drawLine(QPointF(20, 11), QPointF(22, 13));
        p.drawLine(QPointF(9, 4), QPointF(11, 6));
    } else if (name == QLatin1String("POTI")) {
        // A trimmer: a slotted knob in its housing, set on the device itself.
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(2.5, 2.5, 19, 19));
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawLine(QPointF(8, 16), QPointF(16, 8));
    }
    // The painter ends before the pixmap goes into the icon, so all drawing is in it.
    p.end();
    return QIcon(pixmap);
}

// 120 by 34 pixels: a rounded square holding a circle with two strokes from its centre, and to its
// right the name text, vertically centred in an 86-pixel-wide box.
QPixmap LogoBitmap()
{
    QPixmap pixmap(120, 34);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 84, 150));
    p.drawRoundedRect(QRectF(1, 3, 28, 28), 5, 5);
    p.setPen(QPen(Qt::white, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(6, 8, 18, 18));
    p.drawLine(QPointF(15, 17), QPointF(15, 11));
    p.drawLine(QPointF(15, 17), QPointF(20, 17));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 84, 150));
    p.drawText(QRect(34, 2, 86, 30), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Plexa V2"));
    p.end();
    return pixmap;
}
