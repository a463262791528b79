#include "shell/extras_commands.h"

#include "dialogs/form_about_box.h"
#include "dialogs/form_copy_program.h"
#include "dialogs/form_option.h"
#include "dialogs/form_sort.h"
#include "devices/device_info.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "project/user_input.h"
#include "rules/sz_rules.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/message_dialog.h"

#include <QTabWidget>

#include <vector>

namespace {

constexpr int MessageWrongSelection = 53;
constexpr int MessageOptimize = 1003;

// What the user entered in every channel.
std::vector<TK> EingabenAllerKanaele()
{
    std::vector<TK> eingaben;
    eingaben.reserve(MaxKanal);
    for (int k = 1; k <= MaxKanal; ++k)
        eingaben.push_back(KanalEingaben(Data.K[k]));
    return eingaben;
}

} // namespace

void SortierenDialog(TMainForm& form)
{
    form.SetEingabe(0);
    if (FormSort != nullptr && FormSort->exec() == MessageWrongSelection)
        form.Meldung(MessageWrongSelection);
}

void Optimieren(TMainForm& form)
{
    form.SetEingabe(0);
    if (form.Meldung(MessageOptimize) != TFormMeldungen::ResultYes)
        return;
    const std::vector<TK> vorher = EingabenAllerKanaele();
    OptimizeAll(Data);
    NormalizePerfProgram();
    const bool geaendert = EingabenAllerKanaele() != vorher;
    form.AnsichtAktualisieren();
    // Every program may have changed, and the undo ring holds one: a state
    // saved before would bring the current program back unoptimized, the
    // others not, and a Redo would lose its optimization. The ring starts
    // again from the optimized project, as after any change to many
    // programs; the save question keeps the result.
    UndoReset();
    if (geaendert)
        ProjektGeaendert = 1;
    form.EditMenuAktualisieren();
}

void ProgrammKopierenDialog(TMainForm& form, bool kopieren)
{
    form.PageControl()->setFocus();
    form.SetEingabe(0);
    if (FormCopyProgram == nullptr || form.ClipboardCommands() == nullptr)
        return;
    FormCopyProgram->Kopieren = kopieren;
    FormCopyProgram->Zeigen(form.ClipboardCommands()->Clipboard());
    if (!kopieren)
        form.ProjektAktualisieren();
}

void OptionenDialog(TMainForm& form, bool programmEinstellungen)
{
    form.SetEingabe(0);
    if (FormOption == nullptr)
        return;
    if (programmEinstellungen)
        FormOption->ProgrammEinstellungen();
    else
        FormOption->ProjektOptionen();
    FormOption->exec();
}

void InfoDialog(TMainForm& form)
{
    form.SetEingabe(0);
    if (FormAboutBox != nullptr)
        FormAboutBox->exec();
}
