#pragma once

// The light page: the lux values at which the current channel switches on
// and off, per weekday or as one pair, and its switch-on and switch-off
// delays. A weekday's pair is copied to all days through the context menu
// or dragged onto neighbouring days.

#include "shell/page_frame.h"

#include <cstdint>
#include <memory>

class QMenu;
class QPainter;
class TDrawGrid;
struct TGridMouse;

namespace Ui {
class TFrameLight;
}

class TFrameLight : public TPageFrame {
public:
    explicit TFrameLight(QWidget* parent = nullptr);
    ~TFrameLight() override;

    void Aktivieren() override;
    void Initialisieren();
    void Anzeigen() override;
    // Change events of the lux and time editors.
    void LuxGeaendert();
    void ZeitGeaendert();

    // The copy commands of the context menu.
    void CopyToAllClick();
    void CopyToOnClick();
    void CopyToOffClick();

    TDrawGrid* Grid() const;
    QMenu* PopupMenuLux() const { return menu_; }
    int DragRow() const { return dragRow_; }
    Ui::TFrameLight& Form() { return *ui; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int TagesZeilen() const;
    bool TagesZeile(int r) const;
    void DrawCell(QPainter& p, int col, int row, const QRect& rect);
    QString CellText(int col, int row) const;
    void MouseDown(const TGridMouse& m);
    void MouseMove(const TGridMouse& m);
    void MouseUp(const TGridMouse& m);
    void VerzoegerungStarten(bool ein, int x);
    void Kopieren(bool on, bool off);
    void Geaendert();

    std::unique_ptr<Ui::TFrameLight> ui;
    QMenu* menu_ = nullptr;
    QAction* copyToAll_ = nullptr;
    QAction* copyToOn_ = nullptr;
    QAction* copyToOff_ = nullptr;
    int dragRow_ = 0;
};
