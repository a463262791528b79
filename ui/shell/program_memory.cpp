#include "shell/program_memory.h"

#include <QBackingStore>
#include <QImage>
#include <QThreadPool>
#include <QWidget>

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {

// Blocks below this come from the heap, whose freed room is used again; the
// pixel buffer of a full-screen window (1920 x 1080 x 4 bytes, 8 MB) lies
// below it. 32 MB is the largest value the allocator takes.
constexpr int MmapSchwelle = 32 * 1024 * 1024;
// Free room at the heap's top is given back to the system only above this
// (loading a large project frees tens of MB the first open then reuses).
constexpr int TrimSchwelle = 256 * 1024 * 1024;
// Room laid out at the heap's top at start, below the mmap threshold so it
// stays in the heap: what a first simulation open of a large project takes
// (the window's pixel buffer, the chart's pixel lists, a held run) with room
// to spare.
constexpr std::size_t Vorrat = 30 * 1024 * 1024;
constexpr std::uintptr_t GrosseSeite = 2 * 1024 * 1024;
constexpr std::uintptr_t Seite = 4096;

struct TBereich {
    std::uintptr_t Anfang = 0;
    std::uintptr_t Ende = 0;
};

// The room inside [anfang, ende) that starts and ends on a multiple of
// `raster`; empty when there is none.
TBereich Innen(std::uintptr_t anfang, std::uintptr_t ende, std::uintptr_t raster)
{
    const std::uintptr_t a = (anfang + raster - 1) / raster * raster;
    const std::uintptr_t e = ende / raster * raster;
    return a < e ? TBereich{a, e} : TBereich{};
}

// Lays the room out at the heap's top and asks for it in 2 MB pages: one
// fault then makes 2 MB instead of 4 KB, and on a virtual machine each fault
// costs more than the zeroing of a large page.
TBereich HeapVorratAnlegen()
{
    void* block = std::malloc(Vorrat);
    if (block == nullptr)
        return {};
    const auto anfang = reinterpret_cast<std::uintptr_t>(block);
    const TBereich gross = Innen(anfang, anfang + Vorrat, GrosseSeite);
    if (gross.Anfang != 0)
        madvise(reinterpret_cast<void*>(gross.Anfang), gross.Ende - gross.Anfang, MADV_HUGEPAGE);
    // Back to the heap's top, where the trim threshold keeps it.
    std::free(block);
    return Innen(anfang, anfang + Vorrat, Seite);
}

// The program's own global records (the simulation's among them), which a
// first run would otherwise touch page by page. The part of them made
// read-only after start-up is left out: it cannot be written.
int DatenDesProgramms(dl_phdr_info* info, std::size_t, void* ziel)
{
    std::uintptr_t anfang = 0;
    std::uintptr_t ende = 0;
    std::uintptr_t nurLesenEnde = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& kopf = info->dlpi_phdr[i];
        if (kopf.p_type == PT_LOAD && (kopf.p_flags & PF_W) != 0) {
            anfang = info->dlpi_addr + kopf.p_vaddr;
            ende = anfang + kopf.p_memsz;
        } else if (kopf.p_type == PT_GNU_RELRO) {
            nurLesenEnde = info->dlpi_addr + kopf.p_vaddr + kopf.p_memsz;
        }
    }
    if (nurLesenEnde > anfang)
        anfang = nurLesenEnde;
    *static_cast<TBereich*>(ziel) = Innen(anfang, ende, Seite);
    // The first object listed is the program itself.
    return 1;
}

void Vorbelegen(TBereich bereich)
{
    if (bereich.Anfang != 0)
        madvise(reinterpret_cast<void*>(bereich.Anfang), bereich.Ende - bereich.Anfang, MADV_POPULATE_WRITE);
}

} // namespace

void FreienSpeicherBehalten()
{
    // Each step only steers where memory comes from and when its pages are
    // made; a refusal (an older system) leaves the allocator's defaults,
    // which are correct, only slower on a first open.
    mallopt(M_MMAP_THRESHOLD, MmapSchwelle);
    mallopt(M_TRIM_THRESHOLD, TrimSchwelle);
    const TBereich heap = HeapVorratAnlegen();
    TBereich daten;
    dl_iterate_phdr(DatenDesProgramms, &daten);
    // The pages are made while the program starts and the user loads a
    // project, not when the first simulation needs them. Making a page
    // changes no byte in it, so the allocator may hand the room out meanwhile.
    try {
        std::thread([heap, daten] {
            Vorbelegen(daten);
            Vorbelegen(heap);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the pages are made when first used, as ever.
    }
}

void MalHelferBehalten()
{
    // Qt fills long gradients (every scroll bar's) with helper threads that
    // otherwise end after 30 s without work; a window opened after a pause
    // would then wait for new ones, each with its own fresh memory.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
}

void FensterPixelVorbelegen(const QWidget& widget)
{
    QWidget* fenster = widget.window();
    QBackingStore* pixel = fenster->backingStore();
    if (pixel == nullptr)
        return;
    // The size the next paint gives it anyway; made now so that its pages
    // can be made before the paint.
    if (pixel->size() != fenster->size())
        pixel->resize(fenster->size());
    const QPaintDevice* geraet = pixel->paintDevice();
    if (geraet == nullptr || geraet->devType() != QInternal::Image)
        return;
    const auto* bild = static_cast<const QImage*>(geraet);
    const auto anfang = reinterpret_cast<std::uintptr_t>(bild->constBits());
    const TBereich bereich = Innen(anfang, anfang + static_cast<std::uintptr_t>(bild->sizeInBytes()), Seite);
    // Pixels made once stay made; walking them again costs a warm open
    // about a tenth of its time.
    static TBereich zuletzt;
    if (bereich.Anfang == zuletzt.Anfang && bereich.Ende == zuletzt.Ende)
        return;
    Vorbelegen(bereich);
    zuletzt = bereich;
}
