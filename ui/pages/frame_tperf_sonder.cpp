/*
 * Hosts shared frames in its panels: the selector, the date area and FrameEinAusTPerf with its
 * four times, handed to the DatumSeite helpers as the set Seite returns. Aktivieren places them
 * and runs Initialisieren. Initialisieren sets up the date area and the date table, gives
 * FrameEinAusTPerf its hints and calls Anzeigen to refresh both.
 */
#include "pages/frame_tperf_sonder.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_tperf_sonder.h"

#include "drawing/canvas.h"
#include "editors/frame_auswahl.h"
#include "pages/frame_ein_aus_tperf.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "shell/forms.h"
#include "tables/frame_db_tab.h"

#include <QMouseEvent>

#include <QEvent>

TFrameTPerfSonder::TFrameTPerfSonder(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameTPerfSonder>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    ui->TntLabelHinweis->setFont(ArialPixel(12, true));
}

TFrameTPerfSonder::~TFrameTPerfSonder() = default;

TDatumSeite TFrameTPerfSonder::Seite() const
{
    return {ui->PanelAuswahl, ui->PanelDatumBereich, ui->TntLabelHinweis, FrameEinAusTPerf, ui->PanelEinAus};
}

void TFrameTPerfSonder::Aktivieren()
{
    DatumSeiteEinsetzen(Seite());
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameTPerfSonder::Initialisieren()
{
    DatumSeiteInitialisieren(Seite());
    FrameDBTab->Initialisieren();
    FrameEinAusTPerf->Hinweise();
    Anzeigen();
}

void TFrameTPerfSonder::Anzeigen()
{
    FrameDBTab->Aktualisieren();
    FrameEinAusTPerf->Anzeigen();
    ProgrammSeiteAbschliessen();
}

void TFrameTPerfSonder::FehlerZeigen()
{
    DatumFehlerZeigen();
    Anzeigen();
}

void TFrameTPerfSonder::mousePressEvent(QMouseEvent* event)
{
    // A click that reaches the frame itself takes focus first and then ends any open edit, before
    // the base class handles it.
    setFocus(Qt::MouseFocusReason);
    EingabeBeenden();
    TPageFrame::mousePressEvent(event);
}

void TFrameTPerfSonder::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPageFrame::changeEvent(event);
}
