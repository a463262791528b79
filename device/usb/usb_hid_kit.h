#pragma once

// The real USB interface through hidapi (libusb flavour). The interface shows
// two HID interfaces: number 0 carries the port reports (pipe 0), number 1
// the I2C special-mode reports (pipe 1).

#include "usb/usb_kit.h"

#include <array>

inline constexpr unsigned short UsbVendorId = 0x07C0;
inline constexpr std::array<unsigned short, 2> UsbProductIds{0x1500, 0x1586};

class THidUsbKit : public TUsbKit {
public:
    std::shared_ptr<TUsbDevice> Open() override;
};
