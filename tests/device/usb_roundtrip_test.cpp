// Whole transfers as the dialog runs them: worker threads under the
// supervisor, the emulated key behind them, and the image parsed afterwards.

#include "image_fixture.h"

#include "devices/device_info.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "image/image_parser.h"
#include "project/project_globals.h"
#include "rules/sz_rules.h"
#include "usb/usb_emulated_key.h"
#include "usb/usb_job.h"
#include "usb/usb_supervisor.h"
#include "usb/usb_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct Transfer {
    std::optional<int> Result;
    std::vector<std::shared_ptr<TUSBCells>> Cells; // one per worker
    int Restarts = 0;
};

// Ticks the supervisor as its timer would, but lets the worker move between
// ticks instead of letting time pass: a tick waits until the worker's
// progress or state changes or it waits for a reply that does not come.
Transfer RunTransfer(TEmulatedUsbKit& kit, uint8_t mode)
{
    SetUSBJob(mode, uint8_t(kit.ChipType()));
    TUSBJob job = CurrentUSBJob();
    job.SupplySettle = 0ms;
    Transfer t;
    const TUSBWorkerFactory threads = USBThreadFactory(kit, job);
    {
        TUSBSupervisor supervisor([&](std::shared_ptr<TUSBCells> cells, std::shared_ptr<const std::atomic<bool>> abbruch) {
            t.Cells.push_back(cells);
            return threads(std::move(cells), std::move(abbruch));
        });
        for (int tick = 0; tick < 100000 && !t.Result; ++tick) {
            if (supervisor.USBState() == 1) {
                const auto& c = *t.Cells.back();
                while (c.USBProgress == supervisor.Progress() && c.USBState == 1 && !kit.WaitForBlockedRead(1ms)) {
                }
            }
            // An abandoned worker is gone before the next one starts.
            if (supervisor.USBState() == 0)
                for (const auto& c : t.Cells)
                    while (c->USBState != 5)
                        std::this_thread::sleep_for(1ms);
            t.Result = supervisor.Tick();
        }
        t.Restarts = supervisor.Restarts();
    }
    // The supervisor does not wait for the workers it let go; their reads
    // were aborted, so they end by themselves, and the kit must outlive them.
    for (const auto& c : t.Cells)
        while (c->USBState != 5)
            std::this_thread::sleep_for(1ms);
    return t;
}

class USBRoundTrip : public ImageTest, public ::testing::WithParamInterface<int> {};

TEST_P(USBRoundTrip, WriteThenReadGivesBackTheProject)
{
    const int type = GetParam();
    UseDevice(type);
    FillFullProject(type);
    CompileWorkCopy();
    BuildImage(DeviceInfo);
    const TEepromImage built = EepromImage;
    TData expected = Data;
    OptimizeAll(expected);

    TEmulatedUsbKit kit(EepromLayout.ChipType);
    ASSERT_EQ(RunTransfer(kit, USBModeWrite).Result, -1);

    ClearEeprom();
    Data.Setting.FZe = 99;
    Data.K[1].P[0].SZ.clear();
    ASSERT_EQ(RunTransfer(kit, USBModeRead).Result, -1);
    EXPECT_EQ(EepromImage, built);
    EXPECT_EQ(ParseImage(), 0);
    OptimizeAll(Data);
    EXPECT_EQ(DeviceInfo.Typ, type);
    EXPECT_EQ(Data.Setting, expected.Setting);
    for (int ch = 1; ch <= 2; ++ch)
        EXPECT_EQ(Data.K[ch].P[0], expected.K[ch].P[0]) << "channel " << ch;
}

INSTANTIATE_TEST_SUITE_P(OfferedDevices, USBRoundTrip, ::testing::Values(68, 69, 46, 47, 72, 73, 70, 71, 43));

class USBStallTest : public ImageTest {};

