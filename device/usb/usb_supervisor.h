#pragma once

// Supervision of one memory-key transfer, driven by a 200 ms timer tick: it
// starts a worker, watches its progress, abandons a worker that stalls and
// starts a fresh one (at most five times), and decides the transfer's
// result. It is a plain class so that its cases run without real time.

#include "usb/usb_transfer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The supervisor's view of one worker.
class TUSBWorkerHandle {
public:
    // Never blocks the caller (the main thread) for a worker still busy.
    virtual ~TUSBWorkerHandle() = default;
    // Stops the worker without waiting: a stop request, and the blocking read
    // of its interface aborted.
    virtual void Abandon() = 0;
    // Called on the main thread with the worker's result once the supervisor
    // accepts it (the worker has finished its transfer); returns the final
    // result, for instance after taking a read image over.
    virtual int Conclude(int result) { return result; }
};

using TUSBWorkerFactory =
    std::function<std::unique_ptr<TUSBWorkerHandle>(std::shared_ptr<TUSBCells>, std::shared_ptr<const std::atomic<bool>>)>;

inline constexpr int USBStallTicks = 11; // ticks without progress that end a worker
inline constexpr int USBPauseTicks = 5; // ticks between an abandoned worker and the next
inline constexpr int USBMaxRestarts = 5;
inline constexpr int USBTickMs = 200;

class TUSBSupervisor {
public:
    explicit TUSBSupervisor(TUSBWorkerFactory factory);
    ~TUSBSupervisor(); // abandons a running worker and lets every worker go
    TUSBSupervisor(const TUSBSupervisor&) = delete;
    TUSBSupervisor& operator=(const TUSBSupervisor&) = delete;

    // One timer tick; the transfer's result once it has one (then the same
    // result on every further tick).
    std::optional<int> Tick();
    // The cancel button: acted on at the next tick.
    void Cancel();

    int Progress() const { return Shown; } // the progress bar's position
    int USBState() const;
    int Restarts() const { return RestartCount; }
    bool Finished() const { return Result.has_value(); }

private:
    void AbandonWorker();
    int Conclude(int result);

    TUSBWorkerFactory Factory;
    std::shared_ptr<std::atomic<bool>> USBAbbruch = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<TUSBCells> Cells; // the current worker's
    std::unique_ptr<TUSBWorkerHandle> Worker;
    std::vector<std::unique_ptr<TUSBWorkerHandle>> Abandoned;
    int32_t State = 0; // 0 or 2 while no worker runs
    int StallTicks = 0;
    int RestartCount = 0;
    int Shown = 0;
    std::optional<int> Result;
};
