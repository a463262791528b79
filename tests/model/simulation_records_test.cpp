/*
 * Tests SimZeitraumPruefen, which checks the period in SimData, zeroes both times and, on success,
 * stores derived values. Also checks that NewProject clears the evaluation settings in SimuWerte.
 */
#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/simulation_records.h"
#include "test_environment.h"

#include <gtest/gtest.h>

namespace {

// One period, the status the check should return and, on success, the expected Dauer in seconds.
struct PeriodCase {
    TDatumZeit start;
    TDatumZeit ende;
    int32_t status;
    int64_t dauer; // checked when status is 0
};

class SimulationRecordsTest : public PlexaTest {};

TEST_F(SimulationRecordsTest, PeriodCheck)
{
    // Status 3 when a date falls before 2008 or after 2099, 2 when the end is not after the start,
    // 1 when the span exceeds 1157 days, and 0 otherwise. On 0, Dauer is days × 86400, e.g. 1157 ×
    // 86400 = 99,964,800.
    const PeriodCase cases[] = {
        {{{2099, 12, 31}, {}}, {{2100, 1, 1}, {}}, 3, 0},
        {{{2007, 12, 31}, {}}, {{2008, 1, 2}, {}}, 3, 0},
        {{{2008, 1, 1}, {}}, {{2008, 1, 2}, {}}, 0, 86400},
        {{{2020, 5, 5}, {}}, {{2020, 5, 5}, {}}, 2, 0},
        {{{2020, 5, 6}, {}}, {{2020, 5, 5}, {}}, 2, 0},
        {{{2020, 1, 1}, {}}, {{2023, 3, 3}, {}}, 0, 99'964'800}, // 1,157 days
        {{{2020, 1, 1}, {}}, {{2023, 3, 4}, {}}, 1, 0}, // 1,158 days
        {{{2020, 5, 5}, {23, 59, 59}}, {{2020, 5, 6}, {0, 0, 1}}, 0, 86400}, // times ignored
        {{{2097, 1, 1}, {}}, {{2099, 12, 31}, {}}, 0, 1094 * 86400LL},
    };
    for (const PeriodCase& c : cases) {
        SimData.Start = c.start;
        SimData.Ende = c.ende;
        // -1 is never a computed duration, so it shows whether the check wrote Dauer.
        SimData.Dauer = -1;
        EXPECT_EQ(SimZeitraumPruefen(), c.status) << c.start.Datum.Jahr << "-" << c.start.Datum.Monat;
        EXPECT_EQ(SimData.Start.Zeit, TZeit{});
        EXPECT_EQ(SimData.Ende.Zeit, TZeit{});
        if (c.status == 0)
            EXPECT_EQ(SimData.Dauer, c.dauer);
        else
            EXPECT_EQ(SimData.Dauer, -1); // derived fields keep their values
    }
}

TEST_F(SimulationRecordsTest, DerivedStartValuesAre64Bit)
{
    SimData.Start = {{2099, 12, 28}, {}}; // a Monday
    SimData.Ende = {{2099, 12, 30}, {}};
    ASSERT_EQ(SimZeitraumPruefen(), 0);
    EXPECT_EQ(SimData.StartWochenSekunde, 0);
    // 2000-01-01 to 2100-01-01 is 36525 days, four more than to 2099-12-28. 36521 × 86400 =
    // 3,155,414,400, which is above the 32-bit signed maximum.
    EXPECT_EQ(SimData.StartSekunden, 36521LL * 86400); // 2000-01-01 .. 2099-12-28
}

TEST_F(SimulationRecordsTest, NewProjectClearsTheEvaluationSettings)
{
    DeviceInfo.Kanaele = 8;
    SimuWerte.PH = 0.3;
    SimuWerte.PN = 0.2;
    SimuWerte.ZS = TZeit{6, 0, 0};
    SimuWerte.ZE = TZeit{22, 0, 0};
    SimuWerte.Kanal[8].Po = 60;
    NewProject();
    EXPECT_EQ(SimuWerte.PH, 0);
    EXPECT_EQ(SimuWerte.PN, 0);
    EXPECT_EQ(SimuWerte.ZS, TZeit{});
    EXPECT_EQ(SimuWerte.ZE, TZeit{});
    EXPECT_EQ(SimuWerte.Kanal[8].Po, 0);
    // DeviceInfo is global; restoring it keeps the eight channels from reaching later tests.
    DeviceInfo = TDeviceInfo{};
}

} // namespace
