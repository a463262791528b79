/*
 * Runs a KNX exchange in a modal dialog. A TKnxSession drives a TKnxLink, and a repeating precise
 * timer calls the session's Tick and updates the progress bar. The dialog itself is the session's
 * time base and forwards arming and disarming to a replaceable clock: by default a single-shot
 * timer whose firing reaches TimeoutFired. The session reports its end through a callback that
 * stops the tick, shows messages and closes the dialog with the session's modal result. exec
 * prepares the window and starts the exchange at once, except in Settings mode, where the Konfig
 * button starts it.
 */
#include "transfer/form_knx.h"

#include "ui_form_knx.h"

#include "devices/device_info.h"
#include "io/settings.h"
#include "knx/knx_frames.h"
#include "knx/knx_link.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/translation.h"

#include <QCloseEvent>
#include <QTimer>

namespace {

// The default tick of the state machine; SetTickInterval can change it.
constexpr int StandardTickMs = 100;
constexpr int MessageWriteFailed = 140; // "Error writing file"

// A reply time-out on a timer of the window's: armed for as long as each
// frame asks.
class TTimerTimeBase final : public TKnxTimeBase {
public:
    // Holds the window's abort timer by reference, so the timer must outlive this object.
    explicit TTimerTimeBase(QTimer& timer)
        : timer_(timer)
    {
    }
    // QTimer::start restarts a running timer, so each arming replaces the previous deadline.
    void ArmTimeout(int ms) override { timer_.start(ms); }
    void DisarmTimeout() override { timer_.stop(); }

private:
    QTimer& timer_;
};

} // namespace

TFormKNX::TFormKNX(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TFormKNX>())
    , timerStateMachine_(new QTimer(this))
    , timerAbbruch_(new QTimer(this))
    , link_(new TKnxLink(this))
    , ownTimeBase_(std::make_unique<TTimerTimeBase>(*timerAbbruch_))
    , timeBase_(ownTimeBase_.get())
{
    ui->setupUi(this);
    setFixedSize(439, 182);
    // The session sees the window as its time base, so its ArmTimeout and DisarmTimeout calls pass
    // through timeBase_ and can be redirected with SetTimeBase.
    TKnxTimeBase& timeBase = *this;
    session_ = std::make_unique<TKnxSession>(*link_, timeBase);
    // The link is given the session here, and the destructor takes it back.
    link_->SetSession(session_.get());
    session_->SetOnEnd([this](const TKnxEnd& end) { SessionEnd(end); });
    // Whether this write failed is read back through CopyWriteFailed in SessionEnd.
    session_->SetCopyWriter([] { return EepDateiSchreiben(SettingsDir); });

    // Both timers measure the exchange's waits (the tick counts those of the
    // connection and the polling). Qt's default coarse timer may fire up to
    // 5 % early: a reply in time would be counted as missing, by up to
    // 250 ms of a 5 s time-out.
    timerStateMachine_->setObjectName(QStringLiteral("TimerStateMachine"));
    timerStateMachine_->setTimerType(Qt::PreciseTimer);
    timerStateMachine_->setInterval(StandardTickMs);
    timerAbbruch_->setObjectName(QStringLiteral("TimerAbbruch"));
    timerAbbruch_->setTimerType(Qt::PreciseTimer);
    // Single shot: a time-out fires at most once per arming.
    timerAbbruch_->setSingleShot(true);
    connect(timerStateMachine_, &QTimer::timeout, this, &TFormKNX::TimerStateMachineTimer);
    connect(timerAbbruch_, &QTimer::timeout, this, &TFormKNX::TimeoutFired);
    connect(ui->TntBitBtnAbort, &QPushButton::clicked, this, &TFormKNX::TntBitBtnAbortClick);
    connect(ui->TntBitBtnOK, &QPushButton::clicked, this, &TFormKNX::TntBitBtnOKClick);
    connect(ui->TntButtonKonfig, &QPushButton::clicked, this, &TFormKNX::TntButtonKonfigClick);
    connect(ui->EditPhysAdress, &QLineEdit::textEdited, this, &TFormKNX::EditPhysAdressChange);
    ui->EditPhysAdress->setAccessibleName(tr_("Physical Address"));
    ui->ProgressBar->setAccessibleName(QStringLiteral("KNX"));
}

TFormKNX::~TFormKNX()
{
    // The link goes with the window; the session must not outlive its use.
    link_->SetSession(nullptr);
}

const TKnxServer& TFormKNX::Server() const
{
    return link_->Server();
}

void TFormKNX::SetModus(TKnxMode mode)
{
    session_->SetModus(mode);
}

void TFormKNX::SetServerProgram(std::optional<TKnxServerProgram> program)
{
    program_ = std::move(program);
}

void TFormKNX::SetTickInterval(int ms)
{
    timerStateMachine_->setInterval(ms);
}

void TFormKNX::SetTimeBase(TKnxTimeBase* timeBase)
{
    // A time-out armed on the clock that leaves must not fire later.
    DisarmTimeout();
    // nullptr restores the window's own clock, so timeBase_ is never null.
    timeBase_ = timeBase != nullptr ? timeBase : ownTimeBase_.get();
}

