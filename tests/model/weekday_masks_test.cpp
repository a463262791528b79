/*
 * Tests the weekday bitmask helpers. Day numbers 1 to 7 map to bits 0x80 down to 0x02, and bit 0,
 * the endless flag, is never counted or rotated as a day. The rotation helpers depend on the
 * global FirstWeekdayOffset, which sets which data day is shown as day 1. Each test sets the
 * offset it needs before calling them.
 */
#include "time_rule_tables.h"
#include "time/weekday_masks.h"

namespace {

using WeekdayMasks = TimeRulesTest;

TEST_F(WeekdayMasks, SingleDaysAndCounts)
{
    const uint8_t bits[] = {0x00, 0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02};
    for (int d = 0; d <= 7; ++d)
        EXPECT_EQ(WochentagBit(d), bits[d]) << d;
    EXPECT_EQ(WochentagBit(8), 0);
    EXPECT_EQ(WochentagBit(-1), 0);

    struct Case {
        uint8_t mask;
        int first;
        int count;
        uint8_t onlyFirst;
    };
    // 0x2A is 0x20 | 0x08 | 0x02: Wednesday, Friday and Sunday, so the first day is 3 and the
    // count is 3. 0x41 is Tuesday plus the endless bit, which is ignored.
    const Case cases[] = {
        {0x00, 0, 0, 0x00}, {0x01, 0, 0, 0x01}, // the endless bit is no day
        {0x41, 2, 1, 0x40}, {0xFF, 1, 7, 0x80}, {0x2A, 3, 3, 0x20}, {0x02, 7, 1, 0x02},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErsterWochentag(c.mask), c.first) << int(c.mask);
        EXPECT_EQ(AnzahlWochentage(c.mask), c.count) << int(c.mask);
        uint8_t m = c.mask;
        NurErsterWochentag(m);
        EXPECT_EQ(m, c.onlyFirst) << int(c.mask);
    }
}

TEST_F(WeekdayMasks, RotationsFollowTheFirstWeekday)
{
    FirstWeekdayOffset = 0;
    for (int m = 0; m < 256; ++m) {
        EXPECT_EQ(WochentagMaskeDrehen(uint8_t(m)), m);
        EXPECT_EQ(WochentagMaskeZurueck(uint8_t(m)), m);
    }

    // First weekday Tuesday: Tuesday is shown as day 1, Monday as day 7.
    FirstWeekdayOffset = 1;
    EXPECT_EQ(WochentagMaskeDrehen(0x40), 0x80);
    // With offset 1, Monday (data day 1) is shown as day 7, so 0x80 becomes 0x02.
    EXPECT_EQ(WochentagMaskeDrehen(0x80), 0x02);
    EXPECT_EQ(WochentagMaskeZurueck(0x02), 0x80);
    // The endless end mask names no day: no rotation turns it into one.
    EXPECT_EQ(WochentagMaskeDrehen(0x01), 0x01);
    EXPECT_EQ(WochentagMaskeZurueck(0x01), 0x01);
    uint8_t endless = 0x01;
    WochentagMaskeRotieren(endless, 3);
    EXPECT_EQ(endless, 0x01);

    for (uint8_t offset = 1; offset <= 6; ++offset) {
        FirstWeekdayOffset = offset;
        for (int m = 0; m < 256; m += 2) // bit 0 clear: real day masks
            EXPECT_EQ(WochentagMaskeZurueck(WochentagMaskeDrehen(uint8_t(m))), m) << int(offset) << ' ' << m;
        // Day k + offset of the data is day k on screen.
        EXPECT_EQ(WochentagMaskeDrehen(WochentagBit(1 + offset)), WochentagBit(1));
    }

    uint8_t m = 0x02;
    WochentagMaskeRotieren(m, 0);
    EXPECT_EQ(m, 0x02);
    // A negative count leaves the mask as it is here. A count of 1 moves Sunday (0x02) to Monday
    // (0x80), and 7 is a full turn.
    WochentagMaskeRotieren(m, -3);
    EXPECT_EQ(m, 0x02);
    WochentagMaskeRotieren(m, 1);
    EXPECT_EQ(m, 0x80);
    WochentagMaskeRotieren(m, 7);
    EXPECT_EQ(m, 0x80);
}

TEST_F(WeekdayMasks, ShiftedDaysAndWeekSeconds)
{
    FirstWeekdayOffset = 3;
    // With offset 3, day 1 shifts to 4, 4 to 7, and 5 wraps round to 1.
    EXPECT_EQ(WochentagVerschieben(1), 4);
    EXPECT_EQ(WochentagVerschieben(4), 7);
    EXPECT_EQ(WochentagVerschieben(5), 1);

    // The day is the week second divided by 86400, so 86399 is still Monday and 604799 is Sunday.
    // Seconds outside 0 to 604799 give no day bit.
    EXPECT_EQ(WochenSekundeZuTagBit(0), 0x80);
    EXPECT_EQ(WochenSekundeZuTagBit(86399), 0x80);
    EXPECT_EQ(WochenSekundeZuTagBit(86400), 0x40);
    EXPECT_EQ(WochenSekundeZuTagBit(604799), 0x02);
    EXPECT_EQ(WochenSekundeZuTagBit(604800), 0x00);
    EXPECT_EQ(WochenSekundeZuTagBit(-1), 0x00);
}

} // namespace
