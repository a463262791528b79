/*
 * Programs a language file into the memory key. Choosing or typing a file name derives the device
 * type from the file, and a known type enables the program button. Programming loads the file into
 * the EEPROM image, sets a USB write job and runs the transfer through a replaceable runner.
 * Success accepts the dialog; a failure keeps it open and shows its message once.
 */
#include "transfer/form_sprach_kestrom.h"

#include "ui_form_sprach_kestrom.h"

#include "devices/device_info.h"
#include "image/eeprom_layout.h"
#include "transfer/form_usb.h"
#include "shell/forms.h"
#include "langdevice/language_device.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "io/settings.h"
#include "texts/translation.h"
#include "usb/usb_job.h"

#include <QAction>
#include <QFileInfo>

namespace {

// The transfer's result when it has shown its reason itself (a key file that
// cannot take the image): a failure with nothing more to show.
constexpr int TransferAlreadyReported = 1;

// Keeps the designer's text when the main window or its action is absent.
QString MenuCaption(const QAction* menu, const QString& fallback)
{
    return menu ? menu->text() : fallback;
}

} // namespace

TFormSprachKestrom::TFormSprachKestrom(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSprachKestrom>())
    , runTransfer_([this] { return RunKeyTransfer(this); })
{
    ui->setupUi(this);
    setFixedSize(549, 200);
    // Stays disabled until a file with a recognised device type is chosen.
    ui->TntBitBtnProgram->setEnabled(false);
    connect(ui->ButtonFileName, &QPushButton::clicked, this, &TFormSprachKestrom::ButtonFileNameClick);
    connect(ui->TntEditFileName, &QLineEdit::textEdited, this, &TFormSprachKestrom::TntEditFileNameChange);
    connect(ui->TntBitBtnProgram, &QPushButton::clicked, this, &TFormSprachKestrom::TntBitBtnProgramClick);
    connect(ui->TntBitBtnAbort, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSprachKestrom::~TFormSprachKestrom() = default;

void TFormSprachKestrom::SetTransferRunner(std::function<int()> run)
{
    runTransfer_ = std::move(run);
}

void TFormSprachKestrom::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TFormSprachKestrom::FormShow()
{
    QAction* write = MainForm ? MainForm->KestromWriteAction() : nullptr;
    QAction* language = MainForm ? MainForm->SprachKestromAction() : nullptr;
    ui->TntBitBtnProgram->setText(MenuCaption(write, ui->TntBitBtnProgram->text()));
    setWindowTitle(MenuCaption(language, windowTitle()));
    ui->LabelDevice->setText(tr_("Device") + QLatin1Char(':'));
}

int TFormSprachKestrom::exec()
{
    FormShow();
    // The file choice opens at once, as if "..." had been pressed.
    QMetaObject::invokeMethod(this, &TFormSprachKestrom::ButtonFileNameClick, Qt::QueuedConnection);
    return QDialog::exec();
}

void TFormSprachKestrom::ButtonFileNameClick()
{
    TFileDialogRequest request;
    request.Title = tr_("Open language file");
    request.Filter = tr_("Language file") + QStringLiteral(" (*.txs *.TXS)");
    // An empty field proposes the Language-Device folder under AppDir; otherwise the name in the
    // field is proposed.
    request.ProposedName = ui->TntEditFileName->text().isEmpty() ? AppDir + QStringLiteral("Language-Device/")
                                                                : ui->TntEditFileName->text();
    const std::optional<QString> chosen = CurrentFileDialogs().OpenFileName(this, request);
    if (!chosen)
        return;
    // A chosen name that does not exist shows message 60 and leaves the field unchanged.
    if (QFileInfo::exists(*chosen)) {
        ui->TntEditFileName->setText(*chosen);
        TntEditFileNameChange();
    } else
        ShowMessage(60);
}

void TFormSprachKestrom::TntEditFileNameChange()
{
    // A device type of 0 disables programming and shows "?" as the device.
    deviceType_ = static_cast<uint8_t>(LanguageFileDeviceType(ui->TntEditFileName->text()));
    ui->TntBitBtnProgram->setEnabled(deviceType_ != 0);
    ui->EditDevice->setText(deviceType_ ? GetDeviceName(deviceType_) : QStringLiteral("?"));
}

void TFormSprachKestrom::TntBitBtnProgramClick()
{
    const int loaded = LoadEepromFile(ui->TntEditFileName->text(), deviceType_);
    // A positive load result is a message number; it is shown, and the transfer is not started.
    if (loaded > 0) {
        ShowMessage(loaded);
        return;
    }
    SetUSBJob(USBModeWrite, EepromLayout.ChipType);
    const int result = runTransfer_();
    // Results below 1, such as -1, count as success and close the window through accept.
    if (result < TransferAlreadyReported) {
        accept();
        return;
    }
    // A failed transfer keeps the window open for another try; its reason is
    // shown once.
    if (result != TransferAlreadyReported)
        ShowMessage(result);
}

// Messages go to the main window, else to the current handler if one is set; with neither, nothing
// is shown.
void TFormSprachKestrom::ShowMessage(int number)
{
    if (MainForm)
        MainForm->Meldung(number);
    else if (const MeldungHandler& handler = CurrentMeldungHandler())
        handler(number);
}
