/*
 * Keeps one global pointer for each long-lived window and each frame, and builds and ends the
 * windows. CreateForms makes the main window first and every other window with it as parent, and
 * records each one in a list of guarded pointers in creation order. DestroyForms deletes that list
 * from the back, so children go before the main window, then sets the window pointers to null. The
 * frame pointers are only defined here; the main window's CreateFrames fills them. CreateForms
 * must run before any window global is read, and MainForm must be set before the other windows are
 * made.
 */
#include "shell/forms.h"

#include "shell/main_form.h"
#include "simulation/form_auswertung.h"
#include "simulation/form_simu_legende.h"
#include "simulation/form_simulation.h"
#include "print/form_print.h"
#include "shell/message_dialog.h"
#include "transfer/form_knx.h"
#include "transfer/form_sprach_kestrom.h"
#include "transfer/form_usb.h"
#include "dialogs/device_dialog.h"
#include "debug/form_about_debug.h"
#include "debug/form_debug.h"
#include "dialogs/form_overview.h"
#include "dialogs/form_sowi_fill.h"
#include "dialogs/form_sowi_tab.h"
#include "holidays/form_feiertag.h"
#include "holidays/form_feiertag_db.h"
#include "holidays/form_feiertag_neu.h"
#include "holidays/form_feiertag_set_frage.h"
#include "holidays/form_feiertag_set_neu.h"
#include "dialogs/form_about_box.h"
#include "dialogs/form_copy_program.h"
#include "dialogs/form_option.h"
#include "dialogs/form_sort.h"
#include "dialogs/form_astro_edit_fill.h"
#include "dialogs/form_astro_edit_tab.h"
#include "dialogs/form_astro_tab.h"
#include "dialogs/form_favorit.h"
#include "editors/combo_accessible.h"
#include "shell/window_title_accessible.h"

#include <QPointer>

#include <vector>

TMainForm* MainForm = nullptr;
TFormOption* FormOption = nullptr;
TFormUSB* FormUSB = nullptr;
TFormPrint* FormPrint = nullptr;
TFormMeldungen* FormMeldungen = nullptr;
TFormSort* FormSort = nullptr;
TFormSprachKestrom* FormSprachKestrom = nullptr;
TFormDevice* FormDevice = nullptr;
TFormAboutBox* FormAboutBox = nullptr;
TFormFavorit* FormFavorit = nullptr;
TFormSimulation* FormSimulation = nullptr;
TFormAuswertung* FormAuswertung = nullptr;
TFormSimuLegende* FormSimuLegende = nullptr;
TFormDebug* FormDebug = nullptr;
TFormOverview* FormOverview = nullptr;
TFormFeiertag* FormFeiertag = nullptr;
TFormFeiertagDB* FormFeiertagDB = nullptr;
TFormFeiertagNeu* FormFeiertagNeu = nullptr;
TFormFeiertagSetNeu* FormFeiertagSetNeu = nullptr;
TFormCopyProgram* FormCopyProgram = nullptr;
TFormAstroEditFill* FormAstroEditFill = nullptr;
TFormAstroTab* FormAstroTab = nullptr;
TFormSoWiTab* FormSoWiTab = nullptr;
TFormSoWiFill* FormSoWiFill = nullptr;
TFormAstroEditTab* FormAstroEditTab = nullptr;
TFormFeiertagSetFrage* FormFeiertagSetFrage = nullptr;
TFormAboutDebug* FormAboutDebug = nullptr;
TFormKNX* FormKNX = nullptr;

TFrameAuswahl* FrameAuswahl = nullptr;
TFrameWeek* FrameWeek = nullptr;
TFrameSZG* FrameSZG = nullptr;
TFrameSZTab* FrameSZTab = nullptr;
TFrameZeit* FrameZeit = nullptr;
TFrameLux* FrameLux = nullptr;
TFrameInt* FrameInt = nullptr;
TFrameKalender* FrameKalender = nullptr;
TFrameDate* FrameDate = nullptr;
TFrameLight* FrameLight = nullptr;
TFrameNoctaSonder* FrameNoctaSonder = nullptr;
TFrameAstro* FrameAstro = nullptr;
TFrameVrdSonder* FrameVrdSonder = nullptr;
TFrameTPerfSonder* FrameTPerfSonder = nullptr;
TFrameTJSonder* FrameTJSonder = nullptr;
TFrameSonderW* FrameSonderW = nullptr;
TFrameSonderFest* FrameSonderFest = nullptr;
TFrameSettings* FrameSettings = nullptr;
TFrameTarif* FrameTarif = nullptr;
TFrameTarifProg* FrameTarifProg = nullptr;
TFrameDBTab* FrameDBTab = nullptr;
TFrameEinAus* FrameEinAus = nullptr;
TFrameEinAusTPerf* FrameEinAusTPerf = nullptr;

