#include "shell/program_memory.h"

#include <malloc.h>

namespace {

// Blocks below this come from the heap, whose freed room is used again; the
// pixel buffer of a full-screen window (1920 x 1080 x 4 bytes, 8 MB) lies
// below it. 32 MB is the largest value the allocator takes.
constexpr int MmapSchwelle = 32 * 1024 * 1024;
// Free room at the heap's top is given back to the system only above this
// (loading a large project frees tens of MB the first open then reuses).
constexpr int TrimSchwelle = 256 * 1024 * 1024;

} // namespace

void FreienSpeicherBehalten()
{
    // Both only steer where memory comes from; a refusal leaves the
    // allocator's defaults, which are correct, only slower on a first open.
    mallopt(M_MMAP_THRESHOLD, MmapSchwelle);
    mallopt(M_TRIM_THRESHOLD, TrimSchwelle);
}
