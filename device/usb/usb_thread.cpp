/*
 * Runs one transfer attempt on its own thread. Everything the thread touches lives in a shared
 * TRun that the thread's lambda also holds, so the handle can be destroyed while the thread is
 * still busy. Abandon requests a stop and aborts the latch. The thread sets state 5 when the
 * transfer returns, and the supervisor reads that state.
 */
#include "usb/usb_thread.h"

#include <pthread.h>

TUSBThread::TUSBThread(TUsbKit& kit, TUSBJob job, std::shared_ptr<TUSBCells> cells,
    std::shared_ptr<const std::atomic<bool>> abbruch)
    : Mode(job.Mode)
    , Run(std::make_shared<TRun>())
{
    Run->Cells = std::move(cells);
    Run->Abbruch = std::move(abbruch);
    // The transfer keeps references into Run, which stay valid while either the handle or the
    // thread holds Run.
    Run->Transfer = std::make_unique<TUSBTransfer>(
        kit, std::move(job), *Run->Cells, *Run->Abbruch, Run->Latch, Run->StopSource.get_token());
    Thread = std::thread([run = Run] {
        pthread_setname_np(pthread_self(), "USBThread");
        run->Transfer->USBTransfer();
        run->Cells->USBState = 5;
    });
}

TUSBThread::~TUSBThread()
{
    Abandon();
    // A worker that has ended is joined (it only returns); one still busy is
    // detached and ends by itself.
    if (Run->Cells->USBState == 5)
        Thread.join();
    else
        Thread.detach();
}

void TUSBThread::Abandon()
{
    Run->StopSource.request_stop();
    Run->Latch.Abort();
}

int TUSBThread::Conclude(int result)
{
    // Only a successful read (-1) is taken over; a failed check turns it into 123.
    if (Mode == USBModeRead && result == -1)
        return AcceptReadImage(Run->Transfer->Image());
    return result;
}

TUSBWorkerFactory USBThreadFactory(TUsbKit& kit, TUSBJob job)
{
    // The kit is captured by reference and the job by value, so each worker gets its own copy of
    // the job.
    return [&kit, job](std::shared_ptr<TUSBCells> cells, std::shared_ptr<const std::atomic<bool>> abbruch) {
        return std::make_unique<TUSBThread>(kit, job, std::move(cells), std::move(abbruch));
    };
}
