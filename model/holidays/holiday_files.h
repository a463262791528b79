#pragma once

// Holiday-set files: own sets "Holiday<i>.ini" in the per-user settings
// folder, predefined sets "ini/Holiday<i>.ini" in the program folder.

#include "holidays/holidays.h"

#include <QByteArray>
#include <QString>

QByteArray HolidaySection(int i); // "Holiday" + i

QString OwnHolidaySetPath(int i); // empty without a settings folder
QString PredefinedHolidaySetPath(int i);

// Refills HolidaySetNames and HolidayTemplateNames; each list ends at the
// first missing or invalid file.
void ListHolidaySets();

// Loads set i of the combined list (own sets first, then the predefined ones)
// into Feiertage. A missing, invalid or damaged file leaves the set empty.
void LoadHolidaySet(int combinedIndex);

// Reads one holiday-set file; false (and an empty set) when it is missing,
// invalid or damaged.
bool ReadHolidaySetFile(const QString& path, TFeiertage& set);
bool ParseHolidaySet(const QByteArray& content, TFeiertage& set);

// Writes s as own set i. False when there is no settings folder, the index
// is negative, the set holds more holidays (1000) or bytes (256 KiB) than a
// set file may, or the file could not be written; the old file then stays.
bool SaveHolidaySet(const TFeiertage& s, int ownIndex);
QByteArray HolidaySetFileContent(const TFeiertage& s);
