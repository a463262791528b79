// The File commands New, Open, Save and Save As, and the save question that
// also guards closing the window.

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "dialogs/device_dialog.h"
#include "io/file_names.h"
#include "project/project_globals.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/message_dialog.h"
#include "shell/prompts.h"
#include "texts/messages.h"
#include "texts/translation.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Kept in upper case because SaveMitAbfrage compares the chosen name's extension in upper case
// against it.
constexpr const char* ProjectExtension = ".PXA";

QString ProjectFilter()
{
    // Gives a dialog filter of the form "<product text> (*.PXA)".
    return ProductText(tr_("KESTROM kora file")) + QStringLiteral(" (*") + QLatin1String(ProjectExtension)
        + QStringLiteral(")");
}

} // namespace

// Returns true when the caller may go on. An unchanged project passes without asking; Yes saves
// and passes only if ProjektGeaendert is 0 afterwards; Closed and Cancel stop; any other answer
// passes without saving.
bool TMainForm::AbfrageSpeichern()
{
    if (ProjektGeaendert == 0)
        return true;
    const int a = Meldung(2001);
    if (a == TFormMeldungen::ResultYes) {
        SaveMitAbfrage(false);
        return ProjektGeaendert == 0;
    }
    return a != TFormMeldungen::ResultClosed && a != TFormMeldungen::ResultCancel;
}

void TMainForm::NeuesProjektDialog()
{
    // The focus moves to the page control only once a project exists.
    if (projektStatus_ != 0)
        ui->TntPageControl->setFocus();
    SetEingabe(0);
    if (AbfrageSpeichern() && FormDevice != nullptr)
        FormDevice->exec();
}

void TMainForm::ProjektOeffnen()
{
    SetEingabe(0);
    if (AbfrageSpeichern()) {
        const TFileDialogRequest request{ProductText(tr_("Open KESTROM kora file")), ProjectFilter(), QString()};
        if (const auto name = CurrentFileDialogs().OpenFileName(this, request)) {
            // A positive result is a message number and is shown, but the project is
            // re-initialised and refreshed in either case.
            const int32_t r = LoadProjectFile(QFile::encodeName(*name));
            if (r > 0)
                Meldung(r);
            ProjektInitialisieren(2);
            ProjektAktualisieren();
        }
    }
    TitelAktualisieren();
}

int TMainForm::SaveProject(const QString& name)
{
    return SaveProjectFile(QFile::encodeName(name));
}

// Saves under the known file name unless Save As was chosen or no name exists yet; otherwise asks
// for a name, preset with the current one. A cancelled dialog leaves r at 0, so nothing is shown.
void TMainForm::SaveMitAbfrage(bool saveAs)
{
    ui->TntPageControl->setFocus();
    SetEingabe(0);
    int r = 0;
    if (HasProjectFileName() && !saveAs) {
        r = SaveProject(QFile::decodeName(GetProjectFileName()));
    } else {
        const TFileDialogRequest request{
            ProductText(tr_("Save KESTROM kora file")), ProjectFilter(), QFile::decodeName(GetProjectFileName())};
        if (const auto chosen = CurrentFileDialogs().SaveFileName(this, request)) {
            QString name = *chosen;
            // A name without an extension gets .PXA appended; any other extension is refused with
            // message 135 and nothing is written.
            if (FileExtension(name).isEmpty())
                name += QLatin1String(ProjectExtension);
            if (FileExtension(name).toUpper() == QLatin1String(ProjectExtension)) {
                // An existing file is overwritten only after Yes to message 1001.
                if (!QFileInfo::exists(name))
                    r = SaveProject(name);
                else if (Meldung(1001) == TFormMeldungen::ResultYes)
                    r = SaveProject(name);
            } else {
                r = 135;
            }
        }
    }
    if (r > 0)
        Meldung(r);
    TitelAktualisieren();
}
