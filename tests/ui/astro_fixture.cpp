#include "astro_fixture.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "shell/forms.h"
#include "shell/main_form.h"

void AstroWindowTest::AstroPageFor(int device)
{
    MainForm->PageControl()->show();
    NewProjectFor(device);
    const bool settings = (DeviceInfo.FlagsB & FlagB::OwnAstroTable) != 0;
    MainForm->SetActivePage(MainForm->Sheet(settings ? TSheet::AstroJ : TSheet::Astro));
    QCoreApplication::processEvents();
}
