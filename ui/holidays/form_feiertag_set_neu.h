#pragma once

// Asks for the name of a new or copied holiday set, or a set's new name.
// "OK" (result 1) only with a name that is not blank (the set files' rule);
// "Cancel" and the close box give 3 and 2.

#include "shell/modal_dialog.h"

#include <memory>

class QLineEdit;

namespace Ui {
class TFormFeiertagSetNeu;
}

class TFormFeiertagSetNeu : public TModalDialog {
public:
    explicit TFormFeiertagSetNeu(QWidget* parent = nullptr);
    ~TFormFeiertagSetNeu() override;

    QLineEdit* EditName() const;
    void OKFreigeben();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TFormFeiertagSetNeu> ui;
};
