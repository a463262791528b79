#include "pages/frame_sonder_fest.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_sonder_fest.h"

#include "devices/device_info.h"
#include "editors/frame_auswahl.h"
#include "pages/page_hosting.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "tables/frame_db_tab.h"
#include "texts/texts.h"

#include <QMouseEvent>

#include <QEvent>

TFrameSonderFest::TFrameSonderFest(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameSonderFest>())
{
    ui->setupUi(this);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    f.setBold(true);
    ui->TntLabelHinweis->setFont(f);
}

TFrameSonderFest::~TFrameSonderFest() = default;

void TFrameSonderFest::Aktivieren()
{
    Einsetzen(FrameAuswahl, ui->PanelAuswahl);
    Einsetzen(FrameDBTab, ui->PanelDatumBereich);
    FrameDBTab->UeberschriftZeigen(true);
    ZwischenablageArt = ClipFocus::DateEntries;
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameSonderFest::Initialisieren()
{
    EingabeBeenden();
    FrameAuswahl->Anordnen();
    ui->TntLabelHinweis->setText(SonderTitelText(AktProgramm, AktKanal));
    const bool ziel = KanalIstSignalZiel(AktKanal);
    ui->PanelHinweis->setVisible(!ziel);
    ui->PanelDatumBereich->setVisible(!ziel);
    if (ziel)
        ZwischenablageArt = ClipFocus::None;
    else
        FrameDBTab->Initialisieren();
    Anzeigen();
}

void TFrameSonderFest::Anzeigen()
{
    FrameDBTab->Aktualisieren();
    ProgrammSeiteAbschliessen();
}

void TFrameSonderFest::FehlerZeigen()
{
    if (FehlerDB >= 0)
        FrameDBTab->ZeileZeigen(FehlerDB);
    Anzeigen();
}

void TFrameSonderFest::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    EingabeBeenden();
    TPageFrame::mousePressEvent(event);
}

void TFrameSonderFest::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPageFrame::changeEvent(event);
}
