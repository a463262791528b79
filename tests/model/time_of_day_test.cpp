/*
 * Checks the conversions between times of day, minutes, seconds and week seconds, the time
 * comparison that ignores seconds, and minute addition, which corrects only once around midnight.
 */
#include "time/time_of_day.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeOfDay, Conversions)
{
    // 1 h 2 min 5 s is 3600 + 120 + 5 = 3725 s.
    EXPECT_EQ(ZeitZuSekunden(TZeit{1, 2, 5}), 3725);
    // The seconds are dropped, not rounded: 1:02:59 gives 62.
    EXPECT_EQ(ZeitZuMinuten(TZeit{1, 2, 59}), 62);
    EXPECT_EQ(MinutenZuZeit(1500), (TZeit{25, 0, 0})); // no wrap at 24 h
    EXPECT_EQ(SekundenZuZeit(3725), (TZeit{1, 2, 5}));
    // Seconds are taken modulo one day. 86400 × 40000 + 7200 needs 64 bits and still gives
    // 02:00:00.
    EXPECT_EQ(TagesSekundeZuZeit(86400 + 61), (TZeit{0, 1, 1}));
    EXPECT_EQ(TagesSekundeZuZeit(int64_t{86400} * 40000 + 7200), (TZeit{2, 0, 0}));
    // Day 1 starts at 0, so day 1 at noon is 43200 and day 7 at 23:59:59 is 6 × 86400 + 86399 =
    // 604799. Day 0 gives 0 whatever the time.
    EXPECT_EQ(WochenSekunde(TZeit{12, 0, 0}, 0), 0);
    EXPECT_EQ(WochenSekunde(TZeit{12, 0, 0}, 1), 43200);
    EXPECT_EQ(WochenSekunde(TZeit{23, 59, 59}, 7), 604799);
    EXPECT_TRUE(ZeitAufsteigend(TZeit{8, 0, 30}, TZeit{8, 0, 0})); // seconds do not count
    EXPECT_FALSE(ZeitAufsteigend(TZeit{8, 1, 0}, TZeit{8, 0, 59}));
    EXPECT_TRUE(IstKeineZeit(KeineZeit));
    EXPECT_FALSE(IstKeineZeit(TZeit{}));
}

TEST(TimeOfDay, AddingMinutesWrapsOnceAroundMidnight)
{
    struct Case {
        TZeit start;
        int minutes;
        TZeit result;
    };
    const Case cases[] = {
        {{23, 30, 0}, 45, {0, 15, 0}},
        {{0, 10, 0}, -20, {23, 50, 0}},
        {{12, 0, 30}, 0, {12, 0, 30}},
        {{0, 0, 0}, -1440, {0, 0, 0}},
        {{23, 59, 59}, 1, {0, 0, 59}},
        {{1, 0, 0}, 2 * 1440, {25, 0, 0}}, // one correction only
    };
    for (const Case& c : cases) {
        TZeit t = c.start;
        ZeitPlusMinuten(t, c.minutes);
        EXPECT_EQ(t, c.result) << c.start.Stunde << ':' << c.start.Minute << " + " << c.minutes;
    }
}

} // namespace
