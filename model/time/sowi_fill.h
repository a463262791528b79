#pragma once

// The automatic fill of the own summer/winter table: a range of years from a
// rule of the user's (a weekday of a week of a month, or a fixed date, for
// each change) or from the built-in table of Israel.

#include "project/project_records.h"

#include <QByteArray>

inline constexpr int SoWiFuellEigeneRegel = 0;
inline constexpr int SoWiFuellIsrael = 1;

// Rule kinds of each half of a TSoWiRegel: SWEr / SSEr.
inline constexpr int32_t SoWiRegelWochentag = 0; // Tag: week 1..5 (5 = last)
inline constexpr int32_t SoWiRegelFestDatum = 1; // Tag: day of the month

// The date of one change in a year: the Tag-th weekday (0 Monday .. 6
// Sunday) of the month, or the fixed day of the month. A fixed day the month
// lacks in that year (29 February of a common year) becomes the month's last
// day.
TDatum SoWiRegelDatum(int year, int32_t kind, const TDatum& rule, int32_t weekday);

// Fills the rows of the years from..to (none when to < from; years outside
// 2008..2099 are skipped) and names the table: eigenerName for the own rule
// (also when no row was filled), "ISRAEL" for Israel's table when a row was
// filled. The rows' selections and the other rows stay.
void SoWiTabFuellen(TSoWiTab& tab, int art, const TSoWiRegel& regel, int from, int to, const QByteArray& eigenerName);
