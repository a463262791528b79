#pragma once

// The block writers of the project export, in the order the file holds them.
// Each writes its rows into the context; ch and p are set by the channel loop.

class CsvExportContext;

// Project, customer and creator.
void ExportCsvHeader(CsvExportContext& c);
// Location, favourites and the own astro table.
void ExportCsvLocation(CsvExportContext& c);
// Tariff programs.
void ExportCsvPackets(CsvExportContext& c);

// Per channel (program 0 only): lux values and delays, astro settings, meter pulse.
void ExportCsvLight(CsvExportContext& c);
void ExportCsvChannelAstro(CsvExportContext& c);
void ExportCsvMeterPulse(CsvExportContext& c);
// Per program: heading, and the lux values and time ranges of special programs.
void ExportCsvProgramHead(CsvExportContext& c);
// Per program: the switching-entry and the date-entry table.
void ExportCsvSwitchings(CsvExportContext& c);
void ExportCsvDateRanges(CsvExportContext& c);

// Device settings and the own summer/winter table.
void ExportCsvSettings(CsvExportContext& c);

// The astro table the astro table dialog shows (its channel and year).
void ExportCsvAstroTable(CsvExportContext& c);
// The evaluation the analysis window shows.
void ExportCsvEvaluation(CsvExportContext& c);
