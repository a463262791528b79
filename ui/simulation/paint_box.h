#pragma once

// A box that its owner paints and whose mouse the owner handles, as the
// chart's three boxes (labels, bars, axis) are.

#include <QWidget>

#include <functional>

class QPainter;

class TSimuPaintBox : public QWidget {
public:
    explicit TSimuPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&, const QRect&)> OnPaint;
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
