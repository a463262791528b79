/*
 * Builds a two-level hash from section name to key to raw value out of the serialized text of an
 * IniFile, with both names in lower case, and answers lookups from it. Value is the single lookup
 * that all the typed reads go through. The integer reads use ParseIniInteger, and the float read
 * runs the value back through IniFile, so every result matches what IniFile's own getters would
 * give.
 */
#include "ini_lookup.h"

#include <limits>

IniLookup::IniLookup(const IniFile& ini)
{
    // The serialized form holds one "[name]" line per section and one
    // "key=value" line per key, already without duplicates or comments; a
    // key never starts with '[' and never holds '='.
    const QByteArray text = ini.Serialize();
    // Stays null until the first section line, so key lines before any section are skipped.
    QHash<QByteArray, QByteArray>* current = nullptr;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf("\r\n", pos);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(pos, end - pos);
        // Steps past the CR LF pair; after a last line without CR LF, pos passes the size and the
        // loop ends.
        pos = end + 2;
        if (line.isEmpty())
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // operator[] creates the entry even for a section with no keys, so HasSection still
            // reports an empty section.
            current = &sections_[line.mid(1, line.size() - 2).toLower()];
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (current == nullptr || eq < 0)
            continue;
        // Only the first '=' splits the line, so a value may itself hold '='.
        current->insert(line.left(eq).toLower(), line.mid(eq + 1));
    }
}

bool IniLookup::HasSection(const QByteArray& section) const
{
    return sections_.contains(section.toLower());
}

std::optional<QByteArray> IniLookup::Value(const QByteArray& section, const QByteArray& key) const
{
    const auto s = sections_.constFind(section.toLower());
    if (s == sections_.cend())
        return std::nullopt;
    const auto k = s->constFind(key.toLower());
    if (k == s->cend())
        return std::nullopt;
    return *k;
}

QByteArray IniLookup::ReadBytes(const QByteArray& section, const QByteArray& key, const QByteArray& def) const
{
    return Value(section, key).value_or(def);
}

qint64 IniLookup::ReadInt64(const QByteArray& section, const QByteArray& key, qint64 def) const
{
    const auto v = Value(section, key);
    return v ? ParseIniInteger(*v).value_or(def) : def;
}

int IniLookup::ReadInteger(const QByteArray& section, const QByteArray& key, int def) const
{
    // A value outside the int range, such as 3000000000, gives def rather than a truncated number.
    const qint64 v = ReadInt64(section, key, def);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(v);
}

bool IniLookup::ReadBool(const QByteArray& section, const QByteArray& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniLookup::ReadFloat(const QByteArray& section, const QByteArray& key, double def) const
{
    // The same parse as IniFile::ReadFloat, through a one-key file.
    const auto v = Value(section, key);
    if (!v)
        return def;
    return IniFile::Parse("[v]\r\nv=" + *v + "\r\n").ReadFloat("v", "v", def);
}
