/*
 * Asks for a set name. "OK" is enabled only while IsValidHolidaySetName accepts the text, checked
 * on every change and on show. The click checks the name again before the dialog ends with Ok.
 * "Cancel" ends with the Cancel result, and the close box with Closed.
 */
#include "holidays/form_feiertag_set_neu.h"

#include "ui_form_feiertag_set_neu.h"
#include "shell/dialog_result.h"

#include "holidays/holiday_files.h"

namespace {

constexpr int ErgebnisOK = DialogResult::Ok;
constexpr int ErgebnisAbbruch = DialogResult::Cancel;
constexpr int ErgebnisSchliessen = DialogResult::Closed;

} // namespace

TFormFeiertagSetNeu::TFormFeiertagSetNeu(QWidget* parent)
    : TModalDialog(parent, ErgebnisAbbruch, ErgebnisSchliessen), ui(std::make_unique<Ui::TFormFeiertagSetNeu>())
{
    ui->setupUi(this);
    connect(ui->TntEditName, &QLineEdit::textChanged, this, &TFormFeiertagSetNeu::OKFreigeben);
    connect(ui->TntBitBtnOK, &QPushButton::clicked, this, [this] {
        // The name is checked again here, so a click on "OK" with an invalid name does nothing.
        if (IsValidHolidaySetName(ui->TntEditName->text()))
            done(ErgebnisOK);
    });
    connect(ui->TntBitBtnAbbruch, &QPushButton::clicked, this, [this] { done(ErgebnisAbbruch); });
}

TFormFeiertagSetNeu::~TFormFeiertagSetNeu() = default;

QLineEdit* TFormFeiertagSetNeu::EditName() const
{
    return ui->TntEditName;
}

void TFormFeiertagSetNeu::OKFreigeben()
{
    // A name of blanks would be read back as none, and its set never listed.
    ui->TntBitBtnOK->setEnabled(IsValidHolidaySetName(ui->TntEditName->text()));
}

void TFormFeiertagSetNeu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->TntEditName->setFocus(Qt::OtherFocusReason);
    // This sets the button for a name filled in before the show, when no text change follows.
    OKFreigeben();
}

void TFormFeiertagSetNeu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
