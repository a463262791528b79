/*
 * Opens a simulation-type window from the main form after checking the project; the first error
 * and then the memory count decide whether the window is shown at all.
 */
#include "shell/simulation_commands.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "rules/memory_count.h"
#include "rules/project_check.h"
#include "shell/main_form.h"

#include <QDialog>
#include <QTabWidget>

namespace {

constexpr int MeldungFehler = 50;
constexpr int MeldungSpeicherVoll = 51;
constexpr int MeldungKombination = 3003;

} // namespace

void SimulationZeigen(TMainForm& form, QDialog* fenster)
{
    form.PageControl()->setFocus();
    form.SetEingabe(0);
    if (FindFirstError()) {
        form.Meldung(MeldungFehler);
    } else if (FreeMemory() >= 0) {
        if ((DeviceInfo.FlagsC & FlagC::ChannelCombination) != 0 && Data.Setting.Kombi > 0)
            form.Meldung(MeldungKombination);
        // A null window still gets the checks and the messages.
        if (fenster != nullptr)
            fenster->exec();
    } else {
        form.Meldung(MeldungSpeicherVoll);
    }
    // The view is refreshed on every path, also when a message refused the window.
    form.AnsichtAktualisieren();
}
