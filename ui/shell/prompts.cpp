/*
 * Keeps two process-wide, replaceable answer sources for the program's outside questions: the file
 * dialogs, which start as the Qt standard dialogs, and the message handler, which starts empty.
 * Each lives in a function-local static, so it is made on first use. The Set functions replace the
 * held object, and the Current functions return references to it. For the dialogs, a reference
 * taken earlier no longer refers to a live object after SetFileDialogs.
 */
#include "shell/prompts.h"

#include <QFileDialog>

namespace {

class StandardFileDialogs final : public FileDialogs {
public:
    std::optional<QString> OpenFileName(QWidget* parent, const TFileDialogRequest& request) override
    {
        const QString name = QFileDialog::getOpenFileName(parent, request.Title, request.ProposedName, request.Filter);
        // Qt returns an empty string when the user cancels, and that becomes nullopt.
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }

    std::optional<QString> SaveFileName(QWidget* parent, const TFileDialogRequest& request) override
    {
        // The nullptr is the selected-filter output, which is not needed here.
        const QString name = QFileDialog::getSaveFileName(parent, request.Title, request.ProposedName, request.Filter,
            nullptr, QFileDialog::DontConfirmOverwrite);
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }
};

std::unique_ptr<FileDialogs>& Dialogs()
{
    static std::unique_ptr<FileDialogs> dialogs = std::make_unique<StandardFileDialogs>();
    return dialogs;
}

MeldungHandler& Handler()
{
    static MeldungHandler handler;
    return handler;
}

} // namespace

FileDialogs& CurrentFileDialogs()
{
    return *Dialogs();
}

void SetFileDialogs(std::unique_ptr<FileDialogs> dialogs)
{
    // A null argument brings back the standard dialogs, so Dialogs() never holds null and
    // CurrentFileDialogs can dereference it unchecked.
    Dialogs() = dialogs ? std::move(dialogs) : std::make_unique<StandardFileDialogs>();
}

void SetMeldungHandler(MeldungHandler handler)
{
    Handler() = std::move(handler);
}

const MeldungHandler& CurrentMeldungHandler()
{
    return Handler();
}
