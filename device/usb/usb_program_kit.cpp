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

struct TProgramKit {
    QString Path; // the key file the kit was chosen for
    std::unique_ptr<TUsbKit> Kit;
    QString Problem;
};

// Called on the main thread only, between transfers: no worker holds the kit
// that a new choice replaces.
TProgramKit& ChosenKit()
{
    static TProgramKit chosen;
    const QString path = qEnvironmentVariable("PLEXA_EMULATED_KEY");
    if (chosen.Kit && path == chosen.Path && chosen.Problem.isEmpty())
        return chosen;
    chosen.Path = path;
    chosen.Problem.clear();
    if (path.isEmpty()) {
        chosen.Kit = std::make_unique<THidUsbKit>();
    } else if (auto emulated = OpenEmulatedKeyFile(path, &chosen.Problem)) {
        chosen.Kit = std::move(emulated);
    } else {
        qWarning("PLEXA_EMULATED_KEY: %s", qPrintable(chosen.Problem));
        chosen.Kit = std::make_unique<TNoUsbKit>();
    }
    return chosen;
}

} // namespace

TUsbKit& ProgramUsbKit()
{
    return *ChosenKit().Kit;
}

QString ProgramUsbKitProblem()
{
    return ChosenKit().Problem;
}
