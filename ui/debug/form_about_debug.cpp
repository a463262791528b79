/*
 * Sets up the fixed-size about-box service dialog and sends its two save buttons to the attached
 * debug form's EEPROM and program-area image saves. This dialog is passed as the parent for the
 * file prompts.
 */
#include "debug/form_about_debug.h"

#include "ui_form_about_debug.h"

#include "debug/form_debug.h"
#include "shell/dialog_result.h"

namespace {
constexpr int ClosedResult = DialogResult::Closed;
}

TFormAboutDebug::TFormAboutDebug(QWidget* parent)
    : TModalDialog(parent, ClosedResult, ClosedResult, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::TFormAboutDebug>())
{
    ui->setupUi(this);
    setFixedSize(219, 190);
    connect(ui->ButtonSpeichernEeprom, &QPushButton::clicked, this, [this] {
        // debug_ starts null, so clicks before SetDebugForm is called do nothing.
        if (debug_)
            debug_->SpeichernEeprom(this);
    });
    connect(ui->ButtonSpeichernEepromCS, &QPushButton::clicked, this, [this] {
        if (debug_)
            debug_->SpeichernEepromCS(this);
    });
}

TFormAboutDebug::~TFormAboutDebug() = default;
