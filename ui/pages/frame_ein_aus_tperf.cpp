/*
 * Edits four switching times of the current program through four line edits that never take typed
 * input but open the shared time editor on a left click. Edits() fixes the order of the edits, and
 * that order is the index into the program's SZ entries. ZeitStarten puts the slot into AktZeile,
 * sets the field code and opens the editor over that edit; the editor's change calls
 * ZeitGeaendert, which stores the time through the shared editing state and has the page redrawn.
 * A press on the frame outside the edits ends the running edit.
 */
#include "pages/frame_ein_aus_tperf.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_ein_aus_tperf.h"

#include "devices/device_info.h"
#include "drawing/canvas.h"
#include "editors/frame_zeit.h"
#include "editors/right_edit.h"
#include "pages/page_hosting.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "rules/time_parts.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

// A reader names each time by its column and row captions.
void Benennen(Ui::TFrameEinAusTPerf& ui)
{
    // Both times of a row take that row's caption (TntLabelEin1 or TntLabelEin2); only the column
    // caption differs between an on-time and an off-time.
    ui.EditEin1->setAccessibleName(ui.TntLabelEin->text() + u' ' + ui.TntLabelEin1->text());
    ui.EditAus1->setAccessibleName(ui.TntLabelAus->text() + u' ' + ui.TntLabelEin1->text());
    ui.EditEin2->setAccessibleName(ui.TntLabelEin->text() + u' ' + ui.TntLabelEin2->text());
    ui.EditAus2->setAccessibleName(ui.TntLabelAus->text() + u' ' + ui.TntLabelEin2->text());
}
using namespace FieldCodes::EinAusTPerf;
// The slot count ZeitStarten needs before it opens the editor; it equals the number of edits.
constexpr size_t PerfEintraege = 4;

} // namespace

TFrameEinAusTPerf::TFrameEinAusTPerf(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::TFrameEinAusTPerf>())
{
    // Benennen must come after setupUi, which creates the labels whose texts it reads.
    ui->setupUi(this);
    Benennen(*ui);
    setFont(ArialPixel(12));
    // Each edit gets this frame as event filter, so its presses go to ZeitStarten; with no context
    // menu, a right click does nothing either.
    for (QLineEdit* e : Edits()) {
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        EngesFeld(e);
    }
}

TFrameEinAusTPerf::~TFrameEinAusTPerf() = default;

// Slot 0 is the first on-time, 1 the first off-time, 2 the second on-time and 3 the second
// off-time; Anzeigen and ZeitStarten both index SZ by this order.
std::array<QLineEdit*, 4> TFrameEinAusTPerf::Edits() const
{
    return {ui->EditEin1, ui->EditAus1, ui->EditEin2, ui->EditAus2};
}

void TFrameEinAusTPerf::Anzeigen()
{
    SetRange24hCodes(AktKanal, AktProgramm);
    const TP* p = CurrentProgram();
    const std::array<QLineEdit*, 4> edits = Edits();
    for (size_t i = 0; i < edits.size(); ++i) {
        // A hand-edited file may hold fewer entries: those times are none.
        const bool da = p != nullptr && i < p->SZ.size();
        // With no current program, all four edits show the text of KeineZeit.
        edits[i]->setText(ZeitText(da ? p->SZ[i].Ze : KeineZeit));
    }
}

// tag is the slot 0..3 that eventFilter found, and x is the click's horizontal position inside
// that edit.
void TFrameEinAusTPerf::ZeitStarten(int tag, int x)
{
    TP* p = CurrentProgram();
    if (p == nullptr)
        return;
    if (p->SZ.size() != PerfEintraege) {
        // The four slots must exist before one of them is edited.
        NormalizePerfProgram();
        // If the count is still not four after normalizing, nothing is edited, so SZ[tag] below is
        // never read past its end.
        if (p->SZ.size() != PerfEintraege)
            return;
    }
    AktZeile = static_cast<uint16_t>(tag);
    // The field code is combined with a flag computed from the click position and
    // TextMasse.Breite00Punkt.
    const uint32_t id = FeldPerfZeit | LevelFlagLow(x, TextMasse.Breite00Punkt);
    EingabeSetzen(id);
    const TZeitEditorArt art{TFrameZeit::ShowHM, TFrameZeit::ShowHM, {0, 0, 0}, KeineZeit, true, true};
    ZeitEditorOeffnen(this, art, PlatzUeber(Edits()[static_cast<size_t>(tag)], this), 1,
        p->SZ[static_cast<size_t>(tag)].Ze, [this] { ZeitGeaendert(); });
}

void TFrameEinAusTPerf::ZeitGeaendert()
{
    // The time editor is shared, so a change reported while another field is being edited is
    // ignored.
    if (EditFieldCode() != FeldPerfZeit)
        return;
    SetZeitValue(FrameZeit->GetZeit());
    EingabeGespeichert();
    // SeiteNeuZeigen is given Anzeigen, so the four edits show the stored value after the change.
    SeiteNeuZeigen([this] { Anzeigen(); });
}

bool TFrameEinAusTPerf::eventFilter(QObject* watched, QEvent* event)
{
    // Presses and double clicks on an edit are both consumed, so neither reaches the QLineEdit;
    // only the left button opens the editor.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const std::array<QLineEdit*, 4> edits = Edits();
        for (size_t i = 0; i < edits.size(); ++i) {
            if (watched != edits[i])
                continue;
            const auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton)
                ZeitStarten(static_cast<int>(i), qRound(me->position().x()));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TFrameEinAusTPerf::mousePressEvent(QMouseEvent* event)
{
    // A press on the frame outside the edits takes the focus and ends any running edit before the
    // base class handles it.
    setFocus(Qt::MouseFocusReason);
    EingabeBeenden();
    QFrame::mousePressEvent(event);
}

void TFrameEinAusTPerf::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Retranslation replaces the caption texts, so Benennen runs again to rebuild the
        // accessible names from them.
        ui->retranslateUi(this);
        Benennen(*ui);
    }
    QFrame::changeEvent(event);
}
