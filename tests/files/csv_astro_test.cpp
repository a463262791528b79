/*
 * Checks the CSV export of the yearly astro table against the astro data of the same project.
 * UseDevice builds the device info, starts a new project, sets a location and the table year, and
 * then computes that year. Lines runs the export into a fresh context and splits it into rows.
 * Expected cells are built from the same YearData values and day texts that the export reads, so
 * the tests check the layout and which cells are filled rather than the computed times. The locale
 * set in SetUp makes ';' the separator in every expected row.
 */
#include "astro/astro.h"
#include "astro/astro_table.h"
#include "csv/csv_blocks.h"
#include "csv/csv_context.h"
#include "devices/device_info.h"
#include "io/locale_facts.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "test_environment.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class CsvAstroTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        SetLocaleFacts(LocaleFacts{u',', u'.', u';', QStringLiteral("HH:mm:ss")});
    }
    static void UseDevice(int type, int year)
    {
        BuildDeviceInfo(type, DeviceInfo);
        // NewProject comes after BuildDeviceInfo so the project defaults fit the chosen device.
        // ComputeAstroYear runs last so that YearData matches the location and year set just
        // before it.
        NewProject();
        Data.Ort = TOrt{-1, -1, 4, 51, 13, 255, 255};
        AstroTabWahl = TAstroTabWahl{year, 1};
        ComputeAstroYear(year);
    }
    static QStringList Lines()
    {
        // A fresh context for each call keeps rows from an earlier export out of the result.
        CsvExportContext c(u';');
        ExportCsvAstroTable(c);
        QStringList lines = c.Text().split(QStringLiteral("\r\n"));
        // Every row ends with CR LF, so the split leaves one empty string after the last row. That
        // string is removed here, and the check makes sure it really was empty.
        EXPECT_EQ(lines.takeLast(), QString()) << "every row ends with CR LF";
        return lines;
    }
    static QString Day(int d, int m, int y)
    {
        // Builds the rise and set texts of one day, joined as they stand side by side in that
        // month's two columns of the day table.
        const TAstroZeilenTexte t = AstroTabellenTag(1, y, m, d);
        return t.Aufgang + u';' + t.Untergang;
    }
};

TEST_F(CsvAstroTest, LocationExtremesAndTheDayTable)
{
    UseDevice(70, 2027);
    const QStringList lines = Lines();
    // 18 head rows, one row of month names and 31 day rows.
    ASSERT_EQ(lines.size(), 18 + 1 + 31);
    // The extremes are formatted by the same text function the export uses, so this row check does
    // not depend on the computed times.
    const auto z = [](const TZeit& t) { return ZeitTextLeer(t, true); };
    const QStringList head = {
        "Astrotable;",
        "Location;",
        "Latitude;51\u00b0 North;",
        "Longitude;4\u00b0 East;",
        "Country;;",
        "City;;",
        "Timezone;UTC +1h;",
        "Summer/Winter Rule;Europe;",
        "",
        ";Sunrise;Sunset;",
        "Earliest;" + z(YearData.Ort.FruehAufgang) + ";" + z(YearData.Ort.FruehUntergang) + ";",
        "Latest;" + z(YearData.Ort.SpaetAufgang) + ";" + z(YearData.Ort.SpaetUntergang) + ";",
        "",
        "Channel  1;Off Time;On Time;",
        "Earliest;" + z(YearData.K[1].FruehAufgang) + ";" + z(YearData.K[1].FruehUntergang) + ";",
        "Latest;" + z(YearData.K[1].SpaetAufgang) + ";" + z(YearData.K[1].SpaetUntergang) + ";",
        "Offset;0 min;0 min;",
        "",
    };
    for (qsizetype i = 0; i < head.size(); ++i)
        EXPECT_EQ(lines[i], head[i]) << "row " << i + 1;
    // The month row has an empty first cell, then each month name followed by one empty cell. That
    // gives 1 + 12 × 2 = 25 separators.
    const QString months = lines[head.size()];
    EXPECT_TRUE(months.startsWith(";January;;February;;")) << months.toStdString();
    EXPECT_EQ(months.count(u';'), 25);
    const QString day1 = lines[head.size() + 1];
    EXPECT_EQ(day1.count(u';'), 25);
    // Day 1 starts with its number, then the January pair, then the February pair.
    EXPECT_TRUE(day1.startsWith("1;" + Day(1, 1, 2027) + ";" + Day(1, 2, 2027) + ";"));
    // Guards the check above: if the day text were empty, the startsWith could pass on a row of
    // empty cells.
    EXPECT_FALSE(Day(1, 1, 2027).startsWith(u';'));
    // 29 February in a common year, 31 April and June: empty cells.
    const QStringList day29 = lines[head.size() + 29].split(u';');
    // After the split, index 0 is the day number and month m takes indices 2m − 1 and 2m, so
    // February is 3 and 4. 2027 has no 29 February.
    EXPECT_EQ(day29[3], QString());
    EXPECT_EQ(day29[4], QString());
    const QStringList day31 = lines[head.size() + 31].split(u';');
    // April is index 7 and June is index 11. Both months have 30 days.
    EXPECT_EQ(day31[7], QString()) << "April";
    EXPECT_EQ(day31[11], QString()) << "June";
    // July, at index 13, has 31 days, so its cell is filled.
    EXPECT_NE(day31[13], QString()) << "July";
}

