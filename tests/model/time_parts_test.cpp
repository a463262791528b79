/*
 * Checks which part of a time field a click at x falls in, where w is the pixel width of one "00:"
 * part. LevelFlag3 is for hours:minutes:seconds, LevelFlagLow for hours:minutes and LevelFlagHigh
 * for minutes:seconds. Negative x counts as the first part, and x past the last part stays in the
 * last part.
 */
#include "rules/field_codes.h"
#include "rules/time_parts.h"

#include <gtest/gtest.h>

TEST(TimeParts, ClickPositionGivesThePart)
{
    constexpr int w = 17;
    struct Case {
        int x;
        uint32_t hms, hm, ms;
    };
    const Case cases[] = {
        {0, EditPartHour, EditPartHour, EditPartMinute},
        {w - 1, EditPartHour, EditPartHour, EditPartMinute},
        // Exactly at the width of "00:" the next part begins.
        {w, EditPartMinute, EditPartMinute, EditPartSecond},
        {2 * w - 1, EditPartMinute, EditPartMinute, EditPartSecond},
        {2 * w, EditPartSecond, EditPartMinute, EditPartSecond},
        {-5, EditPartHour, EditPartHour, EditPartMinute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(LevelFlag3(c.x, w), c.hms);
        EXPECT_EQ(LevelFlagLow(c.x, w), c.hm);
        EXPECT_EQ(LevelFlagHigh(c.x, w), c.ms);
    }
}
