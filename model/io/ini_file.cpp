/*
 * Reads and writes INI text. Parse splits bytes into sections of key/value entries kept in file
 * order, and lookups are case-insensitive through maps keyed by the lower-cased name that point to
 * positions in those lists. Every typed reader goes through Value and falls back to its default on
 * a missing or unparsable value. The writers change an entry in place or append it, and Serialize
 * writes CR LF lines. SaveFileAtomically replaces a whole file through QSaveFile after refusing
 * read-only files and folders by their write bits.
 */
#include "io/ini_file.h"

#include "io/ansi_codec.h"
#include "texts/translation.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed; the line ends have already been cut off by Parse.
QByteArray Trimmed(QByteArray text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

// Accepts an optional sign, then a "$" or "0x" prefix for hexadecimal: "-$1F" gives -31, and "+12"
// gives 12.
std::optional<qint64> ParseIniInteger(const QByteArray& raw)
{
    const QByteArray text = Trimmed(raw);
    if (text.isEmpty())
        return std::nullopt;
    qsizetype pos = 0;
    bool negative = false;
    if (text.at(0) == '-' || text.at(0) == '+') {
        negative = text.at(0) == '-';
        ++pos;
    }
    int base = 10;
    if (pos < text.size() && text.at(pos) == '$') {
        base = 16;
        ++pos;
    } else if (pos + 1 < text.size() && text.at(pos) == '0' && (text.at(pos + 1) == 'x' || text.at(pos + 1) == 'X')) {
        base = 16;
        pos += 2;
    }
    // A sign or prefix with no digits after it, such as "-" or "0x", is rejected.
    if (pos >= text.size())
        return std::nullopt;
    // Accumulate as a negative number so that the minimum value fits.
    qint64 value = 0;
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    for (; pos < text.size(); ++pos) {
        const char c = text.at(pos);
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // Rejects a digit for which value * base - digit would fall below the minimum. In base 10,
        // (min + 8) / 10 = -922337203685477580 still admits a final 8, which lands exactly on the
        // minimum.
        if (value < (minValue + digit) / base)
            return std::nullopt;
        value = value * base - digit;
    }
    if (!negative) {
        // "9223372036854775808" reaches the minimum but has no positive counterpart, so it is
        // rejected.
        if (value == minValue)
            return std::nullopt;
        value = -value;
    }
    return value;
}

IniFile IniFile::Parse(const QByteArray& content)
{
    IniFile ini;
    QByteArray data = content;
    // A UTF-8 byte order mark is skipped.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    Section* current = nullptr;
    bool currentIsDuplicate = false;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = pos;
        while (end < data.size() && data.at(end) != '\r' && data.at(end) != '\n')
            ++end;
        const QByteArray line = Trimmed(data.mid(pos, end - pos));
        pos = end;
        // CR LF, LF or CR ends a line.
        if (pos < data.size() && data.at(pos) == '\r')
            ++pos;
        // An LF is taken when no CR came before it, or when it directly follows the CR just taken.
        // CR LF is therefore one line end, while LF CR counts as two.
        if (pos < data.size() && data.at(pos) == '\n' && (pos == end || data.at(pos - 1) == '\r'))
            ++pos;
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // A header with no ']' takes the rest of the line as its name, so "[abc" names "abc".
            const QByteArray name = Trimmed(line.mid(1, close < 0 ? -1 : close - 1));
            // A header repeated in any letter case starts a block whose entries are all dropped;
            // the first block wins.
            currentIsDuplicate = ini.FindSection(name) != nullptr;
            if (!currentIsDuplicate)
                current = &ini.SectionForWrite(name);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Lines with no '=' and lines before the first section header are ignored.
        if (eq < 0 || current == nullptr || currentIsDuplicate)
            continue;
        const QByteArray key = Trimmed(line.left(eq));
        if (key.isEmpty())
            continue;
        // A key repeated within a section keeps its first value.
        if (!current->keyIndex.contains(key.toLower()))
            AddEntry(*current, key, Trimmed(line.mid(eq + 1)));
    }
    return ini;
}

std::optional<IniFile> IniFile::Load(const QString& path, qint64 maxBytes)
{
    const std::optional<QByteArray> content = LoadBytes(path, maxBytes);
    if (!content)
        return std::nullopt;
    return Parse(*content);
}

