// The transfer supervision, tick by tick, with scripted workers in place of
// threads: what a worker does at each tick is a function of its age.

#include "usb/usb_supervisor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// age counts the ticks since the worker was created, from 1.
using WorkerScript = std::function<void(TUSBCells& cells, int attempt, int age)>;

struct FakeWorker : TUSBWorkerHandle {
    std::shared_ptr<TUSBCells> Cells;
    bool* AbandonedFlag = nullptr;
    int ConcludeAs = 0; // 0: the worker's own result
    void Abandon() override { *AbandonedFlag = true; }
    int Conclude(int result) override { return ConcludeAs ? ConcludeAs : result; }
};

struct Outcome {
    std::optional<int> Result;
    int Ticks = 0;
    int Workers = 0;
    int AbandonedWorkers = 0;
    int Restarts = 0;
};

// Ticks until a result (at most 400 ticks); cancelAt: the tick before which
// the cancel button is pressed (0: never).
Outcome Supervise(const WorkerScript& script, int cancelAt = 0, int concludeAs = 0)
{
    struct Attempt {
        std::shared_ptr<TUSBCells> Cells;
        std::unique_ptr<bool> Abandoned = std::make_unique<bool>(false);
        int Age = 0;
    };
    std::vector<Attempt> attempts;
    TUSBSupervisor supervisor([&](std::shared_ptr<TUSBCells> cells, std::shared_ptr<const std::atomic<bool>>) {
        attempts.push_back({cells});
        auto w = std::make_unique<FakeWorker>();
        w->Cells = cells;
        w->AbandonedFlag = attempts.back().Abandoned.get();
        w->ConcludeAs = concludeAs;
        return w;
    });
    Outcome run;
    while (!run.Result && run.Ticks < 400) {
        if (!attempts.empty() && !*attempts.back().Abandoned)
            script(*attempts.back().Cells, int(attempts.size()), ++attempts.back().Age);
        if (++run.Ticks == cancelAt)
            supervisor.Cancel();
        run.Result = supervisor.Tick();
    }
    EXPECT_EQ(supervisor.Tick(), run.Result) << "the result stays";
    run.Workers = int(attempts.size());
    for (const Attempt& a : attempts)
        run.AbandonedWorkers += *a.Abandoned ? 1 : 0;
    run.Restarts = supervisor.Restarts();
    return run;
}

void Silent(TUSBCells&, int, int) {}

// Progress 5 % per tick from its first tick, finished at age 20, ended at 22.
void Steady(TUSBCells& c, int, int age)
{
    if (age <= 20)
        c.USBProgress = age * 5;
    if (age == 20) {
        c.USBResult = -1;
        c.USBState = 3;
    }
    if (age == 22)
        c.USBState = 5;
}

TEST(USBSupervisorTest, KeyThatNeverAnswersGives104AfterSixStalls)
{
    const Outcome run = Supervise(Silent);
    EXPECT_EQ(run.Result, 104);
    // 1 tick to start, 11 to see the stall, 5 to pause; the sixth stall ends it.
    EXPECT_EQ(run.Ticks, 5 * 17 + 1 + 11);
    EXPECT_EQ(run.Workers, 6);
    EXPECT_EQ(run.Restarts, 5);
    EXPECT_EQ(run.AbandonedWorkers, 6) << "the last stalled worker is abandoned too";
}

TEST(USBSupervisorTest, TwoStallsThenSuccess)
{
    const Outcome run = Supervise([](TUSBCells& c, int attempt, int age) {
        if (attempt >= 3)
            Steady(c, attempt, age);
    });
    EXPECT_EQ(run.Result, -1);
    EXPECT_EQ(run.Workers, 3);
    EXPECT_EQ(run.Restarts, 2);
    EXPECT_EQ(run.AbandonedWorkers, 2);
}

TEST(USBSupervisorTest, SlowButSteadyProgressNeverRestarts)
{
    // One percent every ten ticks: 200 ms short of a stall each time.
    const Outcome run = Supervise([](TUSBCells& c, int, int age) {
        c.USBProgress = age / 10;
        if (age == 300) {
            c.USBResult = -1;
            c.USBState = 5;
        }
    });
    EXPECT_EQ(run.Result, -1);
    EXPECT_EQ(run.Restarts, 0);
    EXPECT_EQ(run.Workers, 1);
}

TEST(USBSupervisorTest, CancelAtAnyTickGives109UnlessTheWorkerHasFinished)
{
    // The worker is created at tick 1 and has age t - 1 at tick t; it
    // finishes its transfer (state 3, result -1) at age 20, seen at tick 21,
    // and sets state 5 with result 102 at age 22, seen at tick 23.
    for (int cancelAt = 1; cancelAt <= 24; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        const Outcome run = Supervise([](TUSBCells& c, int attempt, int age) {
            Steady(c, attempt, age);
            if (age == 22)
                c.USBResult = 102;
        }, cancelAt);
        const bool finished = cancelAt >= 21; // a written key or a good read stands
        const bool ended = cancelAt >= 23;
        EXPECT_EQ(run.Result, ended ? 102 : finished ? -1 : 109);
        EXPECT_EQ(run.Ticks, ended ? 23 : cancelAt) << "acted on at the tick after the press";
        EXPECT_EQ(run.AbandonedWorkers, ended ? 0 : 1);
    }
    // The accepted result goes through the worker's conclusion (a read image
    // taken over) also when Cancel was pressed after the transfer.
    EXPECT_EQ(Supervise(Steady, 21, 123).Result, 123);
}

TEST(USBSupervisorTest, WorkerThatDoesNotEndAfterItsTransferIsEndedWithItsResult)
{
    const Outcome run = Supervise([](TUSBCells& c, int, int age) {
        c.USBProgress = age;
        if (age == 5) {
            c.USBResult = 125;
            c.USBState = 3;
        }
    });
    EXPECT_EQ(run.Result, 125);
    EXPECT_EQ(run.Ticks, 1 + 5 + 11); // start, state 3 seen at tick 6, 11 ticks in state 4
    EXPECT_EQ(run.AbandonedWorkers, 1);
}

TEST(USBSupervisorTest, AcceptedResultComesFromTheWorkersConclusion)
{
    // A read whose image fails its checks on the main thread.
    EXPECT_EQ(Supervise(Steady, 0, 123).Result, 123);
}

} // namespace
