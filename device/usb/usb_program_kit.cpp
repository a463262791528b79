#include "usb/usb_hid_kit.h"
#include "usb/usb_key_file.h"
#include "usb/usb_kit.h"

#include <QtGlobal>

namespace {

// The kit stays while PLEXA_EMULATED_KEY names the same file: a worker that
// was given up on may still hold it. The key file itself is read at each
// transfer, so nothing of it is kept here.
struct TProgramKit {
    QString Path;
    std::unique_ptr<TUsbKit> Kit;
};

// Called on the main thread only, between transfers.
TProgramKit& ChosenKit()
{
    static TProgramKit chosen;
    const QString path = qEnvironmentVariable("PLEXA_EMULATED_KEY");
    if (chosen.Kit && path == chosen.Path)
        return chosen;
    chosen.Path = path;
    if (path.isEmpty())
        chosen.Kit = std::make_unique<THidUsbKit>();
    else
        chosen.Kit = std::make_unique<TEmulatedKeyFile>(path);
    return chosen;
}

} // namespace

TUsbKit& ProgramUsbKit()
{
    return *ChosenKit().Kit;
}

QString ProgramUsbKitProblem()
{
    const auto* file = dynamic_cast<const TEmulatedKeyFile*>(ChosenKit().Kit.get());
    if (file == nullptr)
        return {};
    const QString problem = file->Check();
    if (!problem.isEmpty())
        qWarning("PLEXA_EMULATED_KEY: %s", qPrintable(problem));
    return problem;
}
