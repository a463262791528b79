/*
 * Places the shared selector, switching graph and switching-time table into this page's panels and
 * drives them. Aktivieren places them, points the clipboard at switching entries and initializes.
 * Initialisieren prepares the astro data, the graph and the table, and Anzeigen then refreshes
 * graph and table. Every shared frame is checked for null before use. FehlerZeigen scrolls the
 * table to a faulty switching time.
 */
#include "pages/frame_week.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_week.h"

#include "astro/astro.h"
#include "devices/device_info.h"
#include "drawing/canvas.h"
#include "editors/frame_auswahl.h"
#include "graph/frame_szg.h"
#include "io/clock.h"
#include "pages/page_hosting.h"
#include "project/project_globals.h"
#include "rules/project_check.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "tables/frame_sz_tab.h"

#include <QEvent>

TFrameWeek::TFrameWeek(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameWeek>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
}

TFrameWeek::~TFrameWeek() = default;

void TFrameWeek::Aktivieren()
{
    Einsetzen(FrameAuswahl, ui->PanelAuswahl);
    Einsetzen(FrameSZTab, ui->PanelWSZTab);
    Einsetzen(FrameSZG, ui->PanelWSZGrafik);
    ZwischenablageArt = ClipFocus::SwitchingEntries;
    Initialisieren();
    if (MainForm != nullptr && MainForm->ProjektStatus() != 0)
        setFocus(Qt::OtherFocusReason);
}

void TFrameWeek::Initialisieren()
{
    EingabeBeenden();
    if (FrameAuswahl != nullptr)
        FrameAuswahl->Anordnen();
    // Astro data is computed for today's year on every Initialisieren.
    ComputeAstroYear(Heute().year());
    // A channel that is a signal target turns the clipboard off, overriding the setting Aktivieren
    // made.
    if (KanalIstSignalZiel(AktKanal))
        ZwischenablageArt = ClipFocus::None;
    if (FrameSZG != nullptr) {
        FrameSZG->Initialisieren();
        // The graph's height follows its size setting; a relayout would end
        // an edit that is open in the table below it, so only on a change.
        if (const int h = FrameSZG->GewuenschteHoehe(); ui->PanelWSZGrafik->maximumHeight() != h)
            ui->PanelWSZGrafik->setFixedHeight(h);
    }
    if (FrameSZTab != nullptr)
        FrameSZTab->Initialisieren();
    Anzeigen();
}

void TFrameWeek::Anzeigen()
{
    if (FrameSZG != nullptr)
        FrameSZG->Aktualisieren();
    if (FrameSZTab != nullptr)
        FrameSZTab->Aktualisieren();
    ProgrammSeiteAbschliessen();
}

void TFrameWeek::FehlerZeigen()
{
    // A negative FehlerSZ names no row, so the table is not scrolled.
    if (FrameSZTab != nullptr && FehlerSZ >= 0)
        FrameSZTab->ZeileZeigen(FehlerSZ);
    Anzeigen();
}

void TFrameWeek::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TPageFrame::changeEvent(event);
}
