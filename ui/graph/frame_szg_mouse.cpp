// The week graph's mouse: the events of the grid and beside it, the cell
// under the pointer, a press that starts a drawing or a range, the drag with
// its preview and the scroll timer past the visible part, the release, and
// the pointer's shape.

#include "graph/frame_szg.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_szg.h"

#include "drawing/cursors.h"
#include "graph/graph_range.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "time/weekday_masks.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

// The day mask a cycle gets in place of a weekday bit when its end is clicked in the very cell
// where it started; it is stored together with a zero end time.
constexpr int EndlosMaske = 0x01;

// The modes whose drag may scroll the grid past its visible edge. For any code not listed here,
// MausMove never starts the scroll timer.
bool AutoScrollCode(uint32_t code)
{
    using namespace GraphCode;
    return code == Bereich || code == BereichZiehen || code == Zyklus || code == EinAus || code == PeriodeEin
        || code == PeriodeAus;
}

} // namespace

// A double click goes to MausDown like a press, so it acts as a second press. Only events on the
// grid are consumed. Moves and leaves beside it return false, so the other widgets still get them.
bool TFrameSZG::MausEreignis(QObject* watched, QEvent* event)
{
    const bool gitter = watched == ui->TntPaintBoxWoche;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (gitter)
            MausDown(static_cast<QMouseEvent*>(event));
        return gitter;
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (gitter) {
            MausMove(m->position().toPoint(), m->buttons(), m->modifiers());
            return true;
        }
        // Beside the grid the hover label and the previews go.
        if (m->buttons() == Qt::NoButton)
            ModusZuruecksetzen();
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (gitter)
            MausUp(static_cast<QMouseEvent*>(event));
        return gitter;
    case QEvent::Leave:
        // During a drag, leaving the grid keeps Maus.Rand untouched. TimerSZGTimer reads Rand to
        // know which way to scroll, and ModusZuruecksetzen would reset it.
        if (gitter && !editor_.Ziehen)
            ModusZuruecksetzen();
        return false;
    default:
        return false;
    }
}

// P is the horizontal scroll position. V is the visible width, capped at the grid's own width when
// the viewport is wider than the grid.
TGraphPunkt TFrameSZG::PunktAusPixel(const QPoint& pos) const
{
    const int P = ui->ScrollBoxWoche->horizontalScrollBar()->value();
    const int V = std::min(ui->ScrollBoxWoche->viewport()->width(), masse_.Breite());
    return ::PunktAusPixel(pos.x(), pos.y(), masse_, P, V);
}

// The checks run in order: a drawing tool always gets the crosshair. In range mode the four-way
// arrow shows only over the selected range, where a press starts a move. During a range drag, Ctrl
// shows the copy arrow, matching Ctrl at the release.
void TFrameSZG::CursorSetzen(Qt::KeyboardModifiers mods)
{
    QWidget* g = ui->TntPaintBoxWoche;
    const uint32_t code = Code();
    if (ZeichenWerkzeug(code))
        g->setCursor(Qt::CrossCursor);
    else if (code == GraphCode::Bereich && PunktImBereich(editor_.Bereich(), editor_.Maus))
        g->setCursor(Qt::SizeAllCursor);
    else if (code == GraphCode::BereichZiehen && (mods & Qt::ControlModifier) != 0)
        g->setCursor(ProgramCursor(CrArrowPlus));
    else
        g->setCursor(Qt::ArrowCursor);
}

void TFrameSZG::KontextMenue(const QPoint& globalPos)
{
    if (MainForm != nullptr && MainForm->ClipboardCommands() != nullptr)
        MainForm->ClipboardCommands()->EditPopupZeigen(globalPos);
}

