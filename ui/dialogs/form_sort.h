#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace Ui {
class TFormSort;
}

// Sorts the switching entries of the current program by up to four keys.
// Results: 1 sorted, 53 a choice that cannot be sorted by (the caller shows
// message 53), 3 Cancel, 2 the close box or Escape.
class TFormSort : public TModalDialog {
    Q_OBJECT
public:
    static constexpr int ResultSorted = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;
    static constexpr int ResultAbort = DialogResult::Cancel;

    explicit TFormSort(QWidget* parent = nullptr);
    ~TFormSort() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ListenFuellen(int selected1, int selected2, int selected3, int selected4);
    void ComboBoxSortSelect(QComboBox* combo, int index);
    void TntBitBtnYesClick();
    void Retranslate();

    std::unique_ptr<Ui::TFormSort> ui;
    std::array<QComboBox*, 4> combos_ {};
    std::array<QRadioButton*, 4> ascending_ {};
    std::array<QGroupBox*, 4> groups_ {};
};
