// Message catalogs lie beside the program and may be damaged or replaced: a
// catalog of any bytes must be read or refused, never misread.

#include "texts/mo_catalog.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MoReadResult r = ParseMoCatalog(content);
    if (r.Ok != r.Error.isEmpty())
        __builtin_trap();
    for (auto it = r.Catalog.Messages.cbegin(); it != r.Catalog.Messages.cend(); ++it)
        if (it.key().isEmpty() || it.value().isEmpty())
            __builtin_trap();
    return 0;
}
