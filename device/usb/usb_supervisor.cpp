#include "usb/usb_supervisor.h"

TUSBSupervisor::TUSBSupervisor(TUSBWorkerFactory factory)
    : Factory(std::move(factory))
{
}

TUSBSupervisor::~TUSBSupervisor()
{
    if (Worker)
        AbandonWorker();
    // Every abandoned worker has been told to stop and its read aborted; the
    // handles do not wait for one that is still stuck in a write.
    Abandoned.clear();
}

int TUSBSupervisor::USBState() const
{
    return Worker ? Cells->USBState.load() : State;
}

void TUSBSupervisor::Cancel()
{
    *USBAbbruch = true;
}

void TUSBSupervisor::AbandonWorker()
{
    Worker->Abandon();
    Abandoned.push_back(std::move(Worker));
    Cells.reset();
}

int TUSBSupervisor::Conclude(int result)
{
    return Worker ? Worker->Conclude(result) : result;
}

std::optional<int> TUSBSupervisor::Tick()
{
    if (Result)
        return Result;
    std::optional<int> workerResult; // the worker's own result, taken over below
    std::optional<int> result;
    const int state = USBState();
    switch (state) {
    case 0:
        StallTicks = 0;
        Cells = std::make_shared<TUSBCells>();
        Worker = Factory(Cells, USBAbbruch);
        break;
    case 1: {
        const int progress = Cells->USBProgress;
        if (progress != Shown) {
            Shown = progress;
            StallTicks = 0;
        } else if (++StallTicks >= USBStallTicks) {
            // The stalled worker is abandoned also when it is the last one:
            // nothing may keep a key busy after the dialog is gone.
            AbandonWorker();
            if (RestartCount >= USBMaxRestarts) {
                result = 104;
            } else {
                StallTicks = 0;
                ++RestartCount;
                State = 2;
            }
        }
        break;
    }
    case 2:
        if (++StallTicks >= USBPauseTicks)
            State = 0;
        break;
    case 3: {
        Shown = Cells->USBProgress;
        StallTicks = 0;
        int32_t expected = 3;
        Cells->USBState.compare_exchange_strong(expected, 4);
        break;
    }
    case 4:
        if (++StallTicks >= USBStallTicks)
            workerResult = Cells->USBResult.load();
        break;
    case 5: workerResult = Cells->USBResult.load(); break;
    default: break;
    }
    if (*USBAbbruch && state != 5) {
        if (state == 3 || state == 4) {
            // The transfer is done: its result stands, as after the worker's end.
            workerResult = Cells->USBResult.load();
        } else {
            workerResult.reset();
            result = 109;
        }
    }
    if (workerResult) {
        result = Conclude(*workerResult);
        if (state == 3 || state == 4)
            AbandonWorker(); // done with its transfer, it need not be waited for
    } else if (result && Worker) {
        AbandonWorker();
    }
    Result = result;
    return Result;
}
