#pragma once

// The automatic fill of the own summer/winter table: a range of years from a
// rule of the user's (a weekday of a week of a month, or a fixed date, for
// each change) or from the built-in table of Israel.

#include "project/project_records.h"
#include "time/summer_time.h"

#include <QString>

inline constexpr int SoWiFuellEigeneRegel = 0;
inline constexpr int SoWiFuellIsrael = 1;

// Fills the rows of the years from..to (none when to < from; years outside
// 2008..2099 are skipped) and names the table: eigenerName, cleaned as every
// table name is (texts/name_text), for the own rule (also when no row was
// filled), "ISRAEL" for Israel's table when a row was filled. The rows'
// selections and the other rows stay.
void SoWiTabFuellen(TSoWiTab& tab, int art, const TSoWiRegel& regel, int from, int to, const QString& eigenerName);
