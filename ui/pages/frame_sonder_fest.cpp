/*
 * Shows a fixed special program's date entries. Seite hands this page's selection panel,
 * date-range panel and hint label to the shared date-page helpers. Aktivieren installs them and
 * runs Initialisieren. When the current channel is a signal target, Initialisieren hides the hint
 * and the date range and clears the clipboard focus instead of initializing the date table. In
 * every case it ends in Anzeigen, which refreshes FrameDBTab and finishes the program page.
 */
#include "pages/frame_sonder_fest.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_sonder_fest.h"

#include "devices/device_info.h"
#include "drawing/canvas.h"
#include "editors/frame_auswahl.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "tables/frame_db_tab.h"

#include <QMouseEvent>

#include <QEvent>

TFrameSonderFest::TFrameSonderFest(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameSonderFest>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    ui->TntLabelHinweis->setFont(ArialPixel(12, true));
}

TFrameSonderFest::~TFrameSonderFest() = default;

TDatumSeite TFrameSonderFest::Seite() const
{
    return {ui->PanelAuswahl, ui->PanelDatumBereich, ui->TntLabelHinweis};
}

void TFrameSonderFest::Aktivieren()
{
    DatumSeiteEinsetzen(Seite());
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameSonderFest::Initialisieren()
{
    DatumSeiteInitialisieren(Seite());
    // A channel that is a signal target has no date entries of its own on this page.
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
    DatumFehlerZeigen();
    Anzeigen();
}

void TFrameSonderFest::mousePressEvent(QMouseEvent* event)
{
    // A click on the page's background takes the keyboard and ends any running edit before the
    // base class sees the press.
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
