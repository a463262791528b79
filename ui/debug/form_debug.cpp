/*
 * Shows the simulation dump lines in a memo each time the dialog opens, and offers buttons that
 * write the memo text, channel states, EEPROM images, a language-device EEPROM and holiday CSV to
 * files. Every save goes through Speichern. It asks for a path, confirms an overwrite through a
 * replaceable question callback, builds the content only at that point, writes it and reports a
 * failure through the main form. The two EEPROM image saves rebuild the image from DeviceInfo
 * before dumping it.
 */
#include "debug/form_debug.h"

#include "ui_form_debug.h"

#include "dumps/debug_dumps.h"
#include "devices/device_info.h"
#include "image/debug_images.h"
#include "image/image_builder.h"
#include "langdevice/language_device.h"
#include "shell/dialog_result.h"
#include "shell/main_form.h"
#include "shell/forms.h"
#include "shell/prompts.h"

#include <QFileInfo>
#include <QMessageBox>

#include <optional>

namespace {

constexpr int ClosedResult = DialogResult::Closed;
// The Close button ends the dialog with this value, which differs from the DialogResult::Closed
// value passed to the base class.
constexpr int CloseResult = 1;
constexpr int MessageWriteFailed = 140; // "Error writing file"

bool AskOverwrite(QWidget* parent, const QString& question)
{
    // No is the default button, so accepting the prompt without choosing keeps the existing file.
    return QMessageBox::question(parent, QStringLiteral("Debug"), question, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

TFormDebug::TFormDebug(QWidget* parent)
    : TModalDialog(parent, ClosedResult, ClosedResult, Qt::Dialog)
    , ui(std::make_unique<Ui::TFormDebug>())
    , question_(AskOverwrite)
{
    ui->setupUi(this);
    resize(870, 680);
    ui->MemoMain->setAccessibleName(QStringLiteral("Debug"));
    connect(ui->ButtonSpeichernInfo, &QPushButton::clicked, this, &TFormDebug::SpeichernInfo);
    connect(ui->ButtonSpeichernMonitor, &QPushButton::clicked, this, &TFormDebug::SpeichernMonitor);
    connect(ui->ButtonSpeichernEeprom, &QPushButton::clicked, this, [this] { SpeichernEeprom(this); });
    connect(ui->ButtonSpeichernEepromCS, &QPushButton::clicked, this, [this] { SpeichernEepromCS(this); });
    connect(ui->ButtonSpeichernSprachkestrom, &QPushButton::clicked, this, &TFormDebug::SpeichernSprachkestrom);
    connect(ui->ButtonSpeichernFeiertag, &QPushButton::clicked, this, &TFormDebug::SpeichernFeiertag);
    connect(ui->ButtonClose, &QPushButton::clicked, this, [this] { done(CloseResult); });
}

TFormDebug::~TFormDebug() = default;

void TFormDebug::SetOverwriteQuestion(OverwriteQuestion question)
{
    // An empty callback falls back to AskOverwrite, so question_ is never empty when Speichern
    // calls it.
    question_ = question ? std::move(question) : OverwriteQuestion(AskOverwrite);
}

void TFormDebug::showEvent(QShowEvent* event)
{
    // The memo is refreshed before the base handling, so each opening shows the current dump.
    Anzeigen();
    QDialog::showEvent(event);
}

void TFormDebug::Anzeigen()
{
    ui->MemoMain->setPlainText(SimulationDumpLines().join(u'\n'));
}

void TFormDebug::Speichern(QWidget* from, const QString& filter, const QString& title, const QString& proposed,
    const std::function<QByteArray()>& content)
{
    const std::optional<QString> chosen = CurrentFileDialogs().SaveFileName(from, {title, filter, proposed});
    // A cancelled dialog yields no value and nothing is written.
    if (!chosen)
        return;
    // The overwrite question is asked only for an existing path, and a No aborts the save.
    if (QFileInfo::exists(*chosen) && !question_(from, QStringLiteral("File existiert. Überschreiben ?")))
        return;
    // content() runs only after the path is chosen and confirmed, so the image building inside the
    // EEPROM lambdas is skipped on cancel. The failure message needs MainForm to be set.
    if (!WriteDumpFile(*chosen, content()) && MainForm != nullptr)
        MainForm->Meldung(MessageWriteFailed);
}

void TFormDebug::SpeichernInfo()
{
    // Saves the memo text as currently displayed, split back into lines.
    Speichern(this, QStringLiteral("txt file (*.txt)"), QStringLiteral("Debug speichern"), QStringLiteral("Debug.txt"),
        [this] { return DumpTextBytes(ui->MemoMain->toPlainText().split(u'\n')); });
}

void TFormDebug::SpeichernMonitor()
{
    Speichern(this, QStringLiteral("txt file (*.txt)"), QStringLiteral("Simulation speichern"),
        QStringLiteral("SimuDatenKestrom.txt"), [] { return ChannelStateSeries(); });
}

void TFormDebug::SpeichernEeprom(QWidget* from)
{
    Speichern(from, QStringLiteral("Eeprom file (*.eep)"), QStringLiteral("Eeprom File speichern"),
        QStringLiteral("KESTROM.eep"), [] {
            // The image is rebuilt from DeviceInfo first, so the dump matches the current device
            // settings.
            BuildImage(DeviceInfo);
            return EepromDumpContent();
        });
}

void TFormDebug::SpeichernEepromCS(QWidget* from)
{
    Speichern(from, QStringLiteral("SZ Eeprom file (*.eec)"), QStringLiteral("SZ in Eeprom File eec speichern"),
        QStringLiteral("KESTROM.eec"), [] {
            BuildImage(DeviceInfo);
            // This variant dumps the program area for the current device type instead of the full
            // EEPROM.
            return ProgramAreaDumpContent(DeviceInfo.Typ);
        });
}

void TFormDebug::SpeichernSprachkestrom()
{
    const std::optional<QString> file = CurrentFileDialogs().OpenFileName(
        this, {QStringLiteral("Sprachfile laden"), QStringLiteral("Sprachfile (*.txs)"), QString()});
    // A cancelled open or a nonzero load result stops here without offering a save.
    if (!file || LoadEepromFile(*file, DeviceInfo.Typ) != 0)
        return;
    // No BuildImage call here, so the file holds whatever EepromDumpContent yields after the load.
    Speichern(this, QStringLiteral("Sprachkestrom file (*.eep)"), QStringLiteral("Sprachkestrom File speichern"),
        QStringLiteral("KESTROM.eep"), [] { return EepromDumpContent(); });
}

void TFormDebug::SpeichernFeiertag()
{
    Speichern(this, QStringLiteral("CSV file (*.csv)"), QStringLiteral("Feiertage speichern"),
        QStringLiteral("Feiertage.csv"), [] { return HolidaySetsCsv(); });
}
