/*
 * Keeps the program's own cursors in a map from number to QCursor. RegisterCursors fills it,
 * taking standard shapes for some numbers and drawing the others into 32×32 pixmaps with a hot
 * spot. ProgramCursor looks numbers up and returns the arrow until RegisterCursors has run.
 */
#include "drawing/cursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

#include <functional>
#include <map>

namespace {

// A function-local static, built on first use, so a lookup before registration finds an empty map.
std::map<int, QCursor>& Table()
{
    static std::map<int, QCursor> table;
    return table;
}

QCursor Drawn(const std::function<void(QPainter&)>& draw, int hotX, int hotY)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p);
    p.end();
    return QCursor(pixmap, hotX, hotY);
}

// The shape is drawn twice, 3 pixels white and then 1 pixel black on top, so it stays visible on
// dark and light backgrounds.
void Outlined(QPainter& p, const std::function<void(QPainter&)>& shape)
{
    p.setPen(QPen(Qt::white, 3));
    shape(p);
    p.setPen(QPen(Qt::black, 1));
    shape(p);
}

void Lens(QPainter& p, bool plus)
{
    Outlined(p, [plus](QPainter& q) {
        q.drawEllipse(2, 2, 12, 12);
        q.drawLine(12, 12, 20, 20);
        q.drawLine(5, 8, 11, 8);
        if (plus)
            q.drawLine(8, 5, 8, 11);
    });
}

} // namespace

void RegisterCursors()
{
    auto& t = Table();
    t[CrHArrow] = QCursor(Qt::SizeHorCursor);
    t[CrBigCross] = Drawn(
        [](QPainter& p) { Outlined(p, [](QPainter& q) { q.drawLine(15, 0, 15, 31); q.drawLine(0, 15, 31, 15); }); },
        15, 15);
    t[CrArrowPlus] = Drawn(
        [](QPainter& p) {
            Outlined(p, [](QPainter& q) {
                const QPoint arrow[] = {{0, 0}, {0, 16}, {4, 12}, {8, 19}, {10, 18}, {7, 11}, {12, 11}};
                q.drawPolygon(arrow, 7);
                q.drawLine(17, 14, 25, 14);
                q.drawLine(21, 10, 21, 18);
            });
        },
        0, 0);
    // Hot spot 8,8 is the centre of the lens circle, which spans 2 to 14.
    t[CrLupePlus] = Drawn([](QPainter& p) { Lens(p, true); }, 8, 8);
    t[CrLupeMinus] = Drawn([](QPainter& p) { Lens(p, false); }, 8, 8);
    t[CrHandMove] = QCursor(Qt::OpenHandCursor);
}

QCursor ProgramCursor(int number)
{
    const auto& t = Table();
    const auto it = t.find(number);
    return it == t.end() ? QCursor(Qt::ArrowCursor) : it->second;
}
