#pragma once

// The week graph: the switching entries of the current program (AktKanal,
// AktProgramm) of Data drawn on a grid of seven weekday rows by the time
// slots of one day, with the running states, pulses, cycles and periods as
// dashes and, on astro channels, the band of sunrise and sunset. A row of
// tool buttons chooses what a press on the grid draws; with no tool the mouse
// selects a range of days and slots that can be moved, copied (Ctrl at the
// release), deleted or filled from the copy buffer. Every tool is a field
// code of the editing protocol (shell/editing.h), and every change goes into
// Data at once, marks the project modified and pushes an undo step. The
// program pages host the one instance, FrameSZG, above the switching-time
// table.

#include "graph/graph_geometry.h"
#include "graph/graph_slots.h"
#include "graph/graph_renderer.h"
#include "graph/graph_style.h"

#include <QFrame>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QMouseEvent;
class QScrollArea;
class QTimer;
class QToolButton;

namespace Ui {
class TFrameSZG;
}

class TFrameSZG : public QFrame {
public:
    explicit TFrameSZG(QWidget* parent = nullptr);
    ~TFrameSZG() override;

    // The page protocol: lay out and show the values when the page is
    // shown; show the values after a change.
    void Aktivieren();
    void Anzeigen();

    void SetGroesse(int n);
    // Geometry, legend and tool bar for the current channel; hidden on a
    // signalling target.
    void Initialisieren();
    // Rebuilds the week timeline and both slot arrays, and repaints.
    void Aktualisieren();

    void WerkzeugWaehlen(uint32_t code);
    void ModusZuruecksetzen();

    // The range operations the Edit commands use while a range is selected.
    void MarkierungKopieren();
    void MarkierungLoeschen();
    // False when an entry of the copy buffer was refused.
    bool MarkierungEinfuegen();

    // One tick of the 10 ms scroll timer while a drag runs past the visible
    // part: scroll one slot and continue the drag at the new position.
    void TimerSZGTimer();

    // The height the host gives the frame: grid, time axis and tool bar.
    int GewuenschteHoehe() const;

    const TGraphMasse& Masse() const { return masse_; }
    const TSlotMarken& Marken() const { return *marken_; }
    const TGraphEditor& Editor() const { return editor_; }
    int OffenerEintrag() const { return offenerEintrag_; }
    QWidget* Gitter() const;
    QScrollArea* ScrollBox() const;
    QComboBox* RasterCombo() const;
    QTimer* Timer() const { return timer_; }
    // The lines of the information label that shows now.
    QStringList Hinweis() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    uint32_t K() const;
    uint32_t Code() const;
    void Eingabe(uint32_t id);
    void SeiteAktualisieren();
    void Gespeichert();
    void EingabeEnde(uint32_t id);
    void WerkzeugleisteEinrichten();
    void LegendeEinrichten();
    void LegendePlatzieren();
    void TexteSetzen();
    void KnopfGeklickt(uint32_t code);
    void KnopfZeigen(uint32_t code);
    void RasterGewaehlt(int index);

    TGraphPunkt PunktAusPixel(const QPoint& pos) const;
    void MausDown(QMouseEvent* event);
    void MausMove(const QPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void MausUp(QMouseEvent* event);
    // The mouse over the grid and beside it; true when the event is done.
    bool MausEreignis(QObject* watched, QEvent* event);
    void Loslassen(bool ctrl);
    void Zeichnen();
    void BereichVerschieben(bool ctrl);
    void CursorSetzen(Qt::KeyboardModifiers mods);
    void KontextMenue(const QPoint& globalPos);

    // What the grid's painting and the hint read of the frame's state.
    TGraphBild Bild() const;
    void GitterPaint(const QRect& clip);
    // Paints the part of the frame that is watched (grid, axes, strip and
    // the label's panels); false for any other widget.
    bool TeilMalen(QObject* watched, const QRect& clip);
    void TimerStoppen();

    std::unique_ptr<Ui::TFrameSZG> ui;
    std::unique_ptr<TSlotMarken> marken_;
    TGraphMasse masse_;
    TGraphEditor editor_;
    int groesse_ = 2;
    int rasterWahl_ = 0;
    int offenerEintrag_ = -1;
    QPoint letzteMaus_; // in the scroll box's viewport
    QTimer* timer_ = nullptr;
    std::vector<std::pair<QToolButton*, uint32_t>> knoepfe_; // the tools and their codes
    std::array<QToolButton*, 6> tKnoepfe_{};
};
