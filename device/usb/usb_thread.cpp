#include "usb/usb_thread.h"

#include <pthread.h>

TUSBThread::TUSBThread(TUsbKit& kit, TUSBJob job, std::shared_ptr<TUSBCells> cells,
    std::shared_ptr<const std::atomic<bool>> abbruch)
    : Mode(job.Mode)
    , Cells(std::move(cells))
    , Abbruch(std::move(abbruch))
    , Transfer(std::make_unique<TUSBTransfer>(kit, std::move(job), *Cells, *Abbruch, Latch, StopSource.get_token()))
    , Thread([this] { Execute(); })
{
}

TUSBThread::~TUSBThread()
{
    Abandon();
}

void TUSBThread::Execute()
{
    pthread_setname_np(pthread_self(), "USBThread");
    Transfer->USBTransfer();
    Cells->USBState = 5;
}

void TUSBThread::Abandon()
{
    StopSource.request_stop();
    Latch.Abort();
}

int TUSBThread::Conclude(int result)
{
    if (Mode == USBModeRead && result == -1)
        return AcceptReadImage(Transfer->Image());
    return result;
}

TUSBWorkerFactory USBThreadFactory(TUsbKit& kit, TUSBJob job)
{
    return [&kit, job](std::shared_ptr<TUSBCells> cells, std::shared_ptr<const std::atomic<bool>> abbruch) {
        return std::make_unique<TUSBThread>(kit, job, std::move(cells), std::move(abbruch));
    };
}
