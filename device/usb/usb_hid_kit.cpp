#include "usb/usb_hid_kit.h"

#include <hidapi.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

// A blocking read waits in slices of this length so that Abort can end it.
constexpr int ReadSliceMs = 50;

class THidUsbDevice : public TUsbDevice {
public:
    THidUsbDevice(hid_device* port, hid_device* i2c)
        : Port(port)
        , I2C(i2c)
    {
    }
    ~THidUsbDevice() override { Close(); }

    int Write(int pipe, std::span<const uint8_t> report) override
    {
        std::lock_guard lock(Mutex);
        hid_device* d = Pipe(pipe);
        if (!d || Aborted)
            return 0;
        // hidapi takes the report id in the first byte, as the reports here
        // have it; an id of 0 is not sent but is counted in the result.
        return hid_write(d, report.data(), report.size());
    }

    int Read(int pipe, std::span<uint8_t> report) override
    {
        hid_device* d = nullptr;
        {
            std::lock_guard lock(Mutex);
            d = Pipe(pipe);
        }
        while (d && !Aborted) {
            const int n = hid_read_timeout(d, report.data(), report.size(), ReadSliceMs);
            if (n != 0)
                return n;
        }
        return 0;
    }

    void Abort() override { Aborted = true; }

    // The chip keeps every byte it acknowledged: nothing is left to fail.
    bool Close() override
    {
        Aborted = true;
        std::lock_guard lock(Mutex);
        if (Port)
            hid_close(Port);
        if (I2C)
            hid_close(I2C);
        Port = nullptr;
        I2C = nullptr;
        return true;
    }

private:
    hid_device* Pipe(int pipe) const { return pipe == UsbPortPipe ? Port : pipe == UsbI2CPipe ? I2C : nullptr; }

    std::mutex Mutex;
    std::atomic<bool> Aborted{false};
    hid_device* Port;
    hid_device* I2C;
};

} // namespace

std::shared_ptr<TUsbDevice> THidUsbKit::Open()
{
    static std::once_flag initialised;
    static bool ready = false;
    std::call_once(initialised, [] { ready = hid_init() == 0; });
    if (!ready)
        return nullptr;
    static std::mutex openMutex; // hidapi's enumeration is not reentrant
    std::lock_guard lock(openMutex);
    for (unsigned short product : UsbProductIds) {
        hid_device_info* list = hid_enumerate(UsbVendorId, product);
        std::string portPath;
        std::string i2cPath;
        // The first interface found decides which physical interface is used.
        std::wstring serial;
        for (const hid_device_info* i = list; i; i = i->next) {
            const std::wstring sn = i->serial_number ? std::wstring(i->serial_number) : std::wstring();
            if (portPath.empty() && i2cPath.empty())
                serial = sn;
            if (sn != serial)
                continue;
            if (i->interface_number == 0 && portPath.empty())
                portPath = i->path;
            else if (i->interface_number == 1 && i2cPath.empty())
                i2cPath = i->path;
        }
        hid_free_enumeration(list);
        if (portPath.empty() || i2cPath.empty())
            continue;
        hid_device* port = hid_open_path(portPath.c_str());
        hid_device* i2c = port ? hid_open_path(i2cPath.c_str()) : nullptr;
        if (port && i2c)
            return std::make_shared<THidUsbDevice>(port, i2c);
        if (port)
            hid_close(port);
    }
    return nullptr;
}
