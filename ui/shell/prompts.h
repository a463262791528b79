#pragma once

// The questions the program asks through outside windows, behind small
// interfaces so that tests can give the answers in advance.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

struct TFileDialogRequest {
    QString Title;
    QString Filter; // e.g. "Plexa V2 file (*.PXA)"
    QString ProposedName;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file; nothing when the user cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* parent, const TFileDialogRequest& request) = 0;
    // The overwrite question is the caller's (message 1001), not the dialog's.
    virtual std::optional<QString> SaveFileName(QWidget* parent, const TFileDialogRequest& request) = 0;
};

FileDialogs& CurrentFileDialogs();
// Replaces the file dialogs; nullptr brings back the standard ones.
void SetFileDialogs(std::unique_ptr<FileDialogs> dialogs);

// Answers a message number instead of the message dialog: 1, 7, 3 or 2.
using MeldungHandler = std::function<int(int number)>;
// An empty handler brings back the message dialog.
void SetMeldungHandler(MeldungHandler handler);
const MeldungHandler& CurrentMeldungHandler();
