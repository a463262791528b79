/*
 * Hands the paint and the mouse events of a box to callbacks its owner sets; a callback that is
 * not set makes that event do nothing.
 */
#include "simulation/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

TSimuPaintBox::TSimuPaintBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The owner must fill the whole dirty rectangle, since the box is marked opaque. Mouse
    // tracking delivers moves with no button held, which the hints use.
    setMouseTracking(true);
}

void TSimuPaintBox::paintEvent(QPaintEvent* event)
{
    if (!OnPaint)
        return;
    QPainter p(this);
    OnPaint(p, event->rect());
}

void TSimuPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event);
}

void TSimuPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event);
}

void TSimuPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event);
}
