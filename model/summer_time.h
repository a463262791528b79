#pragma once

// Summer/winter time rules: the rule table, the device's rule groups and the
// resolution of a rule for a year.

#include "project_records.h"

// Fills rule for list position i of the current device's rule group.
void SetSoWiRule(TSoWiRegel& rule, int position);
