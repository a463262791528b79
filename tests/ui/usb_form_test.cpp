// The transfer window around scripted workers: its modal result is the
// transfer's, and Escape or the window's close mean Cancel.

#include "transfer/form_usb.h"

#include "modal_driver.h"
#include "usb/usb_job.h"
#include "window_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

namespace {

// A worker that has done its whole job the moment it starts, or one that
// never moves.
struct ScriptedWorker : TUSBWorkerHandle {
    // Cells are filled only for a finished worker; otherwise they stay as the form left them, so
    // the transfer never ends by itself.
    ScriptedWorker(TUSBCells& cells, bool finished)
    {
        if (finished) {
            cells.USBProgress = 100;
            cells.USBResult = -1;
            cells.USBState = 5;
        }
    }
    // The scripted worker holds nothing to stop, so being abandoned on cancel does nothing.
    void Abandon() override {}
};

TUSBWorkerFactory Workers(bool finished)
{
    // The stop flag the form passes is ignored; each call builds a fresh worker over the cells it
    // is given.
    return [finished](std::shared_ptr<TUSBCells> cells, std::shared_ptr<const std::atomic<bool>>) {
        return std::make_unique<ScriptedWorker>(*cells, finished);
    };
}

TEST(USBFormTest, FinishedTransferIsTheModalResult)
{
    TFormUSB form;
    form.SetWorkerFactory([] { return Workers(true); });
    SetUSBJob(USBModeRead, 7);
    // The -1 that the finished worker wrote into USBResult is expected back from exec as the modal
    // result.
    EXPECT_EQ(form.exec(), -1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Read Plexa V2"));
}

TEST(USBFormTest, EscapeAndCloseMeanCancel)
{
    for (const bool escape : {true, false}) {
        TFormUSB form;
        form.SetWorkerFactory([] { return Workers(false); });
        SetUSBJob(USBModeWrite, 7);
        // A zero-delay timer fires only once exec's event loop runs, so the Escape or the close
        // reaches the form while it is modal.
        QTimer::singleShot(0, &form, [&] {
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&form, &key);
            } else {
                form.close();
            }
        });
        // Both routes must end with the same result, 109, the one a cancelled transfer gives.
        EXPECT_EQ(form.exec(), 109) << (escape ? "Escape" : "close");
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Program Plexa V2"));
    }
}

TEST(USBFormTest, StartUpRunsOncePerTransferNotOnEveryActivation)
{
    TFormUSB form;
    int transfers = 0;
    int workers = 0;
    // The outer call counts transfers started and the inner one counts workers built, which tells
    // a new start-up apart from a running worker being replaced.
    form.SetWorkerFactory([&] {
        ++transfers;
        return [&](std::shared_ptr<TUSBCells> cells, std::shared_ptr<const std::atomic<bool>>) {
            ++workers;
            return std::make_unique<ScriptedWorker>(*cells, false);
        };
    });
    SetUSBJob(USBModeRead, 7);
    ModalDriver driver;
    for (int run = 1; run <= 2; ++run) {
        // The window is activated again while its worker runs, then cancelled.
        driver.Then([&, run](QWidget*) {
            // Activations are sent only after this run's worker exists, so they reach a transfer
            // that is already running.
            ASSERT_TRUE(QTest::qWaitFor([&] { return workers == run; }, WindowWaitMs)) << "no worker runs";
            for (int i = 0; i < 2; ++i) {
                QEvent activate(QEvent::WindowActivate);
                QApplication::sendEvent(&form, &activate);
                form.activateWindow();
            }
            form.reject();
        });
        EXPECT_EQ(form.exec(), 109);
        // Two activations in each run must still leave one transfer and one worker per exec: 1
        // after the first run, 2 after the second.
        EXPECT_EQ(transfers, run);
        EXPECT_EQ(workers, run) << "the running worker was not replaced";
    }
}

TEST(USBFormTest, Layout)
{
    TFormUSB form;
    const auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(35, 37, 313 - 70, 16));
    EXPECT_NE(form.findChild<QWidget*>(QStringLiteral("TntBitBtnAbbruch")), nullptr);
    EXPECT_NE(form.findChild<QTimer*>(QStringLiteral("TimerUSB")), nullptr);
}

} // namespace
