#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

#include <memory>

class ClipboardPort;

namespace Ui {
class TFormCopyProgram;
}

// Copies whole programs to the clipboard, or pastes them from it: all
// channels, one channel with all its programs, or one program of one
// channel. In paste mode the clipboard's content decides the scope.
// Results: 1 copied or pasted, 3 Close (also: nothing to paste), 2 the close
// box or Escape.
class TFormCopyProgram : public TModalDialog {
    Q_OBJECT
public:
    static constexpr int ResultDone = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;
    static constexpr int ResultAbort = DialogResult::Cancel;

    enum class TScope { None, All, Channel, Program };

    explicit TFormCopyProgram(QWidget* parent = nullptr);
    ~TFormCopyProgram() override;

    // True copies, false pastes; set before Zeigen.
    bool Kopieren = true;

    // Sets the dialog up for the mode and the clipboard, then shows it
    // modally. A paste with no program data on the clipboard ends here with
    // 3, before any modal loop starts.
    int Zeigen(ClipboardPort& clipboard);

    // What the clipboard holds for a paste, first match of all channels, one
    // channel, one program.
    static TScope PasteScope(const ClipboardPort& clipboard);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FormActivate();
    void Anordnen();
    void ListenFuellen();
    void Beschriften();
    void TntBitBtnExecuteClick();
    TScope CheckedScope() const;

    std::unique_ptr<Ui::TFormCopyProgram> ui;
    ClipboardPort* clipboard_ = nullptr;
    TScope pasteScope_ = TScope::None;
};
