#pragma once

// Constant-time lookups into a parsed ini file. The file is parsed by
// IniFile (its rules for comments, case, first occurrence and trimming hold
// unchanged); this index only answers the many lookups of a project file
// without scanning every section for each key.

#include "ini_file.h"

#include <QByteArray>
#include <QHash>

#include <optional>

class IniLookup {
public:
    explicit IniLookup(const IniFile& ini);

    bool HasSection(const QByteArray& section) const;
    std::optional<QByteArray> Value(const QByteArray& section, const QByteArray& key) const;
    // Typed reads with the same rules as IniFile's getters.
    QByteArray ReadBytes(const QByteArray& section, const QByteArray& key, const QByteArray& def) const;
    qint64 ReadInt64(const QByteArray& section, const QByteArray& key, qint64 def) const;
    int ReadInteger(const QByteArray& section, const QByteArray& key, int def) const;
    bool ReadBool(const QByteArray& section, const QByteArray& key, bool def) const;
    // Either '.' or ',' is the decimal separator.
    double ReadFloat(const QByteArray& section, const QByteArray& key, double def) const;

private:
    QHash<QByteArray, QHash<QByteArray, QByteArray>> sections_; // names in lower case
};
