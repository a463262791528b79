#include "pages/frame_tperf_sonder.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_tperf_sonder.h"

#include "editors/frame_auswahl.h"
#include "pages/frame_ein_aus_tperf.h"
#include "pages/page_hosting.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "tables/frame_db_tab.h"
#include "texts/texts.h"

#include <QMouseEvent>

#include <QEvent>

TFrameTPerfSonder::TFrameTPerfSonder(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameTPerfSonder>())
{
    ui->setupUi(this);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    f.setBold(true);
    ui->TntLabelHinweis->setFont(f);
}

TFrameTPerfSonder::~TFrameTPerfSonder() = default;

void TFrameTPerfSonder::Aktivieren()
{
    Einsetzen(FrameAuswahl, ui->PanelAuswahl);
    Einsetzen(FrameEinAusTPerf, ui->PanelEinAus);
    Einsetzen(FrameDBTab, ui->PanelDatumBereich);
    FrameDBTab->UeberschriftZeigen(true);
    ZwischenablageArt = ClipFocus::DateEntries;
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameTPerfSonder::Initialisieren()
{
    EingabeBeenden();
    FrameAuswahl->Anordnen();
    ui->TntLabelHinweis->setText(SonderTitelText(AktProgramm, AktKanal));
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
    if (FehlerDB >= 0)
        FrameDBTab->ZeileZeigen(FehlerDB);
    Anzeigen();
}

void TFrameTPerfSonder::mousePressEvent(QMouseEvent* event)
{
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
