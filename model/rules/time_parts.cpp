/*
 * Maps a click offset to the time part it hit by comparing it with multiples of partWidth.
 */
#include "rules/time_parts.h"

#include "rules/field_codes.h"

uint32_t LevelFlag3(int x, int partWidth)
{
    if (x < partWidth)
        return EditPartHour;
    // With partWidth 30, x 59 gives the minute flag and x 60 the second flag.
    return x < 2 * partWidth ? EditPartMinute : EditPartSecond;
}

uint32_t LevelFlagLow(int x, int partWidth)
{
    return x < partWidth ? EditPartHour : EditPartMinute;
}

uint32_t LevelFlagHigh(int x, int partWidth)
{
    return x < partWidth ? EditPartMinute : EditPartSecond;
}
