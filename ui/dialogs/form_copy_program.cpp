/*
 * Copies a program to the clipboard or pastes one from it in one modal dialog, the direction set
 * by the global Kopieren flag. The scope is All, one channel, or one program of a channel. When
 * copying, three radio buttons pick the scope; when pasting, it comes from the clipboard's format
 * and the buttons are disabled. Zeigen stores the clipboard and sets up titles, lists and scope
 * through FormActivate before opening. Execute calls the matching ClipCopy or ClipPaste function
 * with the chosen channel and program and closes with ResultDone, while Close ends with
 * ResultAbort.
 */
#include "dialogs/form_copy_program.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_copy_program.h"

#include "clipboard/clip_copy.h"
#include "clipboard/clip_paste.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/marker_colors.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QColor>

#include <algorithm>

namespace {

constexpr int MessageDeviceDoesNotSupportAll = 52;
// Upper bound on the channel drop-down's visible rows; the row count is clamped to 1..20.
constexpr int MaxDropDownChannels = 20;

} // namespace

TFormCopyProgram::TFormCopyProgram(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed)
    , ui(std::make_unique<Ui::TFormCopyProgram>())
{
    ui->setupUi(this);
    setModal(true);
    setFixedSize(size());
    for (QRadioButton* b : {ui->TntRadioButtonA, ui->TntRadioButtonK, ui->TntRadioButtonP})
        connect(b, &QRadioButton::clicked, this, &TFormCopyProgram::Anordnen);
    connect(ui->TntBitBtnExecute, &QPushButton::clicked, this, &TFormCopyProgram::TntBitBtnExecuteClick);
    connect(ui->TntBitBtnClose, &QPushButton::clicked, this, [this] { done(ResultAbort); });
    Beschriften();
}

TFormCopyProgram::~TFormCopyProgram() = default;

// Formats are tested in the order All, Channel, Program, so a clipboard holding several of them
// gets the widest scope.
TFormCopyProgram::TScope TFormCopyProgram::PasteScope(const ClipboardPort& clipboard)
{
    if (ClipHasFormat(clipboard, ClipKind::ProgA))
        return TScope::All;
    if (ClipHasFormat(clipboard, ClipKind::ProgK))
        return TScope::Channel;
    if (ClipHasFormat(clipboard, ClipKind::ProgP))
        return TScope::Program;
    return TScope::None;
}

int TFormCopyProgram::Zeigen(ClipboardPort& clipboard)
{
    // Set before FormActivate, which reads it to find the paste scope.
    clipboard_ = &clipboard;
    FormActivate();
    // Nothing to paste: the dialog never opens, so no result is set on a
    // window that is not yet in its loop.
    if (!Kopieren && pasteScope_ == TScope::None)
        return ResultAbort;
    return exec();
}

void TFormCopyProgram::Beschriften()
{
    if (Kopieren) {
        setWindowTitle(tr_("Copy Program"));
        ui->TntBitBtnExecute->setText(tr_("Copy"));
    } else {
        setWindowTitle(tr_("Paste Program"));
        ui->TntBitBtnExecute->setText(tr_("Paste"));
    }
    ui->TntComboBoxK->setAccessibleName(ui->TntRadioButtonK->text());
    ui->TntComboBoxP->setAccessibleName(ui->TntRadioButtonP->text());
}

void TFormCopyProgram::ListenFuellen()
{
    QComboBox* channels = ui->TntComboBoxK;
    channels->clear();
    const int mainChannels = DeviceChannels(DeviceInfo.Typ);
    // Only valid channels are listed, each with its channel number as item data, so gaps in the
    // numbering do not shift the number read in Execute.
    for (int k = 1; k <= LetzterKanal(); ++k) {
        if (!KanalGueltig(k))
            continue;
        channels->addItem(KanalName(k), k);
        // The list shows which channels are signalled to and which belong to
        // the extension module.
        const QColor background = KanalIstSignalZiel(k) ? SignalZielFarbe
            : k > mainChannels                        ? ErweiterungsFarbe
                                                      : QColor(Qt::white);
        channels->setItemData(channels->count() - 1, background, Qt::BackgroundRole);
    }
    channels->setMaxVisibleItems(std::clamp(KanalAnzahl(), 1, MaxDropDownChannels));
    // Display number of the current channel less 1, capped at the last entry.
    channels->setCurrentIndex(std::min(KanalAnzeigeNr(AktKanal) - 1, channels->count() - 1));

    QComboBox* programs = ui->TntComboBoxP;
    programs->clear();
    // Programs 0..DeviceInfo.Programme, so Programme = 7 gives 8 entries, all visible at once.
    for (int p = 0; p <= DeviceInfo.Programme; ++p)
        programs->addItem(ProgrammText(p), p);
    programs->setMaxVisibleItems(DeviceInfo.Programme + 1);
    programs->setCurrentIndex(std::min<int>(AktProgramm, programs->count() - 1));
}

