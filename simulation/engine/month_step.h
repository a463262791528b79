#pragma once

// Calendar-month steps of the simulated period.

#include "project/project_records.h"

// d moved by `months` calendar months (negative moves back). A day that the
// target month does not have becomes its last day: 31 January + 1 month is
// 28 or 29 February. The year is clamped into 1..9999.
TDatum DatumPlusMonate(const TDatum& d, int months);
