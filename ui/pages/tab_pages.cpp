/*
 * Places the selection, switching table, switching graph and date-range table frames on a tab page
 * and drives them for the current channel and program. TabsEinsetzen hosts the frames;
 * TabsInitialisieren sets visibility and clipboard focus and initializes only the frames of the
 * shown tab. TabsAnzeigen refreshes the tab titles and the shown frames, and TabsFehlerZeigen
 * switches to the tab holding the faulty entry and scrolls to it. All share AktKanal,
 * ZwischenablageArt and FehlerSZ/FehlerDB.
 */
#include "pages/tab_pages.h"

#include "devices/device_info.h"
#include "editors/frame_auswahl.h"
#include "graph/frame_szg.h"
#include "pages/page_hosting.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"
#include "texts/translation.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace {

bool SZTabGezeigt(const TTabSeite& s)
{
    return s.Tabs->currentWidget() == s.SheetSZ;
}

QString TabText(const QString& name, bool leer)
{
    // Titles are padded with spaces, and an empty list adds a marker, e.g. "  Switchings   <Empty>
    // ".
    QString text = QStringLiteral("  ") + name;
    if (leer)
        text += QStringLiteral("   <") + tr_("Empty") + QStringLiteral(">  ");
    return text;
}

} // namespace

void TabsEinsetzen(const TTabSeite& s)
{
    Einsetzen(FrameAuswahl, s.PanelAuswahl);
    Einsetzen(FrameSZTab, s.PanelWSZTab);
    Einsetzen(FrameSZG, s.PanelWSZGrafik);
    Einsetzen(FrameDBTab, s.PanelDatumBereich);
    FrameDBTab->UeberschriftZeigen(false);
}

void TabsInitialisieren(const TTabSeite& s)
{
    // A signal-target channel hides every program panel and leaves the clipboard with no target.
    const bool ziel = KanalIstSignalZiel(AktKanal);
    s.PanelProg->setVisible(!ziel);
    s.PanelDatumBereich->setVisible(!ziel);
    s.Tabs->setVisible(!ziel);
    if (ziel) {
        ZwischenablageArt = ClipFocus::None;
        return;
    }
    if (SZTabGezeigt(s)) {
        ZwischenablageArt = ClipFocus::SwitchingEntries;
        FrameSZG->Initialisieren();
        // The graph's height follows its size setting; a relayout would end
        // an edit that is open in the table below it, so only on a change.
        if (const int h = FrameSZG->GewuenschteHoehe(); s.PanelWSZGrafik->maximumHeight() != h)
            s.PanelWSZGrafik->setFixedHeight(h);
        FrameSZTab->Initialisieren();
    } else {
        ZwischenablageArt = ClipFocus::DateEntries;
        FrameDBTab->Initialisieren();
    }
}

void TabsAnzeigen(const TTabSeite& s)
{
    // Titles are updated only while a program is current.
    if (const TP* p = CurrentProgram(); p != nullptr) {
        s.Tabs->setTabText(s.Tabs->indexOf(s.SheetSZ), TabText(tr_("Switchings"), p->SZ.empty()));
        s.Tabs->setTabText(s.Tabs->indexOf(s.SheetDB), TabText(tr_("Date Range"), p->DB.empty()));
    }
    if (SZTabGezeigt(s)) {
        FrameSZG->Aktualisieren();
        FrameSZTab->Aktualisieren();
    } else {
        FrameDBTab->Aktualisieren();
    }
}

void TabsFehlerZeigen(const TTabSeite& s)
{
    // Any FehlerSZ of 0 or more picks the switching sheet; otherwise the date sheet is picked,
    // even when FehlerDB is negative too.
    QWidget* sheet = FehlerSZ >= 0 ? s.SheetSZ : s.SheetDB;
    if (s.Tabs->currentWidget() != sheet) {
        {
            // Blocked so the tab-change handler does not run; TabsInitialisieren is called
            // directly instead.
            const QSignalBlocker block(s.Tabs);
            s.Tabs->setCurrentWidget(sheet);
        }
        TabsInitialisieren(s);
        // Laying the table out cleared the selection of the faulty entry.
        if (FehlerSZ >= 0)
            SelectSZRange(FehlerSZ, FehlerSZ, true);
        else if (FehlerDB >= 0)
            SelectDBRange(FehlerDB, FehlerDB, true);
    }
    if (FehlerSZ >= 0)
        FrameSZTab->ZeileZeigen(FehlerSZ);
    else if (FehlerDB >= 0)
        FrameDBTab->ZeileZeigen(FehlerDB);
}
