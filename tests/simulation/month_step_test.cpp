/*
 * Checks that DatumPlusMonate moves by whole months, wraps the year and cuts the day to the target
 * month's length, including leap years.
 */
#include "engine/month_step.h"
#include "sim_fixture.h"

namespace {

TEST(MonthStepTest, DayIsClampedToTheTargetMonth)
{
    struct Fall {
        TDatum von;
        int monate;
        TDatum bis;
    };
    const Fall faelle[] = {
        {D(2024, 1, 31), 1, D(2024, 2, 29)},
        {D(2025, 1, 31), 1, D(2025, 2, 28)},
        {D(2024, 3, 31), -1, D(2024, 2, 29)},
        {D(2024, 12, 15), 1, D(2025, 1, 15)},
        {D(2024, 1, 15), -1, D(2023, 12, 15)},
        {D(2024, 5, 31), 12, D(2025, 5, 31)},
        {D(2024, 2, 29), -12, D(2023, 2, 28)},
    };
    // The trace names the start date of a failing case.
    for (const Fall& f : faelle)
        EXPECT_EQ(DatumPlusMonate(f.von, f.monate), f.bis) << f.von.Jahr << "-" << f.von.Monat << "-" << f.von.Tag;
}

} // namespace
