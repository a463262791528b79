#include "usb/usb_emulated_key.h"
#include "usb/usb_hid_kit.h"
#include "usb/usb_kit.h"

#include <QtGlobal>

namespace {

// Stands for an emulated key file that cannot be used: the transfer then
// reports that no interface is attached.
class TNoUsbKit : public TUsbKit {
public:
    std::shared_ptr<TUsbDevice> Open() override { return nullptr; }
};

} // namespace

TUsbKit& ProgramUsbKit()
{
    static const std::unique_ptr<TUsbKit> kit = [] () -> std::unique_ptr<TUsbKit> {
        const QString path = qEnvironmentVariable("PLEXA_EMULATED_KEY");
        if (!path.isEmpty()) {
            QString error;
            if (auto emulated = OpenEmulatedKeyFile(path, &error))
                return emulated;
            qWarning("PLEXA_EMULATED_KEY: %s", qPrintable(error));
            return std::make_unique<TNoUsbKit>();
        }
        return std::make_unique<THidUsbKit>();
    }();
    return *kit;
}
