#include "pages/page_hosting.h"

#include "editors/frame_auswahl.h"
#include "project/project_globals.h"
#include "rules/memory_count.h"
#include "rules/project_check.h"
#include "shell/forms.h"
#include "shell/main_form.h"

#include <QLayout>
#include <QWidget>

void Einsetzen(QWidget* frame, QWidget* panel)
{
    if (frame == nullptr || panel == nullptr)
        return;
    if (frame->parentWidget() != panel) {
        frame->setParent(panel);
        if (panel->layout() != nullptr)
            panel->layout()->addWidget(frame);
    }
    frame->show();
}

void EingabeBeenden()
{
    if (MainForm != nullptr)
        MainForm->SetEingabe(0);
    else
        AktEingabe = 0;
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