// Left alone starts a drag or a second click, right alone opens the Edit menu, and both together
// return to range mode.
void TFrameSZG::MausDown(QMouseEvent* event)
{
    if (AnySZSelected()) {
        ClearAllSelections();
        SeiteAktualisieren();
    }
    editor_.Maus = PunktAusPixel(event->position().toPoint());
    // Kept in viewport coordinates: after the timer scrolls, the same viewport point maps back to
    // a different grid cell.
    letzteMaus_ = ui->TntPaintBoxWoche->mapTo(ui->ScrollBoxWoche->viewport(), event->position().toPoint());
    const Qt::MouseButtons buttons = event->buttons();
    const bool links = (buttons & Qt::LeftButton) != 0;
    const bool rechts = (buttons & Qt::RightButton) != 0;
    if (links && !rechts) {
        editor_.Ziehen = true;
        // Verschieben keeps the grab point. BereichVerschieben and MarkierungEinfuegen measure the
        // move as Maus minus Verschieben.
        if (Code() == GraphCode::Bereich && PunktImBereich(editor_.Bereich(), editor_.Maus)) {
            // The drag of a range is no new field: the editors stay as they are.
            AktEingabe = GraphCode::BereichZiehen;
            editor_.Verschieben = editor_.Maus;
            CursorSetzen(event->modifiers());
        } else {
            // A new range or drawing starts as one cell. Any non-drawing code falls back to range
            // selection.
            editor_.Start = editor_.Ende = editor_.Maus;
            if (!ZeichenWerkzeug(Code()))
                WerkzeugWaehlen(GraphCode::Bereich);
        }
        // Only a plain left press, with no other button and no modifier, can complete the second
        // click of the cycle and period tools.
        if (buttons == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
            TP* program = CurrentProgram();
            const int i = offenerEintrag_;
            // The list may have changed since the first click (undo, the
            // table): only the entry drawn then gets its end.
            const bool offen = program != nullptr && i >= 0 && i < static_cast<int>(program->SZ.size());
            const uint8_t tagBit = WochentagBit(GespeicherterTag(editor_.Maus.Zeile));
            const TZeit zeit = SlotZeit(editor_.Maus.Slot, masse_.RasterMinuten);
            const uint32_t code = Code();
            // Clicking the start cell again makes the cycle endless. Any other cell gives its slot
            // time and its row's weekday bit as the end.
            if (code == GraphCode::ZyklusEnde) {
                if (offen && program->SZ[static_cast<size_t>(i)].Ty == SZKindCycle) {
                    TSchaltzeit& e = program->SZ[static_cast<size_t>(i)];
                    if (GleicheZelle(editor_.Maus, editor_.ZyklusStart)) {
                        e.En = TZeit{0, 0, 0};
                        e.Ed = EndlosMaske;
                    } else {
                        e.En = zeit;
                        e.Ed = tagBit;
                    }
                    Gespeichert();
                }
                // The mode advances even when the open entry is gone or of another kind, so the
                // release that follows only returns to the first-click tool in Zeichnen.
                Eingabe(GraphCode::ZyklusEndeGesetzt);
                SeiteAktualisieren();
            } else if (code == GraphCode::PeriodeEinEnde || code == GraphCode::PeriodeAusEnde) {
                if (offen && program->SZ[static_cast<size_t>(i)].Ty == SZKindPeriod) {
                    TSchaltzeit& e = program->SZ[static_cast<size_t>(i)];
                    e.Fe = zeit;
                    e.Fd = tagBit;
                    Gespeichert();
                }
                Eingabe(code == GraphCode::PeriodeEinEnde ? GraphCode::PeriodeEinEndeGesetzt
                                                          : GraphCode::PeriodeAusEndeGesetzt);
                SeiteAktualisieren();
            }
        }
    } else if (rechts && !links) {
        if (Code() == GraphCode::Bereich && PunktImBereich(editor_.Bereich(), editor_.Maus)) {
            KontextMenue(event->globalPosition().toPoint());
        } else if (!ZeichenWerkzeug(Code())) {
            editor_.Start = editor_.Ende = editor_.Maus;
            WerkzeugWaehlen(GraphCode::Bereich);
            if (TP* program = CurrentProgram())
                TagMarkenSetzen(*program, editor_.Bereich(), masse_.RasterMinuten);
            SeiteAktualisieren();
            KontextMenue(event->globalPosition().toPoint());
        }
    } else if (links && rechts) {
        WerkzeugWaehlen(GraphCode::Bereich);
        Eingabe(0);
    }
    ui->ScrollBoxWoche->setFocus();
    ui->TntPaintBoxWoche->update();
}

