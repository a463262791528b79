#pragma once

// Turns the holidays of a set into date entries of the current program
// (AktKanal, AktProgramm): the date-range table opens it through its "New"
// row. Weekday-rule holidays give one entry per year from this year up to
// "Apply Until". Kinds the device does not accept and entries that exist
// already are skipped.

#include "shell/modal_dialog.h"

#include <memory>

class QComboBox;
class QListWidget;
class TSpinEdit;

namespace Ui {
class TFormFeiertagDB;
}

class TFormFeiertagDB : public TModalDialog {
public:
    explicit TFormFeiertagDB(QWidget* parent = nullptr);
    ~TFormFeiertagDB() override;

    void SetsZeigen();
    void SetZeigen();
    // Adds the entries; the number added.
    int Anwenden();

    QComboBox* ComboSet() const;
    QListWidget* ListBox() const;
    TSpinEdit* SpinEnde() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TFormFeiertagDB> ui;
};
