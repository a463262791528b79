#include "pages/frame_vrd_sonder.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_vrd_sonder.h"

#include "editors/frame_auswahl.h"
#include "pages/frame_ein_aus.h"
#include "pages/page_hosting.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "tables/frame_db_tab.h"
#include "texts/texts.h"

#include <QMouseEvent>

#include <QEvent>

TFrameVrdSonder::TFrameVrdSonder(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameVrdSonder>())
{
    ui->setupUi(this);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    f.setBold(true);
    ui->TntLabelHinweis->setFont(f);
}

TFrameVrdSonder::~TFrameVrdSonder() = default;

void TFrameVrdSonder::Aktivieren()
{
    Einsetzen(FrameAuswahl, ui->PanelAuswahl);
    Einsetzen(FrameEinAus, ui->PanelEinAus);
    Einsetzen(FrameDBTab, ui->PanelDatumBereich);
    FrameDBTab->UeberschriftZeigen(true);
    ZwischenablageArt = ClipFocus::DateEntries;
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameVrdSonder::Initialisieren()
{
    EingabeBeenden();
    FrameAuswahl->Anordnen();
    ui->TntLabelHinweis->setText(SonderTitelText(AktProgramm, AktKanal));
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
    if (FehlerDB >= 0)
        FrameDBTab->ZeileZeigen(FehlerDB);
    Anzeigen();
}

void TFrameVrdSonder::mousePressEvent(QMouseEvent* event)
{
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
