#pragma once

// One memory-key transfer job as the main thread sets it up, and the hand
// over of a read image back to the main thread.

#include "image/eeprom_layout.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

inline constexpr uint8_t USBModeRead = 1;
inline constexpr uint8_t USBModeWrite = 5;

// Written by the caller before the transfer dialog is shown.
extern std::atomic<uint8_t> USBMode;
extern std::atomic<uint8_t> EepromType;

void SetUSBJob(uint8_t mode, uint8_t chipType);
uint8_t GetUSBMode();

// Everything a worker needs, copied on the main thread: a worker never looks
// at the project, the layout or the image of the main thread.
struct TUSBJob {
    uint8_t Mode = 0;
    uint8_t ChipType = 0;
    int32_t WriteEnd = -1; // last address to write (write jobs)
    std::shared_ptr<const TEepromImage> Image; // the image to write (write jobs)
    // Time the key's supply gets to settle before the first report.
    std::chrono::milliseconds SupplySettle{150};
};

// The last address a write job sends for the image and layout of the main
// thread: the text blocks of a language image, else the used memory (for a
// device with packed lists up to the end of the last list); at most the
// chip's highest address.
int32_t WriteEndAddress(int deviceType);

// The job for USBMode and EepromType, with a copy of EepromImage when writing.
TUSBJob CurrentUSBJob();

// Takes a read image over into EepromImage and EepromLayout and checks its
// checksums and version: -1 when they pass, else 123.
int AcceptReadImage(const TEepromImage& image);
