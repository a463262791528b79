#pragma once

// Reader and writer for every ini-style file of the program (settings,
// locations, holiday sets, project file).
//
// Reading: values are raw bytes; section and key names compare ASCII
// case-insensitively; the first occurrence of a section or key wins; values
// are trimmed; lines starting with ';' are comments; CR LF, LF and CR end a
// line; a UTF-8 byte-order mark is skipped. The typed getters follow the old
// platform: decimal or $/0x hexadecimal integers, any non-zero integer is
// true, a malformed or out-of-range value gives the default.
//
// Writing produces exactly: "[Section]" CR LF, "key=value" CR LF per key in
// the order added, and one blank line between sections.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class IniFile {
public:
    IniFile() = default;

    static IniFile Parse(const QByteArray& content);
    // Reads a regular file of at most maxBytes; nullopt when it is missing,
    // not a regular file, too large or cannot be read.
    static std::optional<IniFile> Load(const QString& path, qint64 maxBytes = 64LL * 1024 * 1024);
    // The bytes Load would parse, for a caller that also keeps what it read.
    static std::optional<QByteArray> LoadBytes(const QString& path, qint64 maxBytes = 64LL * 1024 * 1024);

    bool HasSection(const QByteArray& section) const;
    bool HasKey(const QByteArray& section, const QByteArray& key) const;
    QList<QByteArray> Sections() const;
    QList<QByteArray> Keys(const QByteArray& section) const;

    std::optional<QByteArray> Value(const QByteArray& section, const QByteArray& key) const;
    QByteArray ReadBytes(const QByteArray& section, const QByteArray& key, const QByteArray& def = {}) const;
    QString ReadUtf8(const QByteArray& section, const QByteArray& key, const QString& def = {}) const;
    QString ReadAnsi(const QByteArray& section, const QByteArray& key, const QString& def = {}) const;
    qint64 ReadInt64(const QByteArray& section, const QByteArray& key, qint64 def) const;
    int ReadInteger(const QByteArray& section, const QByteArray& key, int def) const;
    bool ReadBool(const QByteArray& section, const QByteArray& key, bool def) const;
    // Accepts '.' and ',' as the decimal separator.
    double ReadFloat(const QByteArray& section, const QByteArray& key, double def) const;

    // Writing: keys and sections keep the order of the calls.
    void WriteBytes(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    void WriteUtf8(const QByteArray& section, const QByteArray& key, const QString& value);
    void WriteAnsi(const QByteArray& section, const QByteArray& key, const QString& value);
    void WriteInteger(const QByteArray& section, const QByteArray& key, qint64 value);
    void WriteBool(const QByteArray& section, const QByteArray& key, bool value);

    QByteArray Serialize() const;

private:
    struct Entry {
        QByteArray key;
        QByteArray value;
    };
    struct Section {
        QByteArray name;
        QList<Entry> entries;
        QHash<QByteArray, qsizetype> keyIndex; // lower-case key -> entry
    };
    const Section* FindSection(const QByteArray& name) const;
    Section& SectionForWrite(const QByteArray& name);
    static void AddEntry(Section& section, const QByteArray& key, const QByteArray& value);

    // Indexed by lower-case name, so that large files read in linear time.
    QList<Section> sections_;
    QHash<QByteArray, qsizetype> sectionIndex_;
};

// Parses an integer the way the old ini reader did: optional sign, decimal,
// or hexadecimal after "$" or "0x". nullopt when malformed or out of range.
std::optional<qint64> ParseIniInteger(const QByteArray& text);

// Writes content through QSaveFile, so a failed write keeps the old file.
// A target or folder without write permission fails even when running as
// root. On failure, error (when given) receives the system's reason.
bool SaveFileAtomically(const QString& path, const QByteArray& content, QString* error = nullptr);