void TFormCopyProgram::FormActivate()
{
    Beschriften();
    ListenFuellen();
    // The scope is None when copying or when there is no clipboard; Anordnen then leaves the
    // checked button as it is.
    pasteScope_ = Kopieren || clipboard_ == nullptr ? TScope::None : PasteScope(*clipboard_);
    Anordnen();
}

TFormCopyProgram::TScope TFormCopyProgram::CheckedScope() const
{
    if (ui->TntRadioButtonA->isChecked())
        return TScope::All;
    if (ui->TntRadioButtonK->isChecked())
        return TScope::Channel;
    // Program is also returned when no button is checked.
    return TScope::Program;
}

void TFormCopyProgram::Anordnen()
{
    // The scope buttons can be clicked only when copying.
    for (QRadioButton* b : {ui->TntRadioButtonA, ui->TntRadioButtonK, ui->TntRadioButtonP})
        b->setEnabled(Kopieren);
    if (!Kopieren) {
        switch (pasteScope_) {
        case TScope::All:
            ui->TntRadioButtonA->setChecked(true);
            break;
        case TScope::Channel:
            ui->TntRadioButtonK->setChecked(true);
            break;
        case TScope::Program:
            ui->TntRadioButtonP->setChecked(true);
            break;
        case TScope::None:
            break;
        }
    }
    const TScope scope = CheckedScope();
    // The channel list is hidden for All, and the program list shows only for Program.
    ui->TntComboBoxK->setVisible(scope != TScope::All);
    ui->TntComboBoxP->setVisible(scope == TScope::Program);
}

void TFormCopyProgram::TntBitBtnExecuteClick()
{
    if (clipboard_ == nullptr) {
        done(ResultAbort);
        return;
    }
    // Numbers are taken from item data, not list positions. A hidden list's value is still read
    // but is not passed for a scope that does not use it.
    const int k = ui->TntComboBoxK->currentData().toInt();
    const int p = ui->TntComboBoxP->currentData().toInt();
    if (Kopieren) {
        switch (CheckedScope()) {
        case TScope::All:
            ClipCopyProgA(*clipboard_);
            break;
        case TScope::Channel:
            ClipCopyProgK(*clipboard_, k);
            break;
        default:
            ClipCopyProgP(*clipboard_, k, p);
            break;
        }
    } else {
        // The result stays NoData when the scope is None. Only Refused shows the message that the
        // device does not support all of the data.
        ClipPasteResult r = ClipPasteResult::NoData;
        switch (pasteScope_) {
        case TScope::All:
            r = ClipPasteProgA(*clipboard_);
            break;
        case TScope::Channel:
            r = ClipPasteProgK(*clipboard_, k);
            break;
        case TScope::Program:
            r = ClipPasteProgP(*clipboard_, k, p);
            break;
        case TScope::None:
            break;
        }
        if (r == ClipPasteResult::Refused && MainForm != nullptr)
            MainForm->Meldung(MessageDeviceDoesNotSupportAll);
    }
    // The dialog closes with ResultDone whatever the paste returned.
    done(ResultDone);
}

void TFormCopyProgram::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Beschriften();
        if (isVisible()) {
            // ListenFuellen resets both lists to the current channel and program, so the user's
            // positions are saved and restored around the refill with translated names.
            const int k = ui->TntComboBoxK->currentIndex();
            const int p = ui->TntComboBoxP->currentIndex();
            ListenFuellen();
            ui->TntComboBoxK->setCurrentIndex(k);
            ui->TntComboBoxP->setCurrentIndex(p);
        }
    }
    QDialog::changeEvent(event);
}
