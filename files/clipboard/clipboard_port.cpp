/*
 * Keeps the in-memory clipboard as one map from format name to bytes; Put leaves exactly one
 * format, Add keeps others beside it.
 */
#include "clipboard/clipboard_port.h"

void MemoryClipboard::Put(const QString& format, const QByteArray& data)
{
    // Clearing first makes Has false for every other name after a Put.
    formats_.clear();
    formats_[format] = data;
}

bool MemoryClipboard::Has(const QString& format) const
{
    return formats_.count(format) != 0;
}

QByteArray MemoryClipboard::Get(const QString& format) const
{
    const auto it = formats_.find(format);
    return it == formats_.end() ? QByteArray() : it->second;
}

void MemoryClipboard::Add(const QString& format, const QByteArray& data)
{
    formats_[format] = data;
}

void MemoryClipboard::Clear()
{
    formats_.clear();
}