std::optional<QByteArray> IniFile::LoadBytes(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    // The size is checked before opening; reading one byte more than allowed then catches a file
    // that grew after the check.
    if (!info.exists() || !info.isFile() || info.size() > maxBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.read(maxBytes + 1);
    if (content.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

const IniFile::Section* IniFile::FindSection(const QByteArray& name) const
{
    const auto it = sectionIndex_.constFind(name.toLower());
    return it == sectionIndex_.constEnd() ? nullptr : &sections_.at(*it);
}

IniFile::Section& IniFile::SectionForWrite(const QByteArray& name)
{
    const QByteArray lower = name.toLower();
    if (const auto it = sectionIndex_.constFind(lower); it != sectionIndex_.constEnd())
        return sections_[*it];
    // The new section's position is the list size before the append.
    sectionIndex_.insert(lower, sections_.size());
    sections_.append(Section{name, {}, {}});
    return sections_.last();
}

void IniFile::AddEntry(Section& section, const QByteArray& key, const QByteArray& value)
{
    section.keyIndex.insert(key.toLower(), section.entries.size());
    section.entries.append(Entry{key, value});
}

bool IniFile::HasSection(const QByteArray& section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::HasKey(const QByteArray& section, const QByteArray& key) const
{
    return Value(section, key).has_value();
}

QList<QByteArray> IniFile::Sections() const
{
    QList<QByteArray> names;
    for (const Section& s : sections_)
        names.append(s.name);
    return names;
}

QList<QByteArray> IniFile::Keys(const QByteArray& section) const
{
    QList<QByteArray> keys;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            keys.append(e.key);
    return keys;
}

std::optional<QByteArray> IniFile::Value(const QByteArray& section, const QByteArray& key) const
{
    const Section* s = FindSection(section);
    if (s == nullptr)
        return std::nullopt;
    const auto it = s->keyIndex.constFind(key.toLower());
    if (it == s->keyIndex.constEnd())
        return std::nullopt;
    return s->entries.at(*it).value;
}

QByteArray IniFile::ReadBytes(const QByteArray& section, const QByteArray& key, const QByteArray& def) const
{
    return Value(section, key).value_or(def);
}

QString IniFile::ReadUtf8(const QByteArray& section, const QByteArray& key, const QString& def) const
{
    const auto v = Value(section, key);
    return v ? QString::fromUtf8(*v) : def;
}

QString IniFile::ReadAnsi(const QByteArray& section, const QByteArray& key, const QString& def) const
{
    const auto v = Value(section, key);
    return v ? AnsiCodec::Decode(*v) : def;
}

qint64 IniFile::ReadInt64(const QByteArray& section, const QByteArray& key, qint64 def) const
{
    const auto v = Value(section, key);
    if (!v)
        return def;
    return ParseIniInteger(*v).value_or(def);
}

int IniFile::ReadInteger(const QByteArray& section, const QByteArray& key, int def) const
{
    // A value outside int gives the default instead of a truncated number.
    const qint64 v = ReadInt64(section, key, def);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(v);
}

bool IniFile::ReadBool(const QByteArray& section, const QByteArray& key, bool def) const
{
    // Any nonzero integer reads as true, and an unparsable value reads as the default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QByteArray& section, const QByteArray& key, double def) const
{
    const auto v = Value(section, key);
    if (!v || v->isEmpty())
        return def;
    QByteArray text = *v;
    // More than one separator gives the default, e.g. "1.234,5", while a single comma is read as
    // the decimal point, so "2,5" gives 2.5.
    if (text.count(',') + text.count('.') > 1)
        return def;
    text.replace(',', '.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "nan" and "inf" parse, but no field holds them.
    return ok && std::isfinite(value) ? value : def;
}

void IniFile::WriteBytes(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    Section& s = SectionForWrite(section);
    // An existing key keeps its original spelling and position; a new one is appended at the end
    // of its section.
    if (const auto it = s.keyIndex.constFind(key.toLower()); it != s.keyIndex.constEnd())
        s.entries[*it].value = value;
    else
        AddEntry(s, key, value);
}

void IniFile::WriteUtf8(const QByteArray& section, const QByteArray& key, const QString& value)
{
    WriteBytes(section, key, value.toUtf8());
}

void IniFile::WriteAnsi(const QByteArray& section, const QByteArray& key, const QString& value)
{
    WriteBytes(section, key, AnsiCodec::Encode(value));
}

void IniFile::WriteInteger(const QByteArray& section, const QByteArray& key, qint64 value)
{
    WriteBytes(section, key, QByteArray::number(value));
}

void IniFile::WriteBool(const QByteArray& section, const QByteArray& key, bool value)
{
    WriteBytes(section, key, value ? "1" : "0");
}

QByteArray IniFile::Serialize() const
{
    QByteArray out;
    bool first = true;
    for (const Section& s : sections_) {
        // A blank line separates sections.
        if (!first)
            out += "\r\n";
        first = false;
        out += '[' + s.name + "]\r\n";
        for (const Entry& e : s.entries)
            out += e.key + '=' + e.value + "\r\n";
    }
    return out;
}

bool SaveFileAtomically(const QString& path, const QByteArray& content, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Any write bit counts, whoever owns the file.
    const auto writable = [](const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; };
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    // When stat fails, the file does not exist yet and only the folder is checked.
    if (::stat(native.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(tr_("not a regular file"));
        // Root may write anything; a file the user made read-only still stays as it is.
        if (!writable(st))
            return fail(tr_("the file is read-only"));
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // A folder that cannot be stat'ed is left to QSaveFile to report.
    if (::stat(folder.constData(), &st) == 0 && !writable(st))
        return fail(tr_("the folder is read-only"));
    QSaveFile file(path);
    // Without the fallback, open fails instead of writing straight into the target when no
    // temporary file can be made, so old content is never half overwritten.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(content) != content.size()) {
        const QString reason = file.errorString();
        // Discards the temporary file, leaving the target as it was.
        file.cancelWriting();
        return fail(reason);
    }
    // Commit moves the finished temporary file over the target.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
