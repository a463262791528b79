/*
 * Exports CSV data of the given kind. It proposes the last export name in a save dialog, adds
 * ".csv" where needed, and asks message 1001 before replacing an existing file.
 */
#include "shell/csv_command.h"

#include "io/file_names.h"
#include "csv/csv_export.h"
#include "shell/main_form.h"
#include "shell/message_dialog.h"
#include "shell/prompts.h"
#include "texts/translation.h"

#include <QFile>
#include <QFileInfo>

void ExportCSV(TMainForm& form, int kind)
{
    const TFileDialogRequest request{
        tr_("Export CSV file"), tr_("CSV file") + QStringLiteral(" (*.csv)"), QFile::decodeName(GetExportFileName())};
    const std::optional<QString> chosen = CurrentFileDialogs().SaveFileName(&form, request);
    if (!chosen)
        return;
    const QString name = WithDefaultExtension(*chosen, QStringLiteral(".csv"));
    if (QFileInfo::exists(name) && form.Meldung(1001) != TFormMeldungen::ResultYes)
        return;
    // A positive result is a message number and is shown; any other result is silent.
    const int32_t r = ExportCsvFile(QFile::encodeName(name), kind);
    if (r > 0)
        form.Meldung(r);
}