TEST_F(CsvAstroTest, ChannelModesAndTheOwnTable)
{
    // Inactive: the export ends with the channel's row.
    UseDevice(70, 2027);
    Data.K[1].Mo = 2;
    QStringList lines = Lines();
    // With Mo at 2 on this device, the export stops at the channel row, which carries only the
    // inactive text.
    EXPECT_EQ(lines.last(), "Channel  1;Astro Inactive;");

    // A pulse in the morning only: no sunset anywhere below.
    UseDevice(71, 2028);
    Data.K[1].Mo = 3;
    Data.K[1].IM = 1;
    // Recomputed because UseDevice computed the year before Mo and IM were changed. Without this,
    // YearData would still hold the earlier settings.
    ComputeAstroYear(2028);
    lines = Lines();
    // The channel row is found by pattern rather than by a fixed index, so the rows above it do
    // not matter.
    const qsizetype channel = lines.indexOf(QRegularExpression(QStringLiteral("^Channel  1;.*")));
    ASSERT_GT(channel, 0);
    // The sunset cells are empty on the heading row, the earliest row and the offset row (channel
    // + 3).
    EXPECT_TRUE(lines[channel].endsWith(";;")) << lines[channel].toStdString();
    EXPECT_TRUE(lines[channel + 1].endsWith(";;"));
    EXPECT_TRUE(lines[channel + 3].endsWith("min;;"));
    EXPECT_EQ(lines[channel + 4], "Astrotime;Sunset;");
    // Day d of the table sits at channel + 6 + d. The rows in between are the astrotime row, a
    // blank row and the month row.
    const QStringList day29 = lines[channel + 6 + 29].split(u';');
    // 2028 is a leap year, so its 29 February has a sunrise.
    EXPECT_NE(day29[3], QString()) << "29 February of a leap year";
    EXPECT_EQ(day29[4], QString()) << "no sunset";

    // The own table replaces the location rows.
    UseDevice(7, 2027);
    Data.K[1].Kf = 1;
    // UpdateChannelKinds must follow the change to Kf, or the export would still see the old
    // channel kinds.
    UpdateChannelKinds();
    Data.AstroTab.En = 1;
    lines = Lines();
    // Row 1, right after "Astrotable;", is now the own table row instead of "Location;".
    EXPECT_EQ(lines[1], "Own Astro Table;Active;");
    EXPECT_TRUE(lines[2].startsWith("Summer/Winter Rule;"));
}

} // namespace
