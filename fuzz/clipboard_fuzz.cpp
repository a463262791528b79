// Clipboard data may come from any program that offers a format under one of
// our names: pasting it must never read or write outside the data or the
// project, whatever it holds.

#include "clipboard/clip_codec.h"
#include "clipboard/clip_paste.h"
#include "clipboard/clipboard_port.h"
#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/selections.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

// Devices with many programs, time ranges, one channel, tariffs, few programs.
constexpr int Types[] = {43, 72, 71, 1, 37, 53, 35};

void PasteEverything(const ClipboardPort& clipboard)
{
    (void)ClipPasteSZ(clipboard, 1, 0);
    (void)ClipPasteSZ(clipboard, 1, 1);
    (void)ClipPasteSZG(clipboard, 2, 3);
    (void)ClipPasteSZGToBuffer(clipboard);
    (void)ClipPasteDB(clipboard, 1, 2);
    (void)ClipPasteFav(clipboard);
    (void)ClipPasteSoWi(clipboard);
    (void)ClipPasteAstro(clipboard);
    (void)ClipPasteTarifProg(clipboard);
    (void)ClipPasteTarifPaket(clipboard);
    (void)ClipPasteProgA(clipboard);
    (void)ClipPasteProgK(clipboard, 1);
    (void)ClipPasteProgP(clipboard, 1, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int type = size > 0 ? Types[data[size - 1] % std::size(Types)] : Types[0];
    BuildDeviceInfo(type, DeviceInfo);
    NewProject();
    AktKanal = 1;
    AktProgramm = 0;
    // Rows selected near the ends of their tables, so pastes run up to them.
    SelectFavRange(8, 8, true);
    SelectSoWiRange(2097, 2097, false);
    SelectAstroRange(365, 365, false);
    SelectTarifProgRange(99, 99, false);

    MemoryClipboard clipboard;
    // The input as it stands, under every name.
    for (const ClipKind kind : AllClipKinds)
        clipboard.Add(ClipFormatName(kind), input);
    PasteEverything(clipboard);

    // Behind a sound header of each kind, so that every payload reader gets it.
    clipboard.Clear();
    for (const ClipKind kind : AllClipKinds) {
        ClipWriter w;
        ClipWriteHeader(w, kind);
        clipboard.Add(ClipFormatName(kind), w.Bytes() + input);
    }
    PasteEverything(clipboard);
    return 0;
}
