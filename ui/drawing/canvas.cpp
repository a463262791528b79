#include "drawing/canvas.h"

#include <QFontMetrics>
#include <QPainter>

void TextOut(QPainter& painter, int x, int y, const QString& text)
{
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

int TextWidth(const QPainter& painter, const QString& text)
{
    return painter.fontMetrics().horizontalAdvance(text);
}

QFont ArialPixel(int pixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    // Only a bold font names its weight: a regular one inherits the weight
    // of the widget it goes into, as a font built without it always did.
    if (bold)
        f.setBold(true);
    return f;
}
