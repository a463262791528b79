#pragma once

// The memory-key worker thread: one per attempt. It owns a copy of its job
// and its own image buffer, and writes only its own cells; the supervisor
// takes a read image over on the main thread when it accepts the result.

#include "usb/usb_supervisor.h"
#include "usb/usb_transfer.h"

#include <memory>
#include <thread>

class TUSBThread : public TUSBWorkerHandle {
public:
    TUSBThread(TUsbKit& kit, TUSBJob job, std::shared_ptr<TUSBCells> cells,
        std::shared_ptr<const std::atomic<bool>> abbruch);
    ~TUSBThread() override;

    void Abandon() override;
    // A successful read hands its image to AcceptReadImage.
    int Conclude(int result) override;

private:
    void Execute(); // runs on the worker thread

    const uint8_t Mode;
    std::shared_ptr<TUSBCells> Cells;
    std::shared_ptr<const std::atomic<bool>> Abbruch;
    TUsbAbortLatch Latch;
    std::stop_source StopSource;
    std::unique_ptr<TUSBTransfer> Transfer;
    std::jthread Thread; // last: joined before the members above go
};

// Workers for the job, all on one kit.
TUSBWorkerFactory USBThreadFactory(TUsbKit& kit, TUSBJob job);
