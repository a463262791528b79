#include "shell/extras_commands.h"

#include "dialogs/form_about_box.h"
#include "dialogs/form_copy_program.h"
#include "dialogs/form_option.h"
#include "dialogs/form_sort.h"
#include "devices/device_info.h"
#include "project/project_globals.h"
#include "rules/sz_rules.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/message_dialog.h"

#include <QTabWidget>

namespace {

constexpr int MessageWrongSelection = 53;
constexpr int MessageOptimize = 1003;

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
    OptimizeAll(Data);
    NormalizePerfProgram();
    form.AnsichtAktualisieren();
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