// A move with the left button alone keeps the drag going. Any other button state ends it, so a
// later release does nothing.
void TFrameSZG::MausMove(const QPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    editor_.Maus = PunktAusPixel(pos);
    letzteMaus_ = ui->TntPaintBoxWoche->mapTo(ui->ScrollBoxWoche->viewport(), pos);
    if ((buttons & Qt::LeftButton) != 0 && (buttons & Qt::RightButton) == 0) {
        // While a range is dragged its ends stay put. Only Maus moves, and the drop offset comes
        // from Maus.
        if (Code() != GraphCode::BereichZiehen)
            editor_.Ende = editor_.Maus;
        editor_.Ziehen = true;
    } else {
        editor_.Ziehen = false;
    }
    CursorSetzen(mods);
    // The timer starts only once per run: during a drag, when the grid is wider than the view, for
    // an auto-scroll mode, and with the pointer on the left or right border.
    if (!timer_->isActive() && editor_.Ziehen && ui->ScrollBoxWoche->horizontalScrollBar()->isVisible()
        && AutoScrollCode(Code()) && (editor_.Maus.Rand & (GraphRand::Links | GraphRand::Rechts)) != 0)
        timer_->start();
    ui->TntPaintBoxWoche->update();
}

// Each tick scrolls one slot width toward the border the pointer is on. The scroll bar clamps the
// value at either end.
void TFrameSZG::TimerSZGTimer()
{
    QScrollBar* bar = ui->ScrollBoxWoche->horizontalScrollBar();
    if ((editor_.Maus.Rand & GraphRand::Links) != 0)
        bar->setValue(bar->value() - masse_.SlotBreite);
    if ((editor_.Maus.Rand & GraphRand::Rechts) != 0)
        bar->setValue(bar->value() + masse_.SlotBreite);
    if (!editor_.Ziehen) {
        TimerStoppen();
        return;
    }
    // The mouse stands where it stood in the scroll box; under it the grid
    // has moved. The drag goes on from there without moving the cursor.
    const QPoint imGitter = ui->TntPaintBoxWoche->mapFrom(ui->ScrollBoxWoche->viewport(), letzteMaus_);
    // The left button is taken as still held. The modifiers are read live, so pressing Ctrl
    // mid-scroll still changes the cursor.
    MausMove(imGitter, Qt::LeftButton, QGuiApplication::queryKeyboardModifiers());
}

void TFrameSZG::TimerStoppen()
{
    timer_->stop();
}

// The timer stops on every release. The drop acts only when a drag was running and the left button
// is no longer in the button state. So a right release while the left button is held finishes
// nothing.
void TFrameSZG::MausUp(QMouseEvent* event)
{
    TimerStoppen();
    if (!editor_.Ziehen || (event->buttons() & Qt::LeftButton) != 0)
        return;
    editor_.Ziehen = false;
    Loslassen((event->modifiers() & Qt::ControlModifier) != 0);
}

// Drawing tools add their entry. Range mode sets the day and end marks for the range on the
// program. A range drag moves it, or copies it with Ctrl.
void TFrameSZG::Loslassen(bool ctrl)
{
    const uint32_t code = Code();
    if (ZeichenWerkzeug(code)) {
        Zeichnen();
    } else if (code == GraphCode::Bereich) {
        if (TP* program = CurrentProgram()) {
            TagMarkenSetzen(*program, editor_.Bereich(), masse_.RasterMinuten);
            EndMarkenSetzen(*program, editor_.Bereich(), masse_.RasterMinuten);
        }
        SeiteAktualisieren();
    } else if (code == GraphCode::BereichZiehen) {
        BereichVerschieben(ctrl);
    }
    ui->TntPaintBoxWoche->update();
}
