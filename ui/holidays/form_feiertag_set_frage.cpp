/*
 * Lets the user pick which holiday set is current. The list is filled when the dialog is shown.
 * Choosing an item makes that set current at once and refills the list, so the choice holds
 * however the dialog is closed. "OK" ends with the Ok result; the close box gives the Closed
 * result.
 */
#include "holidays/form_feiertag_set_frage.h"

#include "ui_form_feiertag_set_frage.h"

#include "holidays/holiday_set_list.h"
#include "editors/combo_accessible.h"
#include "shell/dialog_result.h"

namespace {

constexpr int ErgebnisOK = DialogResult::Ok;
constexpr int ErgebnisSchliessen = DialogResult::Closed;

} // namespace

TFormFeiertagSetFrage::TFormFeiertagSetFrage(QWidget* parent)
    : TModalDialog(parent, ErgebnisSchliessen, ErgebnisSchliessen), ui(std::make_unique<Ui::TFormFeiertagSetFrage>())
{
    // Before the lists exist: an interface, once made, stays with its widget.
    InstallComboAccessibility();
    ui->setupUi(this);
    QFont bold = ui->TntLabelSet->font();
    bold.setBold(true);
    ui->TntLabelSet->setFont(bold);
    // The chosen set is loaded before the refill, which lists the files again and selects IndexH,
    // clamped to the new list.
    connect(ui->TntComboBoxSet, &QComboBox::activated, this, [this](int item) {
        HolidaySetGewaehlt(item);
        HolidaySetListeFuellen(ui->TntComboBoxSet);
    });
    connect(ui->TntBitBtnOK, &QPushButton::clicked, this, [this] { done(ErgebnisOK); });
}

TFormFeiertagSetFrage::~TFormFeiertagSetFrage() = default;

QComboBox* TFormFeiertagSetFrage::ComboSet() const
{
    return ui->TntComboBoxSet;
}

void TFormFeiertagSetFrage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is refilled on every show, because sets may have been added or removed since the
    // last one.
    HolidaySetListeFuellen(ui->TntComboBoxSet);
    ui->TntComboBoxSet->setFocus(Qt::OtherFocusReason);
}

// Whatever closes it, the set chosen last is the answer.
void TFormFeiertagSetFrage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
