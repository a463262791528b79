/*
 * Shows a special program page made up of the shared date-range parts, the shared on/off range
 * frame FrameEinAus, and the program's two lux thresholds. Aktivieren moves the shared editors and
 * the date-page parts onto this page, Initialisieren sets them up, and Anzeigen refreshes the lux
 * edits, the table frame and FrameEinAus, then finishes with the common program-page step. A left
 * click on a lux edit opens the shared lux editor over it; its change is stored through the shared
 * editing state and the page is redrawn through SeiteNeuZeigen.
 */
#include "pages/frame_nocta_sonder.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_nocta_sonder.h"

#include "drawing/canvas.h"
#include "editors/frame_auswahl.h"
#include "editors/frame_lux.h"
#include "pages/frame_ein_aus.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/frame_db_tab.h"
#include "texts/texts.h"

#include <QMouseEvent>

#include <QEvent>

namespace {

using namespace FieldCodes::NoctaSonder;

} // namespace

TFrameNoctaSonder::TFrameNoctaSonder(QWidget* parent)
    : TPageFrame(parent), ui(std::make_unique<Ui::TFrameNoctaSonder>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    ui->TntLabelLuxValues->setFont(ArialPixel(12, true));
    for (QLineEdit* e : {ui->RightEditLuxEin, ui->RightEditLuxAus}) {
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

TFrameNoctaSonder::~TFrameNoctaSonder() = default;

TDatumSeite TFrameNoctaSonder::Seite() const
{
    // The parts the shared date-page code works on: the third is null on this page, and
    // FrameEinAus is placed in PanelEinAus.
    return {ui->PanelAuswahl, ui->PanelDatumBereich, nullptr, FrameEinAus, ui->PanelEinAus};
}

void TFrameNoctaSonder::Aktivieren()
{
    // The lux editor is shared with other pages, so its change callback is rebound here before the
    // date-page parts are placed.
    TakeEditors(this);
    FrameLux->OnChange = [this] { LuxGeaendert(); };
    DatumSeiteEinsetzen(Seite());
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameNoctaSonder::Initialisieren()
{
    DatumSeiteInitialisieren(Seite());
    FrameDBTab->Initialisieren();
    // FrameEinAus sets its headings before Anzeigen fills in its ranges.
    FrameEinAus->Hinweise();
    Anzeigen();
}

void TFrameNoctaSonder::Anzeigen()
{
    // LE is shown as the on threshold and LA as the off threshold; without a current program, both
    // edits keep their old text.
    if (const TP* p = CurrentProgram(); p != nullptr) {
        ui->RightEditLuxEin->setText(ZahlText(p->LE));
        ui->RightEditLuxAus->setText(ZahlText(p->LA));
    }
    FrameDBTab->Aktualisieren();
    FrameEinAus->Anzeigen();
    ProgrammSeiteAbschliessen();
}

void TFrameNoctaSonder::FehlerZeigen()
{
    // The page is redrawn after the date error is shown, so the edits show the current values.
    DatumFehlerZeigen();
    Anzeigen();
}

void TFrameNoctaSonder::LuxStarten(bool aus)
{
    const TP* p = CurrentProgram();
    if (p == nullptr)
        return;
    // The field code tells LuxGeaendert which threshold the stored value belongs to.
    const uint32_t feld = aus ? FeldLuxAus : FeldLuxEin;
    EingabeSetzen(feld);
    TakeEditors(this);
    FrameLux->OnChange = [this] { LuxGeaendert(); };
    QLineEdit* edit = aus ? ui->RightEditLuxAus : ui->RightEditLuxEin;
    const QRect r = PlatzUeber(edit, this);
    // The editor covers the clicked edit exactly.
    FrameLux->Platzieren(r.x(), r.y(), r.width(), r.height(), 1);
    FrameLux->SetLux(aus ? p->LA : p->LE);
    FrameLux->Zeigen();
}

void TFrameNoctaSonder::LuxGeaendert()
{
    // Changes made while any other field is being edited are ignored, since the lux editor is
    // shared.
    if (AktEingabe != FeldLuxAus && AktEingabe != FeldLuxEin)
        return;
    SetIntValue(FrameLux->Lux());
    EingabeGespeichert();
    SeiteNeuZeigen([this] { Anzeigen(); });
}

bool TFrameNoctaSonder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const bool aus = watched == ui->RightEditLuxAus;
        if (aus || watched == ui->RightEditLuxEin) {
            // Presses on the lux edits are always consumed; only the left button opens the editor.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                LuxStarten(aus);
            return true;
        }
    }
    return TPageFrame::eventFilter(watched, event);
}

void TFrameNoctaSonder::mousePressEvent(QMouseEvent* event)
{
    // A press outside the edits takes the focus and ends any running edit.
    setFocus(Qt::MouseFocusReason);
    EingabeBeenden();
    TPageFrame::mousePressEvent(event);
}

void TFrameNoctaSonder::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPageFrame::changeEvent(event);
}
