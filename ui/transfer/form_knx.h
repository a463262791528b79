#pragma once

// The modal window of a KNX exchange through the server program: a 100 ms
// tick drives the session, a second timer is its reply time-out. Its modal
// result is -1 on success, 1 after an error it has shown or after "Close",
// and 109 after a cancel.

#include "knx/knx_server.h"
#include "knx/knx_session.h"

#include <QDialog>

#include <memory>
#include <optional>

class QTimer;
class TKnxLink;

namespace Ui {
class TFormKNX;
}

class TFormKNX : public QDialog, private TKnxTimeBase {
    Q_OBJECT
public:
    explicit TFormKNX(QWidget* parent = nullptr);
    ~TFormKNX() override;

    Ui::TFormKNX& Form() { return *ui; }
    QTimer* TimerStateMachine() const { return timerStateMachine_; }
    QTimer* TimerAbbruch() const { return timerAbbruch_; }
    const TKnxSession& Session() const { return *session_; }
    const TKnxServer& Server() const;

    void SetModus(TKnxMode mode);

    // The server program to start; by default the one in the program
    // folder's "Server" folder.
    void SetServerProgram(std::optional<TKnxServerProgram> program);
    // The tick interval of the state machine.
    void SetTickInterval(int ms);
    // The clock of the reply time-outs. The window's own is TimerAbbruch,
    // armed for as long as each frame asks; a clock set in its place
    // (nullptr: the window's own again) passes its firing on to
    // TimeoutFired.
    void SetTimeBase(TKnxTimeBase* timeBase);
    // The reply time-out has fallen due.
    void TimeoutFired();

    // One exchange (modes 2 to 4) or one visit of the settings (mode 1).
    int exec() override;

    // Escape and the close box: Cancel while an exchange runs, else Close.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();
    void Captions();
    void Starten();
    void TimerStateMachineTimer();
    void TntBitBtnAbortClick();
    void TntBitBtnOKClick();
    void TntButtonKonfigClick();
    void EditPhysAdressChange(const QString& text);
    void SessionEnd(const TKnxEnd& end);
    void Anzeigen();
    void ArmTimeout(int ms) override;
    void DisarmTimeout() override;

    std::unique_ptr<Ui::TFormKNX> ui;
    QTimer* timerStateMachine_ = nullptr;
    QTimer* timerAbbruch_ = nullptr;
    TKnxLink* link_ = nullptr;
    std::unique_ptr<TKnxSession> session_;
    std::optional<TKnxServerProgram> program_;
    // The window's own clock of the reply time-outs, TimerAbbruch, and the
    // one in use.
    std::unique_ptr<TKnxTimeBase> ownTimeBase_;
    TKnxTimeBase* timeBase_ = nullptr;
};

// Shows the KNX window in the mode it was given and returns its modal result.
int RunKnxTransfer();
