// The astro table export: what the astro table dialog shows for its channel
// and year, from the year's astro data.

#include "csv/csv_blocks.h"
#include "csv/csv_context.h"

#include "astro/astro.h"
#include "astro/astro_table.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "report/captions.h"
#include "texts/texts.h"

namespace {

// Every month gets 31 day rows, so months with fewer days still get rows for the days they lack.
constexpr int Days = 31;
constexpr int Months = 12;

// One row of label, rise time and set time; a column that is not shown still gets its empty cell
// so the columns after it stay aligned.
void Extremes(CsvExportContext& c, const TCaptionKey& key, const TZeit& rise, const TZeit& set, bool riseShown,
    bool setShown)
{
    c.Row({LabelCaption(key), riseShown ? ZeitTextLeer(rise, true) : QString(),
        setShown ? ZeitTextLeer(set, true) : QString()});
}

} // namespace

void ExportCsvAstroTable(CsvExportContext& c)
{
    const int k = AstroTabWahl.Kanal;
    const int year = AstroTabWahl.Jahr;
    const TOrt& ort = Data.Ort;
    c.Row({LabelCaption(caption::AstroTabForm)});
    // The own astro table replaces the location rows only when the device supports one and it is
    // switched on; otherwise latitude, longitude, country, city and time zone are written.
    if ((DeviceInfo.FlagsB & FlagB::OwnAstroTable) && Data.AstroTab.En != 0) {
        c.Row({LabelCaption(caption::AstroAstroTable), AktivText(Data.AstroTab.En != 0)});
    } else {
        c.Row({LabelCaption(caption::AstroTabLocation)});
        c.Row({LabelCaption(caption::AstroTabLati), BreiteText(ort.Br)});
        c.Row({LabelCaption(caption::AstroTabLongi), LaengeText(ort.La)});
        // Country and city go through UserCell, so a name beginning with "=" or a similar
        // character cannot become a spreadsheet formula.
        c.Cell(LabelCaption(caption::AstroTabCountry));
        c.UserCell(LandName(ort.LandIdx));
        c.EndRow();
        c.Cell(LabelCaption(caption::AstroTabCity));
        c.UserCell(StadtName(ort.LandIdx, ort.StadtIdx));
        c.EndRow();
        c.Row({LabelCaption(caption::AstroTabTimeZone), UTCText(ort.Zz)});
    }
    c.Row({LabelCaption(caption::AstroTabSuWiRule), SoWiListeText(Data.Setting.SoWi.SRe)});
    c.BlankRow();
    c.Row({QString(), LabelCaption(caption::AstroTabSunrise), LabelCaption(caption::AstroTabSunset)});
    Extremes(c, caption::AstroTabEarlySunrise, YearData.Ort.FruehAufgang, YearData.Ort.FruehUntergang, true, true);
    Extremes(c, caption::AstroTabLatestSunrise, YearData.Ort.SpaetAufgang, YearData.Ort.SpaetUntergang, true, true);
    c.BlankRow();

    c.Cell(KanalName(k));
    // In astro mode 2 the channel row holds a single switching text and the block ends here, with
    // no extremes, offsets, twilight row or day grid.
    if (AstroModus(k) == 2) {
        c.Cell(AstroSchaltzeitText(k, false, false));
        c.EndRow();
        return;
    }
    // Evening-only pulses hide the rise column and morning-only pulses hide the set column; the
    // hidden column's cells stay empty in every row below.
    const bool riseShown = !AstroPulseEveningOnly(k);
    const bool setShown = !AstroPulseMorningOnly(k);
    c.Cell(riseShown ? AstroSchaltzeitText(k, true, false) : QString());
    c.Cell(setShown ? AstroSchaltzeitText(k, false, true) : QString());
    c.EndRow();
    const TAstroJahr& jahr = YearData.K[k];
    Extremes(c, caption::AstroTabEarlySunset, jahr.FruehAufgang, jahr.FruehUntergang, riseShown, setShown);
    Extremes(c, caption::AstroTabLatestSunset, jahr.SpaetAufgang, jahr.SpaetUntergang, riseShown, setShown);
    c.Row({LabelCaption(caption::AstroTabOffsetMorning), riseShown ? MinutenText(Data.K[k].OM) : QString(),
        setShown ? MinutenText(Data.K[k].OA) : QString()});
    if (DeviceInfo.FlagsA & FlagA::TwilightSunFormula)
        c.Row({LabelCaption(caption::AstroTabAstrotime), DaemmerungText(Data.K[k].AZ)});
    c.BlankRow();

    // The header starts with an empty cell above the day numbers; each month name is followed by
    // an empty cell because each month spans a rise column and a set column.
    c.Empty();
    for (int m = 1; m <= Months; ++m) {
        c.Cell(MonatName(m));
        c.Empty();
    }
    c.EndRow();
    // Each day row has the day number and then rise and set for months 1 to 12, which is 25 cells.
    for (int d = 1; d <= Days; ++d) {
        c.Cell(QString::number(d));
        for (int m = 1; m <= Months; ++m) {
            const TAstroZeilenTexte t = AstroTabellenTag(k, year, m, d);
            c.Cell(t.Aufgang);
            c.Cell(t.Untergang);
        }
        c.EndRow();
    }
}
