#pragma once

// Holiday-set files: own sets "Holiday<i>.ini" in the per-user settings
// folder, predefined sets "ini/Holiday<i>.ini" in the program folder.

#include "holidays/holidays.h"

#include <QByteArray>
#include <QString>

QByteArray HolidaySection(int i); // "Holiday" + i

QString OwnHolidaySetPath(int i); // empty without a settings folder
QString PredefinedHolidaySetPath(int i);

// The one rule on a set's name, for the name dialog, the reader and the
// writer: the name is kept on one line without blanks around it, and a name
// that is empty then is no name.
QString HolidaySetNameCleaned(const QString& name);
bool IsValidHolidaySetName(const QString& name);

// Refills HolidaySetNames and HolidayTemplateNames with HolidaySetFiles,
// HolidayTemplateFiles and the stamps of what each file held. Each list ends
// at the first missing file number; a file that is there but cannot be read
// as a set is left out, and the sets after it are listed all the same.
void ListHolidaySets();

// The file number of own set i of the list, -1 when there is none.
int OwnHolidaySetFile(int i);
// The own set files numbered without a gap from 0, readable or not: the
// number of the next new set and the end of the renumbering after a delete.
int OwnHolidayFileCount();

// The file of set i of the combined list (own sets first, then the
// predefined ones); empty when the list has no such set.
QString ListedHolidaySetPath(int combinedIndex);

// Loads set i of the combined list into Feiertage. A missing, invalid or
// damaged file leaves the set empty.
void LoadHolidaySet(int combinedIndex);

// The stamp of set i of the combined list as it was listed; empty when the
// list has no such set.
QByteArray ListedHolidaySetStamp(int combinedIndex);
// The stamp of a set file's bytes, as the list keeps it.
QByteArray HolidaySetContentStamp(const QByteArray& content);
// True when the file of set i of the combined list holds exactly what it
// held when the sets were listed.
bool HolidaySetAsListed(int combinedIndex);
// Reads set i of the combined list into `set` when its file still holds what
// was listed; false (and an empty set) when it does not or cannot be read.
bool ReadHolidaySetAsListed(int combinedIndex, TFeiertage& set);

// Reads one holiday-set file; false (and an empty set) when it is missing,
// invalid or damaged.
bool ReadHolidaySetFile(const QString& path, TFeiertage& set);
bool ParseHolidaySet(const QByteArray& content, TFeiertage& set);

// Writes s as own set file i. False when there is no settings folder, the
// index is negative, the set's name is no name, the set holds more holidays
// (1000) or bytes (256 KiB) than a set file may, or the file could not be
// written; the old file then stays. With `replace` false an existing file is
// never written over.
bool SaveHolidaySet(const TFeiertage& s, int ownIndex, bool replace = true);
QByteArray HolidaySetFileContent(const TFeiertage& s);
