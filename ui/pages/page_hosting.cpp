/*
 * Helpers that program pages use to borrow the main window's shared frames. Einsetzen moves a
 * frame into a page panel. The date-page pair first hosts the channel selector, an optional on/off
 * frame and the date table, then ends any edit and lays them out. ProgrammSeiteAbschliessen
 * refreshes statistics, error flags, channel list and status bar, in that order.
 */
#include "pages/page_hosting.h"

#include "editors/frame_auswahl.h"
#include "project/project_globals.h"
#include "rules/memory_count.h"
#include "rules/project_check.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "tables/frame_db_tab.h"
#include "texts/texts.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

void Einsetzen(QWidget* frame, QWidget* panel)
{
    if (frame == nullptr || panel == nullptr)
        return;
    // Only a frame that moves to another panel is reparented and added to the layout, so calling
    // this again for the same panel does not add it a second time.
    if (frame->parentWidget() != panel) {
        frame->setParent(panel);
        if (panel->layout() != nullptr)
            panel->layout()->addWidget(frame);
    }
    frame->show();
}

void EingabeBeenden()
{
    EingabeSetzen(0);
}

void ProgrammSeiteAbschliessen()
{
    UpdateProgramStats(AktKanal, AktProgramm);
    UpdateErrorFlag();
    if (FrameAuswahl != nullptr)
        FrameAuswahl->KanaeleFuellen();
    if (MainForm != nullptr)
        MainForm->StatusBarAktualisieren();
}

void DatumSeiteEinsetzen(const TDatumSeite& s)
{
    Einsetzen(FrameAuswahl, s.PanelAuswahl);
    if (s.EinAus != nullptr)
        Einsetzen(s.EinAus, s.PanelEinAus);
    Einsetzen(FrameDBTab, s.PanelDatumBereich);
    FrameDBTab->UeberschriftZeigen(true);
    ZwischenablageArt = ClipFocus::DateEntries;
}

void DatumSeiteInitialisieren(const TDatumSeite& s)
{
    EingabeBeenden();
    FrameAuswahl->Anordnen();
    if (s.Hinweis != nullptr)
        s.Hinweis->setText(SonderTitelText(AktProgramm, AktKanal));
}

void DatumFehlerZeigen()
{
    // A negative FehlerDB means no faulty date entry was found, and the table stays where it is.
    if (FehlerDB >= 0)
        FrameDBTab->ZeileZeigen(FehlerDB);
}
