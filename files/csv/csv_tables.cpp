// The switching-entry and date-entry tables of a program.

#include "csv/csv_blocks.h"
#include "csv/csv_context.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "io/clock.h"
#include "project/project_globals.h"
#include "rules/entry_spans.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

namespace {

// Devices whose special programs hold switching entries of their own, and
// that head the weekly table too.
constexpr uint32_t SwitchingsInSpecialPrograms = FlagA::YearlyAstroClass | FlagA::AstroMode2IsPulse | FlagA::Tariff;

enum SZKind : uint8_t { Point = 0, Pulse = 1, Cycle = 2, Period = 3 };
constexpr uint8_t EndlessMask = 0x01;

void WeekdayHeadings(CsvExportContext& c)
{
    for (int d = 1; d <= 7; ++d)
        c.Cell(WochentagKurz(d, true));
}

// Columns in the order of the first-weekday setting; column d shows the
// stored bit of the weekday it stands for.
void DayCells(CsvExportContext& c, uint8_t mask)
{
    for (int d = 1; d <= 7; ++d)
        c.Cell((mask & WochentagMaskeZurueck(WochentagBit(d))) != 0 ? QStringLiteral("x") : QString());
}

void SwitchingHeading(CsvExportContext& c, uint32_t kinds)
{
    const bool periods = (kinds & KindBits::Periods) != 0;
    c.Cell(SZTabSpalteKanalText(1, c.ch));
    c.Cell(SZTabSpalteKanalText(2, c.ch));
    c.Cell(SZTabSpalteKanalText(periods ? 4 : 3, c.ch));
    WeekdayHeadings(c);
    if ((kinds & KindBits::Pulses) != 0)
        c.Cell(SZTabSpalteText(5) + u' ' + SZTabSpalte2Text(5));
    if ((kinds & KindBits::Cycles) != 0)
        for (int j = 6; j <= 9; ++j)
            c.Cell(SZTabSpalteText(8) + u' ' + SZTabSpalte2Text(j));
    if (periods) {
        c.Cell(SZTabSpalteText(11));
        WeekdayHeadings(c);
    }
    c.EndRow();
}

// The days on which a period ends: its own day for a one-day period, else
// the period's days, one day later when it runs over midnight.
uint8_t SecondPointMask(const TSchaltzeit& e)
{
    if (AnzahlWochentage(e.We) > 1) {
        uint8_t mask = e.We;
        if (!ZeitAufsteigend(e.Ze, e.Fe))
            WochentagMaskeRotieren(mask, 1);
        return mask;
    }
    // One day, or none in a damaged entry: the stored mask.
    return e.Fd;
}

void SwitchingRow(CsvExportContext& c, const TSchaltzeit& e)
{
    c.Cell(SZArtText(e.Ty));
    if (e.Ty == Cycle)
        c.Empty();
    else
        c.Cell(SZStatusText(e.Zu));
    c.Cell(ZeitTextHMS(e.Ze));
    DayCells(c, e.We);
    switch (e.Ty) {
    case Point:
        for (int i = 0; i < 4; ++i)
            c.Empty();
        break;
    case Pulse:
        c.Cell(ZeitTextHMS(e.Im));
        for (int i = 0; i < 3; ++i)
            c.Empty();
        break;
    case Cycle:
        c.Empty();
        c.Cell(ZeitTextHMS(e.Pu));
        c.Cell(ZeitTextHMS(e.Pa));
        if (e.Ed == EndlessMask) {
            c.Empty();
            c.Cell(EndlosText());
        } else {
            c.Cell(ZeitTextHMS(e.En));
            c.Cell(WochentagName(ErsterWochentag(e.Ed)));
        }
        break;
    case Period:
        c.SecondPointMask = SecondPointMask(e);
        c.Cell(ZeitTextHMS(e.Fe));
        DayCells(c, c.SecondPointMask);
        break;
    default:
        break;
    }
    c.EndRow();
}

// A holiday name follows its date, after two blanks even when there is none.
QString DateWithHoliday(const QString& date, const QString& holiday)
{
    return date + QStringLiteral("  ") + holiday;
}

// Hours between the entry's begin and end in the current year.
QString DurationThisYear(const TDatumsBereich& e)
{
    TDatumZeit begin;
    TDatumZeit end;
    DBEntryRange(e, Heute().year(), 0, begin, end);
    return StundenDauerText(DauerStunden(begin, end));
}

void DateRow(CsvExportContext& c, const TDatumsBereich& e)
{
    c.Cell(DBArtText(e.Ty));
    switch (e.Ty) {
    case 100:
        c.UserCell(DateWithHoliday(DatumKurzText(e.Sd2016), FeiertagNameJaehrlich(e.Sd2016)));
        c.Cell(ZeitText(e.St));
        c.UserCell(DateWithHoliday(DatumKurzText(e.Ed2016), FeiertagNameJaehrlich(e.Ed2016)));
        c.Cell(ZeitText(e.Et));
        c.Cell(DurationThisYear(e));
        break;
    case 0:
    case 2:
        c.UserCell(DateWithHoliday(DatumText(e.Sd), FeiertagNameAmDatum(e.Sd)));
        c.Cell(ZeitText(e.St));
        c.UserCell(DateWithHoliday(DatumText(e.Ed), FeiertagNameAmDatum(e.Ed)));
        c.Cell(ZeitText(e.Et));
        c.Cell(e.Ty == 2 ? WiederholungText(e.Dw) : DurationThisYear(e));
        break;
    case 3:
        // Five cells: the start time stands in the fourth column.
        c.Cell(WochentagRegelText(e.Wt, e.Ww, e.Wm));
        c.Empty();
        c.Cell(ZeitText(e.St));
        c.Cell(QString::number(e.Dd) + u'h');
        break;
    case 4:
        c.UserCell(ChinaNeujahrTagText(e.Sc, true));
        c.Cell(ZeitText(e.St));
        c.UserCell(ChinaNeujahrTagText(e.Ec, true));
        c.Cell(ZeitText(e.Et));
        c.Cell(DurationThisYear(e));
        break;
    case 1:
        c.UserCell(OsterTagText(e.So, true));
        c.Cell(ZeitText(e.St));
        c.UserCell(OsterTagText(e.Eo, true));
        c.Cell(ZeitText(e.Et));
        c.Cell(DurationThisYear(e));
        break;
    default:
        break;
    }
    c.EndRow();
}

} // namespace

void ExportCsvSwitchings(CsvExportContext& c)
{
    const bool headed = (DeviceInfo.FlagsA & SwitchingsInSpecialPrograms) != 0;
    if (c.p > 0 && !headed)
        return;
    const TP& prog = Data.K[c.ch].P[c.p];
    if (headed) {
        c.BlankRow();
        c.Row({tr_("Switchings")});
    }
    if (prog.SZ.empty()) {
        c.LastCell(tr_("Empty"));
        return;
    }
    SwitchingHeading(c, DeviceInfo.KanalArt[c.ch]);
    for (const TSchaltzeit& e : prog.SZ)
        SwitchingRow(c, e);
}

void ExportCsvDateRanges(CsvExportContext& c)
{
    if (c.p == 0)
        return;
    const TP& prog = Data.K[c.ch].P[c.p];
    c.BlankRow();
    c.Row({tr_("Date Range")});
    if (prog.DB.empty()) {
        c.Row({tr_("Empty")});
        return;
    }
    c.Row({DBTabSpalteText(1), DBTabSpalteText(2), QString(), DBTabSpalteText(4), QString(), DBTabSpalteText(6)});
    for (const TDatumsBereich& e : prog.DB)
        DateRow(c, e);
}