TEST_F(USBStallTest, TwoStalledWorkersAreAbandonedAndTheThirdWrites)
{
    UseDevice(68);
    FillFullProject(68);
    CompileWorkCopy();
    BuildImage(DeviceInfo);
    TEmulatedUsbKit kit(EepromLayout.ChipType);
    TKeyFaults faults;
    faults.StallAtReport = 40;
    faults.StallAttempts = {1, 2};
    kit.SetFaults(faults);
    const Transfer t = RunTransfer(kit, USBModeWrite);
    EXPECT_EQ(t.Result, -1);
    EXPECT_EQ(t.Restarts, 2);
    ASSERT_EQ(t.Cells.size(), 3u);
    // The abandoned workers ended on their own cells with a failure.
    EXPECT_NE(t.Cells[0]->USBResult, -1);
    EXPECT_NE(t.Cells[1]->USBResult, -1);
    const std::vector<uint8_t> memory = kit.Memory();
    const int32_t end = WriteEndAddress(68);
    EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + end + 1, EepromImage.begin()));
}

TEST_F(USBStallTest, KeyThatNeverAnswersGives104)
{
    TEmulatedUsbKit kit(7);
    TKeyFaults faults;
    faults.StallAtReport = 3; // the first address report
    kit.SetFaults(faults);
    ClearEeprom();
    const Transfer t = RunTransfer(kit, USBModeRead);
    EXPECT_EQ(t.Result, 104);
    EXPECT_EQ(kit.Opens(), 6);
    for (const auto& c : t.Cells)
        EXPECT_EQ(c->USBState, 5) << "every worker has ended";
}

// An interface whose writes hang until the test lets them go, as hid_write
// may until the USB time-out; nothing can abort them.
class HangingKit : public TUsbKit {
public:
    struct Device : TUsbDevice {
        HangingKit* Kit;
        explicit Device(HangingKit* kit) : Kit(kit) {}
        int Write(int, std::span<const uint8_t>) override
        {
            std::unique_lock lock(Kit->Mutex);
            Kit->Hanging = true;
            Kit->Changed.notify_all();
            Kit->Changed.wait(lock, [this] { return Kit->Released; });
            Kit->Hanging = false;
            return -1;
        }
        int Read(int, std::span<uint8_t>) override { return -1; }
        void Abort() override {}
        bool Close() override { return true; }
    };
    std::shared_ptr<TUsbDevice> Open() override { return std::make_shared<Device>(this); }

    void WaitUntilHanging()
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [this] { return Hanging; });
    }
    void Release()
    {
        const std::lock_guard lock(Mutex);
        Released = true;
        Changed.notify_all();
    }

    std::mutex Mutex;
    std::condition_variable Changed;
    bool Hanging = false;
    bool Released = false;
};

TEST(USBWorkerTest, LettingAWorkerStuckInAWriteGoDoesNotWaitForIt)
{
    HangingKit kit;
    SetUSBJob(USBModeWrite, 7);
    TUSBJob job = CurrentUSBJob();
    job.SupplySettle = 0ms;
    auto cells = std::make_shared<TUSBCells>();
    auto abbruch = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> handleGone = false;
    {
        // The supervisor (and with it the handle) goes while the write hangs;
        // a watchdog lets the write go should the handle wait for it.
        std::unique_ptr<TUSBWorkerHandle> worker = USBThreadFactory(kit, job)(cells, abbruch);
        kit.WaitUntilHanging();
        std::thread watchdog([&] {
            {
                std::unique_lock lock(kit.Mutex);
                kit.Changed.wait_for(lock, 5s, [&] { return kit.Released; });
            }
            kit.Release();
        });
        worker.reset();
        {
            const std::lock_guard lock(kit.Mutex);
            handleGone = !kit.Released;
        }
        kit.Release();
        watchdog.join();
    }
    EXPECT_TRUE(handleGone) << "the handle waited for the hanging write";
    // The worker ends by itself once the write returns.
    while (cells->USBState != 5)
        std::this_thread::sleep_for(1ms);
}

} // namespace
