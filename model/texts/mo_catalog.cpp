/*
 * Reads a gettext MO catalog into a map from message id to translated text and refuses damaged
 * input with an error text. ReadMoCatalog checks the path and the size, then reads at most
 * MoMaxFileSize + 1 bytes, so an oversized file still fails the size check in ParseMoCatalog.
 * ParseMoCatalog detects the byte order from the magic word and checks the revision, both string
 * tables and every string descriptor against the file size. It also requires the header entry to
 * declare UTF-8. MoBytes reads words and strings in the detected byte order from a buffer it only
 * references.
 */
#include "texts/mo_catalog.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace {

constexpr uint32_t MoMagic = 0x950412de;
constexpr qsizetype MoHeaderSize = 28;

// Only Error is set here; every other field keeps its default.
MoReadResult Refused(const char* error)
{
    MoReadResult r;
    r.Error = QString::fromLatin1(error);
    return r;
}

class MoBytes {
public:
    // Holds a reference, so the byte array must outlive this object.
    MoBytes(const QByteArray& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    // offset must leave room for four bytes; the callers check that.
    uint32_t Word(uint64_t offset) const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.constData()) + offset;
        if (bigEndian_)
            return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
        return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
    }

    // The string described by the (length, offset) pair at descriptor, or
    // false when the pair points outside the file.
    bool String(uint64_t descriptor, QByteArray& out) const
    {
        const uint64_t length = Word(descriptor);
        const uint64_t offset = Word(descriptor + 4);
        // Checking the offset first keeps Size() - offset from wrapping. For example, with size
        // 100, offset 90 and length 20, the string is refused because 20 > 10.
        if (offset > Size() || length > Size() - offset)
            return false;
        out = bytes_.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
        return true;
    }

    uint64_t Size() const { return static_cast<uint64_t>(bytes_.size()); }

private:
    const QByteArray& bytes_;
    bool bigEndian_;
};

// Only the part before the first NUL counts: the singular id of a plural
// entry, the first form of a plural translation.
QByteArray FirstPart(const QByteArray& s)
{
    const qsizetype nul = s.indexOf('\0');
    return nul < 0 ? s : s.left(nul);
}

bool DeclaresUtf8(const QByteArray& header)
{
    for (const QByteArray& rawLine : header.split('\n')) {
        const QByteArray line = rawLine.trimmed().toLower();
        if (!line.startsWith("content-type:"))
            continue;
        const qsizetype at = line.indexOf("charset=");
        // The first content-type line decides alone, and one without a charset counts as not
        // UTF-8.
        if (at < 0)
            return false;
        // Skips the eight characters of "charset=" to reach the value.
        QByteArray charset = line.mid(at + 8);
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        charset = charset.trimmed();
        return charset == "utf-8" || charset == "utf8";
    }
    return false;
}

} // namespace

MoReadResult ParseMoCatalog(const QByteArray& bytes)
{
    if (bytes.size() < MoHeaderSize)
        return Refused("Damaged catalog: file too short");
    if (bytes.size() > MoMaxFileSize)
        return Refused("Damaged catalog: file too large");

    bool bigEndian = false;
    // Little-endian is tried first, and big-endian only when that reading misses the magic word.
    if (MoBytes(bytes, false).Word(0) != MoMagic) {
        if (MoBytes(bytes, true).Word(0) != MoMagic)
            return Refused("Damaged catalog: not an MO file");
        bigEndian = true;
    }
    const MoBytes mo(bytes, bigEndian);
    // The upper 16 bits hold the major revision, and only 0 and 1 are accepted.
    if ((mo.Word(4) >> 16) > 1)
        return Refused("Damaged catalog: unknown revision");

    const uint64_t count = mo.Word(8);
    const uint64_t originals = mo.Word(12);
    const uint64_t translations = mo.Word(16);
    // Each table holds count pairs of two words; 64-bit sums cannot overflow.
    if (originals > mo.Size() || count * 8 > mo.Size() - originals || translations > mo.Size()
        || count * 8 > mo.Size() - translations)
        return Refused("Damaged catalog: table outside the file");

    MoReadResult result;
    bool haveHeader = false;
    for (uint64_t i = 0; i < count; ++i) {
        QByteArray id, text;
        // The table checks above guarantee that both descriptor words lie inside the file.
        if (!mo.String(originals + i * 8, id) || !mo.String(translations + i * 8, text))
            return Refused("Damaged catalog: string outside the file");
        id = FirstPart(id);
        // An empty id marks the header entry; only the first one is checked, and later empty ids
        // are skipped.
        if (id.isEmpty()) {
            if (!haveHeader && !DeclaresUtf8(text))
                return Refused(MoNotUtf8Error);
            haveHeader = true;
            continue;
        }
        text = FirstPart(text);
        // Empty translations are dropped, and for a duplicate id the first translation stays.
        if (!text.isEmpty() && !result.Catalog.Messages.contains(id))
            result.Catalog.Messages.insert(id, QString::fromUtf8(text));
    }
    // A catalog without a header entry, including one with count 0, is refused.
    if (!haveHeader)
        return Refused(MoNotUtf8Error);
    result.Ok = true;
    return result;
}

MoReadResult ReadMoCatalog(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return Refused("Catalog not found");
    if (info.size() > MoMaxFileSize)
        return Refused("Damaged catalog: file too large");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused("Catalog cannot be read");
    // Reading one byte past the limit lets ParseMoCatalog refuse a file that grew after the size
    // check.
    return ParseMoCatalog(file.read(MoMaxFileSize + 1));
}
