/*
 * Tests filling the astro table. FuellPeriodenVerketten chains fill parts over days 1 to 366, and
 * AstroTabFuellen applies each part's morning and evening offsets with limits, or copies a fixed
 * table. FuellBasisBerechnen computes the day times and detects polar days. SetUp resets the parts
 * and loads the default table, so each test starts with one part covering the year.
 */
#include "astro/astro_fill.h"
#include "astro/astro_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "test_environment.h"

#include <gtest/gtest.h>

namespace {

class AstroFillTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        FuellPeriodenZuruecksetzen();
        DefaultAstroTable();
    }
};

TEST_F(AstroFillTest, PartsChainFromDayToDayAndMarkAnOverlap)
{
    // A part ending at 366 ends the chain, so part 2 stays inactive.
    EXPECT_TRUE(FuellPeriodenVerketten());
    EXPECT_EQ(FuellPerioden[2].Aktiv, 0) << "one part covers the year";

    FuellPerioden[1].Ende = 91; // 31 March
    EXPECT_TRUE(FuellPeriodenVerketten());
    // Each part starts the day after the previous one ends: part 1 ends at 91, so part 2 runs from
    // 92 to 366.
    EXPECT_EQ(FuellPerioden[2].Start, 92);
    EXPECT_EQ(FuellPerioden[2].Ende, 366);
    EXPECT_EQ(FuellPerioden[2].Aktiv, 1);
    EXPECT_EQ(FuellPerioden[3].Aktiv, 0);

    FuellPerioden[2].Ende = 200;
    FuellPeriodenVerketten();
    EXPECT_EQ(FuellPerioden[3].Start, 201);
    EXPECT_EQ(FuellPerioden[3].Aktiv, 1);

    // Part 2 ending before part 1: marked, nothing may be applied.
    FuellPerioden[2].Ende = 60;
    // A part ending before its start returns false and gets Fehler 1; the next part still starts
    // at 61.
    EXPECT_FALSE(FuellPeriodenVerketten());
    EXPECT_EQ(FuellPerioden[2].Fehler, 1);
    EXPECT_EQ(FuellPerioden[3].Start, 61);
    FuellPerioden[2].Ende = 366;
    EXPECT_TRUE(FuellPeriodenVerketten());
    EXPECT_EQ(FuellPerioden[3].Aktiv, 0);
}

TEST_F(AstroFillTest, OffsetsApplyPerPartAndKeepSunriseBeforeNoon)
{
    TFuellBasis basis;
    for (int d = 1; d <= 366; ++d)
        basis.Tag[d] = TAstroTag{TZeit{5, 50, 0}, 0, TZeit{23, 30, 0}, 0};
    basis.Tag[100] = TAstroTag{TZeit{11, 30, 0}, 0, TZeit{12, 10, 0}, 0};
    // Part 1 covers days 1 to 91, moving sunrise 120 minutes earlier and sunset 60 minutes later.
    // Day 1 thus rises at 5:50 − 2:00 = 3:50, and its sunset of 23:30 + 1:00 is limited to 23:59.
    FuellPerioden[1] = TFuellPeriode{1, 91, -120, 60, 1, 0};
    FuellPerioden[2].OffsetMorgen = 45;
    FuellPerioden[2].OffsetAbend = -30;
    ASSERT_TRUE(FuellPeriodenVerketten());
    Data.AstroTab.Na = "OWN";
    Data.AstroTab.Zz = 20;
    AstroTabFuellen(TFuellModus::Offset, basis);
    EXPECT_EQ(Data.AstroTab.T[1].A, (TZeit{3, 50, 0}));
    EXPECT_EQ(Data.AstroTab.T[91].U, (TZeit{23, 59, 0})) << "limited to the last minute";
    EXPECT_EQ(Data.AstroTab.T[92].A, (TZeit{6, 35, 0}));
    EXPECT_EQ(Data.AstroTab.T[366].U, (TZeit{23, 0, 0}));
    // Day 100 in part 2: 11:30 + 45 minutes would be 12:15, which is limited to 11:59. Sunset
    // 12:10 − 30 minutes would be 11:40, which is raised to 12:00.
    EXPECT_EQ(Data.AstroTab.T[100].A, (TZeit{11, 59, 0})) << "sunrise stays before noon";
    EXPECT_EQ(Data.AstroTab.T[100].U, (TZeit{12, 0, 0})) << "sunset stays after it";
    // Offset mode keeps the table's name and its Zz.
    EXPECT_EQ(Data.AstroTab.Na, "OWN");
    EXPECT_EQ(Data.AstroTab.Zz, 20);
}

TEST_F(AstroFillTest, FixedTablesFillEveryDayOfTheLeapYear)
{
    struct Case {
        TFuellModus modus;
        const char* name;
        const FixedAstroTable* table;
        TZeit rise1, set60, rise172, set366;
    };
    const Case cases[] = {
        {TFuellModus::Met, "MET", &AstroTableMET, {8, 25, 0}, {18, 33, 0}, {3, 59, 0}, {17, 2, 0}},
        {TFuellModus::Nbn, "NBN", &AstroTableNBN, {8, 46, 0}, {18, 22, 0}, {4, 8, 0}, {16, 47, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row is preset to 24:00 first, so a day the fill missed would fail the row-by-row
        // check.
        for (auto& row : Data.AstroTab.T)
            row.A = row.U = TZeit{24, 0, 0};
        Data.AstroTab.Zz = 20;
        AstroTabFuellen(c.modus, TFuellBasis{});
        EXPECT_EQ(Data.AstroTab.Na, c.name);
        // Both fixed tables set Zz to 13, replacing the 20 set before.
        EXPECT_EQ(Data.AstroTab.Zz, 13);
        EXPECT_EQ(Data.AstroTab.T[1].A, c.rise1);
        EXPECT_EQ(Data.AstroTab.T[60].U, c.set60);
        EXPECT_EQ(Data.AstroTab.T[172].A, c.rise172);
        EXPECT_EQ(Data.AstroTab.T[366].U, c.set366);
        for (int d = 1; d <= 366; ++d) {
            const FixedAstroRow& r = (*c.table)[d];
            ASSERT_EQ(Data.AstroTab.T[d].A, (TZeit{r.RiseHour, r.RiseMinute, 0})) << d;
            ASSERT_EQ(Data.AstroTab.T[d].U, (TZeit{r.SetHour, r.SetMinute, 0})) << d;
        }
    }
}

TEST_F(AstroFillTest, BasisKnowsPolarDays)
{
    // Br 78 gives polar days. Br 51 does not, and there day 172 rises before 5:00.
    Data.Ort = TOrt{-1, -1, 16, 78, 13, 255, 255};
    EXPECT_TRUE(FuellBasisBerechnen().Polar);
    Data.Ort = TOrt{-1, -1, 4, 51, 13, 255, 255};
    const TFuellBasis brussels = FuellBasisBerechnen();
    EXPECT_FALSE(brussels.Polar);
    EXPECT_LT(brussels.Tag[172].Aufgang.Stunde, 5);
}

} // namespace