namespace {

// The windows in creation order, the main window first.
std::vector<QPointer<QWidget>>& Created()
{
    // A function-local static is built on the first call, so the list exists whatever order the
    // program's globals start in; QPointer turns null when its window is deleted elsewhere, for
    // example by its parent.
    static std::vector<QPointer<QWidget>> created;
    return created;
}

// Every window but the main one has the main window as its parent: a dialog
// stays a top-level window (its Qt::Dialog flag) that centres on and stays
// above the main window, and goes with it.
template <typename T> T* Create(T*& global)
{
    // The argument is read before the assignment: for Create(MainForm) it is still null, so the
    // main window has no parent, and every later call passes the finished main window.
    global = new T(MainForm);
    // Kept as a guarded pointer so DestroyForms can tell a window that is already gone.
    Created().emplace_back(global);
    return global;
}

} // namespace

QDialog* AboutDebugDialog()
{
    // Converts to QDialog through the full type from the debug header; null before CreateForms and
    // after DestroyForms.
    return FormAboutDebug;
}

void CreateForms()
{
    // Before the first window: every drop-down list of the program is then
    // read by its caption, and every window's new title reaches a reader.
    InstallComboAccessibility();
    InstallWindowTitleAccessibility();
    // First, because each later Create reads MainForm as the parent.
    Create(MainForm);
    Create(FormOption);
    Create(FormUSB);
    Create(FormPrint);
    Create(FormMeldungen);
    Create(FormSort);
    Create(FormSprachKestrom);
    Create(FormDevice);
    Create(FormAboutBox);
    Create(FormFavorit);
    Create(FormSimulation);
    Create(FormAuswertung);
    Create(FormSimuLegende);
    Create(FormDebug);
    // Both need the debug window, so they wait until FormDebug exists.
    FormSimulation->SetDebugForm(FormDebug);
    FormAuswertung->SetDebugForm(FormDebug);
    Create(FormOverview);
    Create(FormFeiertag);
    Create(FormFeiertagDB);
    Create(FormFeiertagNeu);
    Create(FormFeiertagSetNeu);
    Create(FormCopyProgram);
    Create(FormAstroEditFill);
    Create(FormAstroTab);
    Create(FormSoWiTab);
    Create(FormSoWiFill);
    Create(FormAstroEditTab);
    Create(FormFeiertagSetFrage);
    // Create returns the new window, so the call chains straight on.
    Create(FormAboutDebug)->SetDebugForm(FormDebug);
    Create(FormKNX);
}

void DestroyForms()
{
    // Children first, the main window last; a window its parent already took
    // along reads as null here.
    auto& created = Created();
    while (!created.empty()) {
        // data() is null for a window its parent already deleted, and deleting null does nothing.
        delete created.back().data();
        created.pop_back();
    }
    // Cleared only after the loop, so no window global is left pointing at a deleted window.
    FormOption = nullptr;
    FormUSB = nullptr;
    FormPrint = nullptr;
    FormMeldungen = nullptr;
    FormSort = nullptr;
    FormSprachKestrom = nullptr;
    FormDevice = nullptr;
    FormAboutBox = nullptr;
    FormFavorit = nullptr;
    FormSimulation = nullptr;
    FormAuswertung = nullptr;
    FormSimuLegende = nullptr;
    FormDebug = nullptr;
    FormOverview = nullptr;
    FormFeiertag = nullptr;
    FormFeiertagDB = nullptr;
    FormFeiertagNeu = nullptr;
    FormFeiertagSetNeu = nullptr;
    FormCopyProgram = nullptr;
    FormAstroEditFill = nullptr;
    FormAstroTab = nullptr;
    FormSoWiTab = nullptr;
    FormSoWiFill = nullptr;
    FormAstroEditTab = nullptr;
    FormFeiertagSetFrage = nullptr;
    FormAboutDebug = nullptr;
    FormKNX = nullptr;
    MainForm = nullptr;
}
