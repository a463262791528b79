/*
 * Draws the 13-pixel day check boxes on request: Zeichnen paints the sunken frame and a face
 * coloured by kind, and Haken adds the tick for every kind except TransparentUnchecked.
 */
#include "drawing/check_boxes.h"

#include <QPainter>

namespace {

void Haken(QPainter& p, const QColor& colour)
{
    // The tick of a classic 13-pixel check box: three rows thick.
    p.setPen(colour);
    // Each pass draws both strokes one row lower: i = 2 gives (3,7) to (5,9) and (5,9) to (9,5).
    for (int i = 0; i < 3; ++i) {
        p.drawLine(3, 5 + i, 5, 7 + i);
        p.drawLine(5, 7 + i, 9, 3 + i);
    }
}

QPixmap Zeichnen(TCheckBild kind)
{
    QPixmap pm(CheckBildGroesse, CheckBildGroesse);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QRect box(0, 0, CheckBildGroesse, CheckBildGroesse);
    const bool disabled = kind == TCheckBild::TransparentDisabledChecked;
    const bool marked = kind == TCheckBild::CheckedM;
    // Sunken frame: dark top and left, light bottom and right.
    p.fillRect(box, QColor(0x80, 0x80, 0x80));
    p.fillRect(QRect(1, 1, 12, 12), Qt::white);
    p.fillRect(QRect(1, 1, 11, 11), QColor(0x40, 0x40, 0x40));
    p.fillRect(QRect(2, 2, 10, 10), QColor(0xD4, 0xD0, 0xC8));
    // The face colour depends on the kind: its own colour for CheckedM, the frame's inner fill for
    // the disabled kind, otherwise white.
    p.fillRect(QRect(2, 2, 9, 9), marked ? QColor(0xFF, 0xCC, 0x00) : disabled ? QColor(0xD4, 0xD0, 0xC8) : Qt::white);
    if (kind != TCheckBild::TransparentUnchecked)
        Haken(p, disabled ? QColor(0x80, 0x80, 0x80) : Qt::black);
    return pm;
}

} // namespace

QPixmap CheckBild(TCheckBild kind)
{
    return Zeichnen(kind);
}
