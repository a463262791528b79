/*
 * Draws the yearly astro table report as a step machine. Each call handles one small piece chosen
 * by frame.S.Section and frame.S.Step, then sets the next step, jumps to another section or
 * finishes the report. Section 1 prints the location block (or the own astro table's switch), the
 * location's earliest and latest times, and the chosen channel's times and offsets. SectionDays
 * prints two half-year tables of 31 day rows: January to June, then July to December after a page
 * break. The channel and year come from AstroTabWahl.
 */
#include "report/astro_report.h"

#include "astro/astro.h"
#include "astro/astro_table.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "report/captions.h"
#include "report/page_renderer.h"
#include "texts/texts.h"

namespace {

constexpr int SectionDays = 20;
constexpr int SunsetColumn = 850;
// The table has a day column 70 units wide and six month columns of 200 each, so it ends at 70 +
// 6*200 = 1270.
constexpr int DayColumn = 70;
constexpr int MonthWidth = 200;
constexpr int TableRight = 1270;
constexpr int Days = 31;

// Draws a label with its value on one line, moves down by advanceBy and selects the next step; the
// caller returns right after.
void Pair(TReportFrame& f, const TCaptionKey& key, const QString& value, int advanceBy, int next)
{
    f.Small(LabelCaption(key));
    f.Plain(value, ValueColumn);
    f.Y += advanceBy;
    f.S.Step = next;
}

// Earliest or latest times: the location's or the channel's, each side
// left out when the channel does not switch there.
void Extremes(TReportFrame& f, const TCaptionKey& key, const TZeit& rise, const TZeit& set, bool riseShown,
    bool setShown, int next)
{
    f.Small(LabelCaption(key));
    if (riseShown)
        f.Plain(ZeitTextLeer(rise, true), ValueColumn);
    if (setShown)
        f.Plain(ZeitTextLeer(set, true), SunsetColumn);
    f.Y += advance::SmallLineAndGap;
    f.S.Step = next;
}

void DrawAstroGrid(TReportFrame& f)
{
    // Vertical lines at 0 and at 70, 270, ... 1270: the left edge of the table, then the right
    // edge of every column.
    f.VLine(0);
    for (int x = DayColumn; x <= TableRight; x += MonthWidth)
        f.VLine(x);
}

void DrawAstroRule(TReportFrame& f)
{
    // The rule ends one past TableRight because a line excludes its end point; this way it reaches
    // the last vertical line.
    f.HRule(0, TableRight + 1);
}

int MonthX(int m, int offset)
{
    // 200*(m-1) plus offset; month 2 with offset 160 gives 360.
    return MonthWidth * (m - 1) + offset;
}

void SectionLocation(TReportFrame& f)
{
    const int c = AstroTabWahl.Kanal;
    const TOrt& ort = Data.Ort;
    const bool eveningOnly = AstroPulseEveningOnly(c);
    const bool morningOnly = AstroPulseMorningOnly(c);
    switch (f.S.Step) {
    case 1:
        f.TextAt(LabelCaption(caption::AstroTabForm), 0, KindTitle);
        f.Y += advance::Line;
        // With an enabled own astro table, coordinates, country, city and time zone are skipped
        // and step 17 shows only the table's switch. Both paths join at step 18.
        f.S.Step = (DeviceInfo.FlagsB & FlagB::OwnAstroTable) && Data.AstroTab.En != 0 ? 17 : 10;
        return;
    case 10:
        f.Heading(LabelCaption(caption::AstroTabLocation));
        f.Y += advance::LineAndGap;
        f.S.Step = 11;
        return;
    case 11: Pair(f, caption::AstroTabLati, BreiteText(ort.Br), advance::SmallLineAndGap, 12); return;
    case 12: Pair(f, caption::AstroTabLongi, LaengeText(ort.La), advance::SmallLineAndGap, 13); return;
    case 13: Pair(f, caption::AstroTabCountry, LandName(ort.LandIdx), advance::SmallLineAndGap, 14); return;
    case 14: Pair(f, caption::AstroTabCity, StadtName(ort.LandIdx, ort.StadtIdx), advance::LineAndGap, 15); return;
    case 15: Pair(f, caption::AstroTabTimeZone, UTCText(ort.Zz), advance::LineAndGap, 18); return;
    case 17: Pair(f, caption::AstroAstroTable, AktivText(Data.AstroTab.En != 0), advance::LineAndGap, 18); return;
    case 18: Pair(f, caption::AstroTabSuWiRule, SoWiListeText(Data.Setting.SoWi.SRe), advance::LineAndGap, 20); return;
    case 20:
        f.Y += advance::Line;
        f.Heading(LabelCaption(caption::AstroTabSunrise), ValueColumn);
        f.Heading(LabelCaption(caption::AstroTabSunset), SunsetColumn);
        f.Y += advance::LineAndGap;
        f.S.Step = 21;
        return;
    case 21:
        Extremes(f, caption::AstroTabEarlySunrise, YearData.Ort.FruehAufgang, YearData.Ort.FruehUntergang, true,
            true, 22);
        return;
    case 22:
        Extremes(f, caption::AstroTabLatestSunrise, YearData.Ort.SpaetAufgang, YearData.Ort.SpaetUntergang, true,
            true, 30);
        return;
    case 30:
        f.Y += advance::Line;
        f.Heading(KanalName(c));
        // Astro mode 2 shows a single heading and ends the report there, with no extremes, offsets
        // or day table.
        if (AstroModus(c) == 2) {
            f.Heading(AstroSchaltzeitText(c, false, false), ValueColumn);
            f.FinishReport();
            return;
        }
        // A channel that switches only in the evening gets no sunrise column; one that switches
        // only in the morning gets no sunset column.
        if (!eveningOnly)
            f.Heading(AstroSchaltzeitText(c, true, false), ValueColumn);
        if (!morningOnly)
            f.Heading(AstroSchaltzeitText(c, false, true), SunsetColumn);
        f.Y += advance::LineAndGap;
        f.S.Step = 31;
        return;
    case 31:
        Extremes(f, caption::AstroTabEarlySunset, YearData.K[c].FruehAufgang, YearData.K[c].FruehUntergang,
            !eveningOnly, !morningOnly, 32);
        return;
    case 32:
        Extremes(f, caption::AstroTabLatestSunset, YearData.K[c].SpaetAufgang, YearData.K[c].SpaetUntergang,
            !eveningOnly, !morningOnly, 33);
        return;
    case 33:
        // The one offset label carries the morning (OM) and evening (OA) offsets, each in its own
        // column.
        f.Small(LabelCaption(caption::AstroTabOffsetMorning));
        if (!eveningOnly)
            f.Plain(MinutenText(Data.K[c].OM), ValueColumn);
        if (!morningOnly)
            f.Plain(MinutenText(Data.K[c].OA), SunsetColumn);
        f.Y += advance::SmallLineAndGap;
        f.S.Step = 34;
        return;
    case 34:
        if (DeviceInfo.FlagsA & FlagA::TwilightSunFormula) {
            f.Small(LabelCaption(caption::AstroTabAstrotime));
            f.Plain(DaemmerungText(Data.K[c].AZ), ValueColumn);
            f.Y += advance::SmallLineAndGap;
        }
        // The day table follows whether or not the twilight line was drawn.
        f.GotoSection(SectionDays);
        return;
    default: f.FinishReport(); return;
    }
}

void MonthHeader(TReportFrame& f, int firstMonth)
{
    f.Y += advance::Line;
    // A 40-unit grey band sits behind the month names. The brush is set back to white afterwards,
    // so later cells get a white background.
    f.FillBox(0, f.Y, TableRight, f.Y + 40, HeaderGrey);
    DrawAstroRule(f);
    DrawAstroGrid(f);
    f.Y += advance::SmallGap;
    for (int m = 1; m <= 6; ++m)
        f.Cell(MonatName(firstMonth + m - 1), MonthX(m, 80));
    DrawAstroGrid(f);
    f.Y += advance::TableRow;
    f.Brush(ReportWhite);
    DrawAstroRule(f);
}

void DayRow(TReportFrame& f, int firstMonth)
{
    const int c = AstroTabWahl.Kanal;
    const int y = AstroTabWahl.Jahr;
    DrawAstroGrid(f);
    f.Y += advance::SmallGap;
    // The day number is right-justified to four characters in the day column.
    f.Cell(QString::number(f.S.Row).rightJustified(4), 10);
    for (int m = 1; m <= 6; ++m) {
        // Each month cell shows the rise time right-aligned up to offset 160, a marker at 170 and
        // the set time from 185.
        const TAstroZeilenTexte t = AstroTabellenTag(c, y, firstMonth + m - 1, f.S.Row);
        f.CellRight(t.Aufgang, MonthX(m, 160));
        f.Cell(t.Marker, MonthX(m, 170));
        f.Cell(t.Untergang, MonthX(m, 185));
    }
    DrawAstroGrid(f);
    f.Y += advance::TableRow;
    DrawAstroRule(f);
    ++f.S.Row;
}

void SectionTable(TReportFrame& f)
{
    switch (f.S.Step) {
    case 0:
        MonthHeader(f, 1);
        f.S.Step = 2;
        f.S.Row = 1;
        return;
    case 2:
        // Every half has 31 rows whatever the months' lengths. After row 31 the first half breaks
        // the page, and the second half ends the report.
        if (f.S.Row > Days) {
            f.S.Step = 3;
            f.BreakPage();
            return;
        }
        DayRow(f, 1);
        return;
    case 3:
        MonthHeader(f, 7);
        f.S.Step = 4;
        f.S.Row = 1;
        return;
    case 4:
        if (f.S.Row > Days) {
            f.FinishReport();
            return;
        }
        DayRow(f, 7);
        return;
    default: f.FinishReport(); return;
    }
}

} // namespace

void AstroReportStep(TReportFrame& frame)
{
    switch (frame.S.Section) {
    case 1: SectionLocation(frame); return;
    case SectionDays: SectionTable(frame); return;
    // An unknown section ends the report, so the step loop cannot run forever on it.
    default: frame.FinishReport(); return;
    }
}
