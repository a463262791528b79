#pragma once

// The memory-key transfer itself: the report sequences that read or write
// the whole image through the interface's I2C special mode. It runs on the
// worker thread (usb_thread.h) but is a plain object, so tests can run it on
// their own thread against the emulated key.

#include "image/eeprom_layout.h"
#include "usb/usb_job.h"
#include "usb/usb_kit.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>

// The cells one worker shares with the transfer dialog. Every worker gets
// fresh cells, so an abandoned worker can only ever write its own.
//   USBState: 1 running (set by the dialog), 3 transfer finished and 5 worker
//   ended (set by the worker), 4 waiting for the worker's end (dialog).
struct TUSBCells {
    std::atomic<int32_t> USBState{1};
    std::atomic<int32_t> USBProgress{0}; // percent, 0..100
    std::atomic<int32_t> USBResult{-1}; // -1 success, else a message number
};

// Lets another thread abort the device a transfer has opened, before or after
// the open.
class TUsbAbortLatch {
public:
    void Attach(std::shared_ptr<TUsbDevice> device);
    void Abort();

private:
    std::mutex Mutex;
    std::shared_ptr<TUsbDevice> Device;
    bool Aborted = false;
};

// Device-select byte for an address of a chip type.
uint8_t I2CDeviceByte(int chipType, int64_t address);

// The integer nearest to part / total × 100, halves to even, within 0..100.
int32_t ProgressPercent(int64_t part, int64_t total);

class TUSBTransfer {
public:
    TUSBTransfer(TUsbKit& kit, TUSBJob job, TUSBCells& cells, const std::atomic<bool>& abbruch,
        TUsbAbortLatch& latch, std::stop_token stop = {});

    // The whole job; leaves its result in USBResult and sets USBState to 3.
    void USBTransfer();

    // The worker's own image: the bytes read, or the copy being written.
    const TEepromImage& Image() const { return *Buffer; }

private:
    bool Running(); // no failure so far; a stop request counts as cancel
    void Fail(int32_t status);
    bool TransferReport();
    void I2CSetAddress(int64_t a);
    void I2CWriteData(int64_t a, int32_t k);
    void I2CReadData(int64_t a, int32_t k, bool intoImage, int64_t verifyBase);
    uint8_t EepromAt(int64_t a) const; // a byte of the worker's image, 0xFF outside
    bool VerifyChunk(int64_t a, int32_t k);
    void ReadRange(int64_t start, int64_t count);
    void WriteRange(int64_t start, int64_t count);
    void ReadJob();
    void WriteJob();
    void CancelCheck();
    void SetProgress(int64_t a);

    TUsbKit& Kit;
    const TUSBJob Job;
    TUSBCells& Cells;
    const std::atomic<bool>& Abbruch;
    TUsbAbortLatch& Latch;
    std::stop_token Stop;

    std::shared_ptr<TUsbDevice> IowHandle;
    std::array<uint8_t, UsbI2CReportSize> Report{};
    int32_t Status = -1;
    int64_t Total = 0;
    std::array<uint8_t, 128> VerifyBuf{};
    uint8_t Chip = 0; // chip type of the key being read or written
    std::unique_ptr<TEepromImage> Buffer;
};
