/*
 * Hands the transfer job from the main thread to a worker and takes a read image back. SetUSBJob
 * stores the mode and chip type in atomics. CurrentUSBJob copies them into a TUSBJob; for a write
 * job it also copies the image and computes the last address to send. AcceptReadImage runs on the
 * main thread once a read succeeds.
 */
#include "usb/usb_job.h"

#include "devices/device_info.h"

#include <algorithm>

std::atomic<uint8_t> USBMode{0};
std::atomic<uint8_t> EepromType{0};

void SetUSBJob(uint8_t mode, uint8_t chipType)
{
    USBMode = mode;
    EepromType = chipType;
}

uint8_t GetUSBMode()
{
    return USBMode;
}

int32_t WriteEndAddress(int deviceType)
{
    int64_t end = 0;
    if (EepromByte(HeaderKindAddr) != ImageKindProgram)
        end = int64_t{EepromLayout.TextStart} + EepromLayout.TextLen1 + EepromLayout.TextLen2 + EepromLayout.TextLen3;
    else if (LayoutClass(deviceType) == 7)
        end = PackedListsEnd(EepromImage, deviceType);
    else
        end = EepromLayout.UsedEnd;
    // The sum is formed in 64 bits and clamped, so it can't exceed the chip; for example, 70000 on
    // a chip whose highest address is 65535 gives 65535.
    return static_cast<int32_t>(std::clamp<int64_t>(end, -1, EepromHighestAddress(EepromType)));
}

TUSBJob CurrentUSBJob()
{
    TUSBJob job;
    job.Mode = USBMode;
    job.ChipType = EepromType;
    if (job.Mode == USBModeWrite) {
        job.WriteEnd = WriteEndAddress(DeviceInfo.Typ);
        job.Image = std::make_shared<const TEepromImage>(EepromImage);
    }
    return job;
}

int AcceptReadImage(const TEepromImage& image)
{
    EepromImage = image;
    const int type = ImageDeviceType();
    SetEepromLayout(type);
    // The && stops at the first failed check, so later checks don't run on an image already
    // rejected.
    bool ok = CheckTotalChecksum() && CheckPartChecksums() && CheckFormatVersion();
    if (ok && LayoutClass(type) == 7)
        ok = CheckChannelChecksums();
    return ok ? -1 : 123;
}
