/*
 * Hosts the shared grid frame FrameTarifProg in PanelProgTab and passes activation, refresh and
 * error display on to it. Each method does nothing while FrameTarifProg is null.
 */
#include "pages/frame_tarif.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_tarif.h"

#include "pages/frame_tarif_prog.h"
#include "pages/page_hosting.h"
#include "rules/project_check.h"
#include "shell/editing.h"
#include "shell/forms.h"

TFrameTarif::TFrameTarif(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameTarif>())
{
    ui->setupUi(this);
}

TFrameTarif::~TFrameTarif() = default;

void TFrameTarif::Aktivieren()
{
    if (FrameTarifProg == nullptr)
        return;
    Einsetzen(FrameTarifProg, ui->PanelProgTab);
    FrameTarifProg->Initialisieren();
    // Any field edit left from another page ends before the grid takes over.
    EingabeSetzen(0);
    FrameTarifProg->Aktivieren();
}

void TFrameTarif::Anzeigen()
{
    if (FrameTarifProg != nullptr)
        FrameTarifProg->Anzeigen();
}

void TFrameTarif::FehlerZeigen()
{
    if (FrameTarifProg == nullptr)
        return;
    // The faulty program's row is scrolled into view before the grid is redrawn.
    FrameTarifProg->ZeileZeigen(FehlerTarif);
    FrameTarifProg->Anzeigen();
}
