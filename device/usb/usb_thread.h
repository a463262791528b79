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
    // Never waits for a worker that is still busy: a write to the interface
    // cannot be aborted and may block for the USB time-out, and the handle
    // goes on the main thread. Such a worker is told to stop and left to end
    // by itself, keeping what it uses alive; the kit must outlive it.
    ~TUSBThread() override;

    void Abandon() override;
    // A successful read hands its image to AcceptReadImage.
    int Conclude(int result) override;

private:
    // Everything the worker thread uses, shared with it so that it may
    // outlive the handle.
    struct TRun {
        std::shared_ptr<TUSBCells> Cells;
        std::shared_ptr<const std::atomic<bool>> Abbruch;
        TUsbAbortLatch Latch;
        std::stop_source StopSource;
        std::unique_ptr<TUSBTransfer> Transfer;
    };

    const uint8_t Mode;
    std::shared_ptr<TRun> Run;
    std::thread Thread;
};

// Workers for the job, all on one kit.
TUSBWorkerFactory USBThreadFactory(TUsbKit& kit, TUSBJob job);
