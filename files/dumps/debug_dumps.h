#pragma once

// The text dumps of the service windows: the last simulation result, the
// on/off series of the first eight channels and the holiday sets. Their words
// are fixed German ones for the service staff and are not translated.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// The simulation result and its evaluation as lines.
QStringList SimulationDumpLines();

// The state text of a simulation state code; "A" and the code for any other.
QString SimZustandDumpText(uint32_t code);

// Channels 1 to 8, one line per change: the time stamp and 0 or 1 per
// channel. A channel that is not valid, is the signalling target of another
// channel or has no result (a failed simulation) is off throughout.
QByteArray ChannelStateSeries();

// Every holiday set, own ones first, then the predefined ones, as CSV. Reads
// the set files; the current set stays as it is.
QByteArray HolidaySetsCsv();

// Lines as an 8-bit text file with CR LF line ends.
QByteArray DumpTextBytes(const QStringList& lines);

// Writes a dump file; false when it could not be written completely (the
// old file then stays as it was).
bool WriteDumpFile(const QString& path, const QByteArray& content);