void TFormKNX::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Captions();
    }
    QDialog::changeEvent(event);
}

void TFormKNX::Captions()
{
    QString what;
    switch (session_->Mode()) {
    case TKnxMode::Settings: what = tr_("Settings"); break;
    case TKnxMode::SendProgram: what = tr_("Send Program"); break;
    case TKnxMode::SendAll: what = tr_("Send All"); break;
    case TKnxMode::Read: what = tr_("Read"); break;
    }
    setWindowTitle(QStringLiteral("KNX  ") + what);
    ui->TntLabelAdresse->setText(tr_("Physical Address") + QStringLiteral("    ") + GetDeviceName(DeviceInfo.Typ));
    ui->EditPhysAdress->setAccessibleName(tr_("Physical Address"));
}

void TFormKNX::FormShow()
{
    // A server program set through SetServerProgram takes precedence; otherwise the one in the
    // program folder is chosen again on each show.
    link_->Server().SetProgram(program_ ? *program_ : KnxServerInProgramFolder());
    ui->EditPhysAdress->setText(PhysAdresseText(KNXPhysAdresse));
    ui->EditPhysAdress->setStyleSheet(QString());
    Captions();
    ui->ProgressBar->setRange(0, 100);
    ui->ProgressBar->setValue(0);
    // Settings mode waits for a Konfig click to start; every other mode starts the exchange at
    // once.
    if (session_->Mode() == TKnxMode::Settings) {
        ui->PanelKonfig->show();
        ui->PanelKonfig->raise();
        ui->TntButtonKonfig->setEnabled(true);
        ui->EditPhysAdress->setFocus();
    } else {
        ui->PanelKonfig->hide();
        ui->TntBitBtnAbort->setFocus();
        Starten();
    }
}

int TFormKNX::exec()
{
    FormShow();
    // Once the dialog ends, the tick and any pending time-out are stopped, so neither reaches the
    // session between runs.
    const int result = QDialog::exec();
    timerStateMachine_->stop();
    DisarmTimeout();
    return result;
}

void TFormKNX::Starten()
{
    session_->Starten();
    // Konfig stays disabled while the exchange runs; Anzeigen enables it again when the session
    // reports KonfigEnabled.
    ui->TntButtonKonfig->setEnabled(false);
    timerStateMachine_->start();
}

void TFormKNX::Anzeigen()
{
    ui->ProgressBar->setRange(0, session_->ProgressMax());
    // The position is clamped to the maximum, so a position of 120 against a maximum of 100 shows
    // 100.
    ui->ProgressBar->setValue(std::min(session_->ProgressPos(), session_->ProgressMax()));
    ui->TntButtonKonfig->setEnabled(session_->KonfigEnabled());
}

void TFormKNX::TimerStateMachineTimer()
{
    session_->Tick();
    Anzeigen();
}

void TFormKNX::ArmTimeout(int ms)
{
    timeBase_->ArmTimeout(ms);
}

void TFormKNX::DisarmTimeout()
{
    timeBase_->DisarmTimeout();
}

void TFormKNX::TimeoutFired()
{
    session_->TimeoutFired();
}

void TFormKNX::SessionEnd(const TKnxEnd& end)
{
    timerStateMachine_->stop();
    Anzeigen();
    // Only message numbers above 1 are shown.
    if (end.Message > 1 && MainForm != nullptr)
        MainForm->Meldung(end.Message);
    // The read went through; only the copy of the image could not be kept.
    if (end.ModalResult == -1 && session_->CopyWriteFailed() && MainForm != nullptr)
        MainForm->Meldung(MessageWriteFailed);
    // An end without a modal result leaves the dialog open, showing the final progress.
    if (end.ModalResult)
        done(*end.ModalResult);
}

void TFormKNX::TntBitBtnAbortClick()
{
    session_->Cancel();
}

void TFormKNX::TntBitBtnOKClick()
{
    session_->Close();
}

void TFormKNX::TntButtonKonfigClick()
{
    Starten();
}

void TFormKNX::EditPhysAdressChange(const QString& text)
{
    // Only a readable address is stored in KNXPhysAdresse; an unreadable one stays in the field in
    // red, and the previous address is kept.
    if (const std::optional<uint16_t> address = PhysAdresseLesen(text)) {
        KNXPhysAdresse = *address;
        ui->EditPhysAdress->setStyleSheet(QString());
    } else {
        ui->EditPhysAdress->setStyleSheet(QStringLiteral("color: red"));
    }
}

void TFormKNX::reject()
{
    // The choice depends on the mode, not on whether an exchange runs: Settings closes, the other
    // modes cancel.
    if (session_->Mode() == TKnxMode::Settings)
        TntBitBtnOKClick();
    else
        TntBitBtnAbortClick();
}

void TFormKNX::closeEvent(QCloseEvent* event)
{
    // The close event is ignored, so the window is closed only by the session's end calling done.
    event->ignore();
    reject();
}

int RunKnxTransfer()
{
    // Returns 1 when the window does not exist.
    if (FormKNX == nullptr)
        return 1;
    return FormKNX->exec();
}
