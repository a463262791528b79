#pragma once

// Fills a range of years of the own summer/winter table at once: from a rule
// the user composes here (each change on a weekday of a week of a month, or
// on a fixed date) or from Israel's built-in table. The rule is the
// dialog's own and stays between showings; only "Apply" changes the project.

#include "project/project_records.h"
#include "shell/modal_dialog.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TSpinEdit;

namespace Ui {
class TFormSoWiFill;
}

class TFormSoWiFill : public TModalDialog {
public:
    explicit TFormSoWiFill(QWidget* parent = nullptr);
    ~TFormSoWiFill() override;

    // The dialog's own rule.
    const TSoWiRegel& EigeneRegel() const { return regel_; }
    void SetEigeneRegel(const TSoWiRegel& regel);

    void AutoFillClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void reject() override;

private:
    // The controls of one change: 0 to summer time, 1 to winter time.
    struct THaelfte {
        QLabel* Caption = nullptr;
        QComboBox* Art = nullptr;
        QLabel* WocheLabel = nullptr;
        QComboBox* Woche = nullptr;
        QLabel* DatumLabel = nullptr;
        QLineEdit* Datum = nullptr;
        QLabel* MonatLabel = nullptr;
        TSpinEdit* Monat = nullptr;
        QLabel* WochentagLabel = nullptr;
        QComboBox* Wochentag = nullptr;
        QComboBox* Stunde = nullptr;
    };
    void Aktivieren();
    void ListenFuellen();
    // Shows the own rule and the controls its kinds need.
    void Anordnen();
    void Verbinden(int half);
    void DatumOeffnen(int half);
    void DatumGeaendert();

    std::unique_ptr<Ui::TFormSoWiFill> ui;
    std::array<THaelfte, 2> haelften_;
    TSoWiRegel regel_;
};
