#pragma once

// The modal window shown while the memory key is read or written: it starts
// the transfer's workers, shows their progress and ends with the transfer's
// result as its modal result (-1 success, else a message number).

#include "usb/usb_supervisor.h"

#include <QDialog>

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class TFormUSB;
}

class TFormUSB : public QDialog {
    Q_OBJECT
public:
    explicit TFormUSB(QWidget* parent = nullptr);
    ~TFormUSB() override;

    Ui::TFormUSB& Form() { return *ui; }
    QTimer* TimerUSB() const { return timer_; }

    // One transfer of the job set by SetUSBJob. Its start-up runs here, once
    // per transfer, not whenever the window is activated again.
    int exec() override;

    // The workers of a transfer; by default worker threads on the program's
    // USB kit for the current job.
    void SetWorkerFactory(std::function<TUSBWorkerFactory()> makeFactory);

    // Escape means Cancel: the transfer ends with 109 (or the worker's own
    // result when it has already ended), never with a result of 0.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void TntBitBtnAbbruchClick();
    void TimerUSBTimer();

    std::unique_ptr<Ui::TFormUSB> ui;
    QTimer* timer_ = nullptr;
    std::function<TUSBWorkerFactory()> makeFactory_;
    std::unique_ptr<TUSBSupervisor> supervisor_;
};

// Shows the transfer window for the job that SetUSBJob set and returns its
// result. An emulated key file that cannot be used, or that a failed transfer
// could not write, is reported with its reason instead, and the result is 1
// (nothing more to show).
int RunKeyTransfer(QWidget* parent);
