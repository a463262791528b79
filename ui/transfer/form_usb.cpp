/*
 * A modal progress window for a memory-key USB transfer. Each exec builds a TUSBSupervisor from a
 * worker factory, made by default from the program's USB kit and the current USB job. A periodic
 * timer ticks the supervisor and updates the progress bar until Tick yields a result, which
 * becomes the modal result. Cancel, Escape and the close box only ask the supervisor to cancel.
 * RunKeyTransfer checks the kit first and prefers the kit's own problem text to the number.
 */
#include "transfer/form_usb.h"

#include "ui_form_usb.h"

#include "shell/forms.h"
#include "texts/messages.h"
#include "texts/translation.h"
#include "usb/usb_job.h"
#include "usb/usb_kit.h"
#include "usb/usb_thread.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>

TFormUSB::TFormUSB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TFormUSB>())
    , timer_(new QTimer(this))
    , makeFactory_([] { return USBThreadFactory(ProgramUsbKit(), CurrentUSBJob()); })
{
    ui->setupUi(this);
    setFixedSize(313, 163);
    timer_->setObjectName(QStringLiteral("TimerUSB"));
    timer_->setInterval(USBTickMs);
    connect(timer_, &QTimer::timeout, this, &TFormUSB::TimerUSBTimer);
    connect(ui->TntBitBtnAbbruch, &QPushButton::clicked, this, &TFormUSB::TntBitBtnAbbruchClick);
    FormCreate();
}

TFormUSB::~TFormUSB() = default;

void TFormUSB::SetWorkerFactory(std::function<TUSBWorkerFactory()> makeFactory)
{
    makeFactory_ = std::move(makeFactory);
}

void TFormUSB::FormCreate()
{
    ui->retranslateUi(this);
    QProgressBar* bar = ui->ProgressBar1;
    // Widens the bar to leave equal margins on both sides: x 10 in a 313-wide window gives 293.
    bar->resize(width() - 2 * bar->x(), bar->height());
}

void TFormUSB::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TFormUSB::FormActivate()
{
    ui->ProgressBar1->setRange(0, 100);
    ui->ProgressBar1->setValue(0);
    const uint8_t mode = GetUSBMode();
    // Modes 1 to 3 get the read title and 5 or 6 the programming title; any other mode keeps the
    // previous title.
    if (mode >= 1 && mode <= 3)
        setWindowTitle(ProductText(tr_("Read KESTROM kora")));
    else if (mode == 5 || mode == 6)
        setWindowTitle(ProductText(tr_("Program KESTROM kora")));
    supervisor_ = std::make_unique<TUSBSupervisor>(makeFactory_());
    timer_->start();
}

int TFormUSB::exec()
{
    FormActivate();
    const int result = QDialog::exec();
    timer_->stop();
    supervisor_.reset(); // never waits: a worker still stuck is told to stop and left to end
    return result;
}

void TFormUSB::TntBitBtnAbbruchClick()
{
    if (supervisor_)
        supervisor_->Cancel();
}

void TFormUSB::reject()
{
    TntBitBtnAbbruchClick();
}

void TFormUSB::closeEvent(QCloseEvent* event)
{
    // Ignored, so the window ends only when a tick returns a result.
    event->ignore();
    TntBitBtnAbbruchClick();
}

void TFormUSB::TimerUSBTimer()
{
    if (!supervisor_)
        return;
    const std::optional<int> result = supervisor_->Tick();
    ui->ProgressBar1->setValue(supervisor_->Progress());
    if (result) {
        timer_->stop();
        // done ends exec with the supervisor's result; exec then stops the timer and drops the
        // supervisor.
        done(*result);
    }
}

int RunKeyTransfer(QWidget* parent)
{
    // A kit problem found before the start is shown here and returned as 1, a failure already
    // shown.
    if (const QString problem = ProgramUsbKitProblem(); !problem.isEmpty()) {
        QMessageBox::warning(parent, tr_("Error"), problem);
        return 1;
    }
    if (!FormUSB)
        return 101;
    TUsbKit& kit = ProgramUsbKit();
    (void)kit.TakeProblem(); // nothing of an earlier transfer
    const int result = FormUSB->exec();
    // What the kit can say about a failure (a key file that could not be
    // written, or was replaced by one it refuses) says more than the number.
    if (const QString problem = kit.TakeProblem(); !problem.isEmpty() && result != 0) {
        // The kit's problem is shown only for a nonzero result, and 1 is then returned so that the
        // caller does not show the number as well.
        QMessageBox::warning(parent, tr_("Error"), problem);
        return 1;
    }
    return result;
}
