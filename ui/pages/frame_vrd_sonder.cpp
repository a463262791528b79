/*
 * Places the selector, the date area and the on/off frame FrameEinAus into its panels through the
 * DatumSeite helpers, with the panel set from Seite. Initialisieren prepares the date area, the
 * date table and the hints of FrameEinAus. Anzeigen then refreshes the table and FrameEinAus and
 * ends with ProgrammSeiteAbschliessen. FehlerZeigen lets DatumFehlerZeigen show the fault and
 * refreshes.
 */
#include "pages/frame_vrd_sonder.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_vrd_sonder.h"

#include "drawing/canvas.h"
#include "editors/frame_auswahl.h"
#include "pages/frame_ein_aus.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "shell/forms.h"
#include "tables/frame_db_tab.h"

#include <QMouseEvent>

#include <QEvent>

TFrameVrdSonder::TFrameVrdSonder(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameVrdSonder>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    ui->TntLabelHinweis->setFont(ArialPixel(12, true));
}

TFrameVrdSonder::~TFrameVrdSonder() = default;

TDatumSeite TFrameVrdSonder::Seite() const
{
    return {ui->PanelAuswahl, ui->PanelDatumBereich, ui->TntLabelHinweis, FrameEinAus, ui->PanelEinAus};
}

void TFrameVrdSonder::Aktivieren()
{
    DatumSeiteEinsetzen(Seite());
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameVrdSonder::Initialisieren()
{
    DatumSeiteInitialisieren(Seite());
    FrameDBTab->Initialisieren();
    FrameEinAus->Hinweise();
    Anzeigen();
}

void TFrameVrdSonder::Anzeigen()
{
    FrameDBTab->Aktualisieren();
    FrameEinAus->Anzeigen();
    ProgrammSeiteAbschliessen();
}

void TFrameVrdSonder::FehlerZeigen()
{
    DatumFehlerZeigen();
    Anzeigen();
}

void TFrameVrdSonder::mousePressEvent(QMouseEvent* event)
{
    // Focus moves to the frame and any open edit ends whenever a click reaches the frame itself.
    setFocus(Qt::MouseFocusReason);
    EingabeBeenden();
    TPageFrame::mousePressEvent(event);
}

void TFrameVrdSonder::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPageFrame::changeEvent(event);
}
