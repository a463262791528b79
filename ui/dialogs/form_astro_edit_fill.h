#pragma once

// The automatic fill of the own astro table: the computed times of the
// location shifted by offsets in up to six consecutive parts of the year, or
// one of the two fixed national tables. "Apply" fills all 366 rows.

#include "astro/astro_fill.h"
#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

#include <QFrame>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class TRightEdit;

namespace Ui {
class TFormAstroEditFill;
}

// One part of the year: its start and end day and its two offsets.
class TPanelEingabeOffset : public QFrame {
public:
    TPanelEingabeOffset(QWidget* parent, int i);
    QLabel* FTntLabelOffset;
    QLineEdit* FEditDatumStart;
    QLineEdit* FEditDatumEnde;
    TRightEdit* FRightEditMorgens;
    TRightEdit* FRightEditAbends;
    QLabel* FTntLabelMorgens;
    QLabel* FTntLabelAbends;
    QLabel* FTntLabelError;
};

class TFormAstroEditFill : public TModalDialog {
public:
    explicit TFormAstroEditFill(QWidget* parent = nullptr);
    ~TFormAstroEditFill() override;

    static constexpr int ResultOk = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;
    static constexpr int ResultCancel = DialogResult::Cancel;

    TPanelEingabeOffset* Zeile(int i) const { return zeilen_[static_cast<std::size_t>(i - 1)]; }
    int AktuelleZeile() const { return aktuelleZeile_; }
    const TFuellBasis& Basis() const { return basis_; }

    // Sets the dialog up from the project and opens it.
    int exec() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Aktivieren();
    void ModusZeigen();
    void EndeStarten(int i);
    void OffsetStarten(int i, bool morgens);
    void Anwenden();

    std::unique_ptr<Ui::TFormAstroEditFill> ui;
    std::array<TPanelEingabeOffset*, FuellTeile> zeilen_{};
    TFuellBasis basis_;
    int aktuelleZeile_ = 1;
};
