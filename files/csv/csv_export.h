#pragma once

// The CSV export: the whole project (kind 0) as a delimited text file for
// spreadsheets, in the 8-bit code page, cells separated by the locale's list
// separator. Kinds 1 (astro table) and 2 (evaluation) have their own blocks.

#include <QByteArray>

#include <cstdint>

inline constexpr int CsvKindProject = 0;
inline constexpr int CsvKindAstroTable = 1;
inline constexpr int CsvKindEvaluation = 2;

// The name of the last export attempt, also of a failed one (8-bit, empty at
// start); the export command proposes it.
extern QByteArray ExportDateiName;
QByteArray GetExportFileName();
void SetExportFileName(const QByteArray& name);

// The file content of an export of that kind; empty for a kind without blocks.
QByteArray BuildCsvExport(int kind);

// Writes the export of that kind: 0, or 140 when the file cannot be written.
// The file is replaced only by a complete new one; on failure an existing
// file keeps its content.
int32_t ExportCsvFile(const QByteArray& fileName, int kind);
