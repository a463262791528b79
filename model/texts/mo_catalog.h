#pragma once

// Reader of GNU MO files, the compiled message catalogs of gettext. A catalog
// comes from outside the program, so every count, offset and length is
// checked against the size of the file before it is used.

#include <QByteArray>
#include <QHash>
#include <QString>

// Larger files are refused before they are read.
inline constexpr qsizetype MoMaxFileSize = 16 * 1024 * 1024;

// The text reported for a catalog whose header does not declare UTF-8.
inline constexpr const char* MoNotUtf8Error = "Localization problem";

struct MoCatalog {
    // Message id (the singular part) -> translation (its first form).
    // Entries with an empty translation are left out, as gettext treats them
    // as untranslated.
    QHash<QByteArray, QString> Messages;
};

struct MoReadResult {
    bool Ok = false;
    QString Error; // empty when Ok
    MoCatalog Catalog;
};

// Both byte orders are accepted. A damaged or truncated catalog, a catalog
// without a header and one whose header does not declare UTF-8 are refused
// (the last with MoNotUtf8Error).
MoReadResult ParseMoCatalog(const QByteArray& bytes);
MoReadResult ReadMoCatalog(const QString& path);
