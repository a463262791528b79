/*
 * Resets a rule to defaults, keeping only the position in SRe.
 */
#include "summer_time.h"

void SetSoWiRule(TSoWiRegel& rule, int position)
{
    rule = TSoWiRegel{};
    rule.SRe = position;
}
