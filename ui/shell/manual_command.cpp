/*
 * Finds the PDF manual and opens it with the desktop's viewer. ManualFile tries the file named for
 * the interface language's code, then the English one. HandbuchOeffnen shows a message through the
 * main form when neither file exists or the viewer cannot be started.
 */
#include "shell/manual_command.h"

#include "io/settings.h"
#include "project/project_globals.h"
#include "shell/main_form.h"
#include "texts/texts.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
constexpr int MessageFileMissing = 60;
constexpr int MessageCannotOpen = 134;
const QString FallbackCode = QStringLiteral("GB");

QString ManualPath(const QString& folder, const QString& code)
{
    // For example, folder "/opt/app/Manual" and code "DE" give "/opt/app/Manual/Manual_DE.pdf".
    return folder + QStringLiteral("/Manual_") + code + QStringLiteral(".pdf");
}
} // namespace

QString ManualFile(const QString& folder, int sprache)
{
    // The language's own code comes first. When it is already "GB", the same path is simply
    // checked twice.
    for (const QString& code : {LanguageCountry(sprache), FallbackCode}) {
        const QString path = ManualPath(folder, code);
        // isFile is false for a missing path and for a directory of that name, so neither counts
        // as a manual.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void HandbuchOeffnen(TMainForm& form)
{
    form.SetEingabe(0);
    // "Manual" is appended to AppDir with no separator, so AppDir must already end in one.
    const QString file = ManualFile(AppDir + QStringLiteral("Manual"), Sprache);
    if (file.isEmpty()) {
        form.Meldung(MessageFileMissing);
        return;
    }
    // The desktop's viewer opens the file itself; nothing goes through a shell.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        form.Meldung(MessageCannotOpen);
}
