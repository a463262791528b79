#pragma once

// Holidays of a set turned into date entries of a program: what the
// apply-holidays dialog adds through the date-entry rules.

#include "holidays/holidays.h"

#include <vector>

// The date entries of holiday h, each starting from NewDBEntry: one for a
// fixed, Easter, Chinese-New-Year or one-time holiday, one per year from
// fromYear to untilYear for a weekday rule (none in a year where its date
// does not exist or where it would begin or end outside 2008..2099), none
// for an unknown kind.
std::vector<TDatumsBereich> HolidayDateEntries(const TFeiertag& h, int fromYear, int untilYear);
