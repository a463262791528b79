#pragma once

// Asks once which holiday set the calendar is to mark: the date editor's
// drop-down button shows it while the settings flag FirstH is set. The set
// chosen last stays current; there is no cancel.

#include "shell/modal_dialog.h"

#include <memory>

class QComboBox;

namespace Ui {
class TFormFeiertagSetFrage;
}

class TFormFeiertagSetFrage : public TModalDialog {
public:
    explicit TFormFeiertagSetFrage(QWidget* parent = nullptr);
    ~TFormFeiertagSetFrage() override;

    QComboBox* ComboSet() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TFormFeiertagSetFrage> ui;
};
