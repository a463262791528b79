/*
 * Two report canvases. TQtCanvas draws directly through a QPainter. TRecordingCanvas stores each
 * call as a TCanvasOp, can later replay them onto any other canvas, and tracks whether anything
 * visible was drawn and how far down it reached. Font and brush are state that later Text and Fill
 * calls depend on, so Replay repeats the ops in their recorded order.
 */
#include "report/canvas.h"

#include <QPainter>

#include <algorithm>

TQtCanvas::TQtCanvas(QPainter& painter)
    : Painter_(painter)
{
    // A zero-width pen draws a cosmetic line, one device pixel wide at any scale.
    Painter_.setPen(QPen(Qt::black, 0));
}

void TQtCanvas::SetFont(const TTextKind& kind)
{
    Kind_ = kind;
    Painter_.setFont(ReportFont(kind));
}

void TQtCanvas::SetBrush(QRgb colour)
{
    Brush_ = colour;
}

void TQtCanvas::Text(int x, int y, const QString& text)
{
    // An empty text draws nothing, not even its background box.
    if (text.isEmpty()) {
        return;
    }
    const int width = ReportTextWidth(Kind_, text);
    // The background box is the measured text width by the kind's height, filled in the current
    // brush.
    Painter_.fillRect(QRectF(x, y, width, Kind_.Height), QColor(Brush_));
    Painter_.setPen(QPen(Qt::black, 0));
    // drawText expects the baseline, so the top-left position is moved down by the font's ascent.
    Painter_.drawText(QPointF(x, y + ReportTextAscent(Kind_)), text);
}

void TQtCanvas::Line(int x1, int y1, int x2, int y2)
{
    Painter_.setPen(QPen(Qt::black, 0));
    Painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void TQtCanvas::Fill(int x1, int y1, int x2, int y2)
{
    // Width and height come from the corners, so the box's right and bottom edges fall at x2 and
    // y2.
    Painter_.fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), QColor(Brush_));
}

void TRecordingCanvas::SetFont(const TTextKind& kind)
{
    Kind_ = kind;
    TCanvasOp op;
    op.What = TCanvasOp::Kind::Font;
    op.Font = kind;
    Ops_.push_back(std::move(op));
}

void TRecordingCanvas::SetBrush(QRgb colour)
{
    Brush_ = colour;
    TCanvasOp op;
    op.What = TCanvasOp::Kind::Brush;
    op.Colour = colour;
    Ops_.push_back(std::move(op));
}

void TRecordingCanvas::Text(int x, int y, const QString& text)
{
    // An empty text is not recorded and so does not count as ink.
    if (text.isEmpty()) {
        return;
    }
    TCanvasOp op;
    op.What = TCanvasOp::Kind::Text;
    op.X1 = x;
    op.Y1 = y;
    op.X2 = x + ReportTextWidth(Kind_, text);
    op.Y2 = y + Kind_.Height;
    op.Str = text;
    op.Font = Kind_;
    op.Colour = Brush_;
    const int bottom = op.Y2;
    Ink(std::move(op), bottom);
}

void TRecordingCanvas::Line(int x1, int y1, int x2, int y2)
{
    // Lines are recorded with white as their colour; Replay does not pass a line's colour on.
    Shape(TCanvasOp::Kind::Line, x1, y1, x2, y2, ReportWhite);
}

void TRecordingCanvas::Fill(int x1, int y1, int x2, int y2)
{
    Shape(TCanvasOp::Kind::Fill, x1, y1, x2, y2, Brush_);
}

void TRecordingCanvas::Shape(TCanvasOp::Kind what, int x1, int y1, int x2, int y2, QRgb colour)
{
    TCanvasOp op;
    op.What = what;
    op.X1 = x1;
    op.Y1 = y1;
    op.X2 = x2;
    op.Y2 = y2;
    op.Colour = colour;
    // A shape's bottom is the larger y, so a line drawn upwards still counts its lower end.
    Ink(std::move(op), std::max(y1, y2));
}

void TRecordingCanvas::Ink(TCanvasOp op, int bottom)
{
    Bottom_ = std::max(Bottom_, bottom);
    Ink_ = true;
    Ops_.push_back(std::move(op));
}

void TRecordingCanvas::Replay(TCanvasPort& target) const
{
    for (const TCanvasOp& op : Ops_) {
        switch (op.What) {
        case TCanvasOp::Kind::Font:
            target.SetFont(op.Font);
            break;
        case TCanvasOp::Kind::Brush:
            target.SetBrush(op.Colour);
            break;
        case TCanvasOp::Kind::Text:
            target.Text(op.X1, op.Y1, op.Str);
            break;
        case TCanvasOp::Kind::Line:
            target.Line(op.X1, op.Y1, op.X2, op.Y2);
            break;
        case TCanvasOp::Kind::Fill:
            target.Fill(op.X1, op.Y1, op.X2, op.Y2);
            break;
        }
    }
}

void TRecordingCanvas::Clear()
{
    // Clears the ops, ink and bottom; the current font and brush stay as they were.
    Ops_.clear();
    Ink_ = false;
    Bottom_ = 0;
}
