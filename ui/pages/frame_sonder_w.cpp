/*
 * Shows special program 1 with switching entries of its own, on a switching-times tab and a date
 * tab. Seite bundles the page's panels and tabs into one TTabSeite, so the shared tab helpers
 * install, initialize, show and error-mark them. Aktivieren fixes AktProgramm at 1 before
 * initializing. Every tab change re-runs Initialisieren, which ends any edit, rearranges the
 * selection frame, sets the title and rebuilds the tabs, and then refreshes the main window's
 * toolbar.
 */
#include "pages/frame_sonder_w.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_sonder_w.h"

#include "drawing/canvas.h"
#include "editors/frame_auswahl.h"
#include "pages/page_hosting.h"
#include "pages/tab_pages.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "texts/texts.h"

#include <QEvent>

TFrameSonderW::TFrameSonderW(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameSonderW>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    ui->TntLabelHinweis->setFont(ArialPixel(12, true));
    // The switching-times tab is made current before the signal is connected, so building the page
    // does not run a tab change.
    ui->TntPageControlTab->setCurrentWidget(ui->TntTabSheetSZTab);
    connect(ui->TntPageControlTab, &QTabWidget::currentChanged, this, [this] { TntPageControlTabChange(); });
}

TFrameSonderW::~TFrameSonderW() = default;

QTabWidget* TFrameSonderW::PageControlTab() const { return ui->TntPageControlTab; }
QWidget* TFrameSonderW::TabSheetSZTab() const { return ui->TntTabSheetSZTab; }
QWidget* TFrameSonderW::TabSheetDBTab() const { return ui->TntTabSheetDBTab; }

TTabSeite TFrameSonderW::Seite() const
{
    // TTabSeite takes the page as a non-const pointer, so this const method casts its own pointer.
    return {const_cast<TFrameSonderW*>(this), ui->PanelAuswahl, ui->PanelProg, ui->TntPageControlTab,
        ui->TntTabSheetSZTab, ui->TntTabSheetDBTab, ui->PanelWSZGrafik, ui->PanelWSZTab, ui->PanelDatumBereich};
}

void TFrameSonderW::Aktivieren()
{
    TabsEinsetzen(Seite());
    // Only program 1 has this page, so activation sets it before the title and tabs are built from
    // AktProgramm.
    AktProgramm = 1;
    Initialisieren();
    setFocus(Qt::OtherFocusReason);
}

void TFrameSonderW::Initialisieren()
{
    EingabeBeenden();
    FrameAuswahl->Anordnen();
    ui->TntLabelHinweis->setText(SonderTitelText(AktProgramm, AktKanal));
    TabsInitialisieren(Seite());
    Anzeigen();
}

void TFrameSonderW::Anzeigen()
{
    TabsAnzeigen(Seite());
    ProgrammSeiteAbschliessen();
}

void TFrameSonderW::FehlerZeigen()
{
    TabsFehlerZeigen(Seite());
    Anzeigen();
}

void TFrameSonderW::TntPageControlTabChange()
{
    Initialisieren();
    if (MainForm != nullptr)
        MainForm->ToolbarAktualisieren();
}

void TFrameSonderW::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPageFrame::changeEvent(event);
}
