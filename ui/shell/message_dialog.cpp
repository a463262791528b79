/*
 * Shows one numbered message in a modal dialog of fixed size. SetMeldung fetches the text and
 * grows the dialog to fit it. By the number's range it also picks the buttons, caption and icon,
 * and which button gets the focus. showEvent turns that choice into the default, focused button,
 * so SetMeldung must run before the dialog is shown. Escape and the close box both end the dialog
 * with ResultClosed through TModalDialog. The buttons end it with Yes, No or Cancel.
 */
#include "shell/message_dialog.h"
// Before the global window names, which its parameters would shadow.
#include "ui_message_dialog.h"

#include "texts/messages.h"
#include "texts/translation.h"

#include <QStyle>

namespace {

constexpr int MinimumWidth = 340;
constexpr int ClientHeight = 107;

} // namespace

TFormMeldungen::TFormMeldungen(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed)
    , ui(std::make_unique<Ui::TFormMeldungen>())
{
    ui->setupUi(this);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    // This is the size before any message is set; SetMeldung replaces it for each text.
    setFixedSize(MinimumWidth, ClientHeight);
    connect(ui->TntBitBtnYes, &QPushButton::clicked, this, [this] { done(ResultYes); });
    connect(ui->TntBitBtnNo, &QPushButton::clicked, this, [this] { done(ResultNo); });
    connect(ui->TntBitBtnAbort, &QPushButton::clicked, this, [this] { done(ResultCancel); });
}

TFormMeldungen::~TFormMeldungen() = default;

void TFormMeldungen::SetMeldung(int number)
{
    number_ = number;
    // The texts hold "\n\r" as their line break; the label needs only the \n.
    QString text = MessageText(number);
    text.remove(u'\r');
    ui->TntLabelMeldung->setText(text);
    ui->TntLabelMeldung->adjustSize();
    const QRect label = ui->TntLabelMeldung->geometry();
    // The label's right edge plus a 20 px margin, never narrower than 340. For example, a label at
    // x 60 and 300 wide gives 380.
    const int w = std::max(MinimumWidth, label.x() + label.width() + 20);
    // A text of more lines than the standard height holds pushes the
    // buttons down instead of running under them.
    const int buttonTop = std::max(72, label.y() + label.height() + 12);
    // The extra height is how far the buttons moved below 72. For example, buttonTop 90 gives 107
    // + 18 = 125.
    setFixedSize(w, ClientHeight + buttonTop - 72);

    QPushButton* yes = ui->TntBitBtnYes;
    QPushButton* no = ui->TntBitBtnNo;
    QPushButton* abort = ui->TntBitBtnAbort;
    for (QPushButton* b : {yes, no, abort})
        b->move(b->x(), buttonTop);

    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxWarning;
    // Below 1000 is an error and 3000 or above is a notice. Both show a single centred OK button.
    // 2000 to 2999 shows Yes, No and Cancel; 1000 to 1999 shows Yes and No.
    if (number < 1000 || number >= 3000) {
        no->hide();
        abort->hide();
        focusButton_ = 0;
        yes->setText(tr_("OK"));
        yes->move(w / 2 - yes->width() / 2, buttonTop);
        if (number < 1000) {
            setWindowTitle(tr_("Error"));
            icon = QStyle::SP_MessageBoxCritical;
        } else {
            setWindowTitle(tr_("Information"));
        }
    } else if (number >= 2000) {
        no->show();
        abort->show();
        // 2000 to 2099 put the focus on Yes, 2100 to 2999 on No.
        focusButton_ = number < 2100 ? 0 : 1;
        yes->setText(tr_("Yes"));
        // No is centred, Yes sits 10 px to its left and Cancel 10 px to its right.
        yes->move(w / 2 - 10 - no->width() / 2 - yes->width(), buttonTop);
        no->move(w / 2 - no->width() / 2, buttonTop);
        abort->move(w / 2 + 10 + no->width() / 2, buttonTop);
        setWindowTitle(tr_("Confirm"));
    } else {
        no->show();
        abort->hide();
        focusButton_ = 1;
        yes->setText(tr_("Yes"));
        // Yes and No sit 5 px on either side of the centre, with No focused.
        yes->move(w / 2 - 5 - yes->width(), buttonTop);
        no->move(w / 2 + 5, buttonTop);
        setWindowTitle(tr_("Confirm"));
        icon = QStyle::SP_MessageBoxQuestion;
    }
    ui->ImageMeldung->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
}

void TFormMeldungen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TFormMeldungen::showEvent(QShowEvent* event)
{
    // The dialog centres on its parent, the main window, by itself.
    QPushButton* focus = focusButton_ == 1 ? ui->TntBitBtnNo : ui->TntBitBtnYes;
    // Exactly one button stays default, so Return presses the one that has the focus. Clearing the
    // others matters when the dialog is reused for a different number.
    focus->setDefault(true);
    (focusButton_ == 1 ? ui->TntBitBtnYes : ui->TntBitBtnNo)->setDefault(false);
    ui->TntBitBtnAbort->setDefault(false);
    focus->setFocus();
    QDialog::showEvent(event);
}
