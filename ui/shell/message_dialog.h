#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

#include <memory>

namespace Ui {
class TFormMeldungen;
}

// The one dialog for errors, questions and notices. The range of the message
// number picks caption, icon, buttons and the focused button. Results: 1 OK
// or Yes, 7 No, 3 Cancel, 2 closed with the close box (or Escape).
class TFormMeldungen : public TModalDialog {
    Q_OBJECT
public:
    static constexpr int ResultYes = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;
    static constexpr int ResultCancel = DialogResult::Cancel;
    static constexpr int ResultNo = DialogResult::No;

    explicit TFormMeldungen(QWidget* parent = nullptr);
    ~TFormMeldungen() override;

    void SetMeldung(int number);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormMeldungen> ui;
    int focusButton_ = 0; // 0 Yes, 1 No
    int number_ = 0;
};
