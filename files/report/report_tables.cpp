// Project report: the switching-entry (7) and date-entry (8) tables.
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "io/clock.h"
#include "project/project_globals.h"
#include "report/page_renderer.h"
#include "report/project_report.h"
#include "rules/entry_spans.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace {

// Any of these bits prints small titles above both tables and lets programs other than 0 print
// their switching table.
constexpr uint32_t TableTitles = FlagB::SpecialUpToNMinus2 | FlagB::SpecialUpToN | FlagB::Program1Entries;

// Column starts of the switching-entry table.
constexpr int SwitchColumn[12] = {0, 70, 240, 460, 590, 1065, 1185, 1355, 1485, 1585, 1065, 1195};
// Weekday letters start at 600 for the begin days and at 1205 for the end days of a period, 65
// apart, so seven letters from 600 reach 990.
constexpr int WeekdayX = 600;
constexpr int SecondWeekdayX = 1205;
constexpr int WeekdayStep = 65;

// Column starts and ends of the date-entry table.
constexpr int DateStart[7] = {0, 70, 460, 945, 1065, 1550, 1670};
constexpr int DateEnd[7] = {70, 460, 945, 1065, 1550, 1670, 1835};
constexpr int DateRight = 1835;

QString RowNumber(int n)
{
    // Pads the number to four characters, for example "   7".
    return QString::number(n).rightJustified(4, u' ');
}

uint32_t Kinds(const TReportFrame& f)
{
    return DeviceInfo.KanalArt[f.S.Channel];
}

const TP& Program(const TReportFrame& f)
{
    return Data.K[f.S.Channel].P[f.S.Program];
}

// The table's right edge follows the kinds of the channel. It is worked out
// wherever it is needed, so a table that goes on over a page keeps its width.
int SwitchRight(uint32_t k)
{
    if (k & KindBits::Periods) {
        return 1670;
    }
    if (k & KindBits::Cycles) {
        return 1835;
    }
    if (k & KindBits::Pulses) {
        return 1185;
    }
    return 1065;
}

void SwitchCell(TReportFrame& f, const QString& text, int column)
{
    f.Cell(text, SwitchColumn[column] + 10);
}

void SwitchGrid(TReportFrame& f, uint32_t k)
{
    // Lines at 0, 70 and 1065 are always drawn; each kind adds its own.
    f.VLine(0);
    f.VLine(70);
    f.VLine(1065);
    if (k & KindBits::Pulses) {
        f.VLine(1185);
    }
    if (k & KindBits::Cycles) {
        f.VLine(1835);
    }
    if (k & KindBits::Periods) {
        f.VLine(460);
        f.VLine(1670);
    }
}

void SwitchRule(TReportFrame& f, uint32_t k)
{
    f.HRule(0, SwitchRight(k) + 1);
}

// The days of a mask, each under its own header letter.
void WeekdayLetters(TReportFrame& f, uint8_t mask, int x0)
{
    // After WochentagMaskeDrehen, bit 0x80 is the first day and each lower bit the next, so only
    // the top seven bits are read; each set bit draws that day's letter at x0 + 65 × its place.
    const uint8_t shown = WochentagMaskeDrehen(mask);
    for (int i = 0; i < 7; ++i) {
        if (shown & (0x80u >> i)) {
            f.Cell(WochentagKurz(i + 1, true), x0 + WeekdayStep * i);
        }
    }
}

// One row of headings: each keeps its column's place and width, and a text
// wider than its column is set smaller rather than drawn over the next (the
// texts have an opaque background), in whatever language.
class THeadingRow {
public:
    void Add(const QString& text, int x) { cells_.push_back({x, text}); }
    void Column(const QString& text, int column) { Add(text, SwitchColumn[column] + CellInset); }
    void WeekdayLetters(int x0)
    {
        for (int i = 0; i < 7; ++i) {
            Add(WochentagKurz(i + 1, true), x0 + WeekdayStep * i);
        }
    }
    // Sorts the cells by x and gives each the room up to the next cell's x, less the inset; the
    // last gets the room up to right. Cells at 10 and 80 with right at 1065, for example, get
    // widths 60 and 975.
    void Draw(TReportFrame& f, int right) &&
    {
        // Cells are added out of place order (weekday letters after column 3, column 5 after
        // them), so the widths need the sort.
        std::sort(cells_.begin(), cells_.end(), [](const Heading& a, const Heading& b) { return a.x < b.x; });
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            const int end = i + 1 < cells_.size() ? cells_[i + 1].x : right;
            f.CellWithin(cells_[i].text, cells_[i].x, end - cells_[i].x - CellInset);
        }
    }

    // A cell's text begins this far right of its column's line.
    static constexpr int CellInset = 10;

private:
    struct Heading {
        int x;
        QString text;
    };
    std::vector<Heading> cells_;
};

void SwitchHeader(TReportFrame& f)
{
    const uint32_t k = Kinds(f);
    const int ch = f.S.Channel;
    if (DeviceInfo.FlagsB & TableTitles) {
        f.Small(tr_("Switchings") + QLatin1Char(':'));
        f.Y += advance::SmallLine;
    }
    // The grey box is 74 high, covering the title row and the format row.
    f.FillBox(0, f.Y, SwitchRight(k), f.Y + 74, HeaderGrey);
    SwitchRule(f, k);
    SwitchGrid(f, k);
    f.Y += advance::SmallGap;
    THeadingRow titles;
    for (int c = 0; c <= 4; ++c) {
        // For periods, title 4 goes into column 3 and column 4 gets no title.
        if (k & KindBits::Periods) {
            if (c == 3) {
                titles.Column(SZTabSpalteKanalText(4, ch), 3);
            } else if (c != 4) {
                titles.Column(SZTabSpalteKanalText(c, ch), c);
            }
        } else {
            titles.Column(SZTabSpalteKanalText(c, ch), c);
        }
    }
    if (k & KindBits::Pulses) {
        titles.Column(SZTabSpalteKanalText(5, ch), 5);
    }
    if (k & KindBits::Cycles) {
        titles.Column(tr_("Cycle") + QLatin1Char(' ') + SZTabSpalte2Text(6), 6);
        for (int c = 7; c <= 9; ++c) {
            titles.Column(SZTabSpalte2Text(c), c);
        }
    }
    if (k & KindBits::Periods) {
        titles.Column(SZTabSpalteText(11), 10);
    }
    std::move(titles).Draw(f, SwitchRight(k));
    SwitchGrid(f, k);
    f.Y += advance::TableRow;
    THeadingRow formats;
    // Column 3 takes format 3 on pulse channels and format 8 on all others.
    formats.Column(SZTabFormatDruckText((k & KindBits::Pulses) ? 3 : 8), 3);
    formats.WeekdayLetters(WeekdayX);
    if (k & KindBits::Pulses) {
        formats.Column(SZTabFormatDruckText(5), 5);
    }
    if (k & KindBits::Cycles) {
        for (int c = 6; c <= 9; ++c) {
            formats.Column(SZTabFormatDruckText(c), c);
        }
    }
    if (k & KindBits::Periods) {
        formats.Column(SZTabFormatDruckText(8), 10);
        formats.WeekdayLetters(SecondWeekdayX);
    }
    std::move(formats).Draw(f, SwitchRight(k));
    SwitchGrid(f, k);
    f.Y += advance::TableRow;
    f.Brush(ReportWhite);
    SwitchRule(f, k);
    SwitchGrid(f, k);
    f.Y += advance::SmallGap;
}

void SwitchRow(TReportFrame& f, const TSchaltzeit& e, int index)
{
    const uint32_t k = Kinds(f);
    // Odd indexes are shaded, so every second row is grey.
    if (index % 2 == 1) {
        f.FillBox(0, f.Y, SwitchRight(k), f.Y + advance::TableRow, ShadedGrey);
    } else {
        f.Brush(ReportWhite);
    }
    SwitchCell(f, RowNumber(index + 1), 0);
    SwitchCell(f, SZArtText(e.Ty), 1);
    // Kind 2 has no state; it shows the name of its first weekday in column 4 instead of the day
    // letters, and its pulse, pause and end in columns 6 to 9.
    if (e.Ty != 2) {
        SwitchCell(f, SZStatusText(e.Zu), 2);
    }
    SwitchCell(f, ZeitTextAuto(e.Ze, e.Ty), 3);
    if (e.Ty == 2) {
        SwitchCell(f, WochentagName(ErsterWochentag(e.We), false), 4);
    } else {
        WeekdayLetters(f, e.We, WeekdayX);
    }
    if (e.Ty == 1) {
        SwitchCell(f, MinSecText(e.Im), 5);
    }
    if (e.Ty == 2) {
        SwitchCell(f, ZeitTextHMS(e.Pu), 6);
        SwitchCell(f, ZeitTextHMS(e.Pa), 7);
        // An Ed of 1 shows the endless text in column 9 and no end time.
        if (e.Ed == 1) {
            SwitchCell(f, EndlosText(), 9);
        } else {
            SwitchCell(f, ZeitText(e.En), 8);
            SwitchCell(f, WochentagName(ErsterWochentag(e.Ed), false), 9);
        }
    }
    if (e.Ty == 3) {
        SwitchCell(f, ZeitText(e.Fe), 10);
        uint8_t second = 0;
        // One day takes its end day from Fd, several days take the begin days, and no day leaves
        // the mask 0 so no end letters are drawn.
        const int days = AnzahlWochentage(e.We);
        if (days == 1) {
            second = e.Fd;
        } else if (days > 1) {
            second = e.We;
            // A period that ends before it begins ends on the following days.
            if (!ZeitAufsteigend(e.Ze, e.Fe)) {
                WochentagMaskeRotieren(second, 1);
            }
        }
        WeekdayLetters(f, second, SecondWeekdayX);
    }
    SwitchGrid(f, k);
    f.Brush(ReportWhite);
    f.Y += advance::TableRow;
}

} // namespace

// Program 0 prints its switching table whenever it has entries; other programs print it only with
// TableTitles. Step 2 draws one row per call and the closing rule after the last, then the report
// goes on at section 8.
void ReportSwitchings(TReportFrame& f)
{
    const TP& p = Program(f);
    switch (f.S.Step) {
    case 0:
        if (!p.SZ.empty() && (f.S.Program == 0 || (DeviceInfo.FlagsB & TableTitles))) {
            f.S.EntryIndex = 0;
            f.S.Step = 1;
        } else {
            f.GotoSection(8);
        }
        return;
    case 1:
        SwitchHeader(f);
        f.S.Step = 2;
        return;
    case 2: {
        const auto count = static_cast<int>(p.SZ.size());
        // Both checks test the same range, so an index outside it closes the table without reading
        // an entry.
        if (f.S.EntryIndex >= 0 && f.S.EntryIndex < count) {
            SwitchRow(f, p.SZ[static_cast<std::size_t>(f.S.EntryIndex)], f.S.EntryIndex);
            ++f.S.EntryIndex;
        }
        if (f.S.EntryIndex < 0 || f.S.EntryIndex >= count) {
            SwitchRule(f, Kinds(f));
            f.Y += advance::Line;
            f.GotoSection(8);
        }
        return;
    }
    default:
        f.GotoSection(8);
        return;
    }
}

namespace {

void DateCell(TReportFrame& f, const QString& text, int column)
{
    f.Cell(text, DateStart[column] + 10);
}

void DateCellNote(TReportFrame& f, const QString& text, int column)
{
    // The note goes 180 right of the column's start, on the same row as the main text.
    f.Cell(text, DateStart[column] + 180);
}

void DateGrid(TReportFrame& f)
{
    // There are no lines at 945 and 1550, so each time shares a box with the date before it.
    for (int x : {0, 70, 460, 1065, 1670, DateRight}) {
        f.VLine(x);
    }
}

void DateRule(TReportFrame& f)
{
    f.HRule(0, DateRight + 1);
}

void DateHeader(TReportFrame& f)
{
    if (DeviceInfo.FlagsB & TableTitles) {
        f.Small(tr_("Date Range") + QLatin1Char(':'));
        f.Y += advance::SmallLine;
    }
    f.FillBox(0, f.Y, DateRight, f.Y + 40, HeaderGrey);
    DateRule(f);
    DateGrid(f);
    f.Y += advance::SmallGap;
    THeadingRow titles;
    // Columns 3 and 5 take the time format as their heading. Column 6 is right-aligned outside the
    // row, whose last cell ends at DateStart[6].
    for (int c : {0, 1, 2, 4}) {
        titles.Add(DBTabSpalteText(c), DateStart[c] + THeadingRow::CellInset);
    }
    titles.Add(DBTabFormatText(3), DateStart[3] + THeadingRow::CellInset);
    titles.Add(DBTabFormatText(3), DateStart[5] + THeadingRow::CellInset);
    std::move(titles).Draw(f, DateStart[6]);
    f.CellRight(DBTabSpalteText(6), DateEnd[6] - THeadingRow::CellInset);
    DateGrid(f);
    f.Y += advance::TableRow;
    f.Brush(ReportWhite);
    DateRule(f);
    DateGrid(f);
    f.Y += advance::SmallGap;
}

QString Duration(const TDatumsBereich& e)
{
    // Kind 2 shows its repetition and kind 3 its hours from Dd, for example "5h"; every other kind
    // works out its range in the current year, so the shown hours can differ from year to year.
    switch (e.Ty) {
    case 2:
        return WiederholungText(e.Dw);
    case 3:
        return QString::number(e.Dd) + QLatin1Char('h');
    default: {
        TDatumZeit begin;
        TDatumZeit end;
        DBEntryRange(e, Heute().year(), 0, begin, end);
        return StundenDauerText(DauerStunden(begin, end));
    }
    }
}

void DateRow(TReportFrame& f, const TDatumsBereich& e, int index)
{
    if (index % 2 == 1) {
        f.FillBox(0, f.Y, DateRight, f.Y + advance::TableRow, ShadedGrey);
    } else {
        f.Brush(ReportWhite);
    }
    DateCell(f, RowNumber(index + 1), 0);
    DateCell(f, DBArtText(e.Ty), 1);

    QString start;
    QString startNote;
    QString end;
    QString endNote;
    switch (e.Ty) {
    // Kinds 0 and 2 show full dates, kind 100 dates without a year, each with any holiday on that
    // date; kind 3 shows a weekday rule and no end; kind 4 shows Chinese New Year days and kind 1
    // Easter days.
    case 0:
    case 2:
        start = DatumText(e.Sd);
        startNote = FeiertagNameAmDatum(e.Sd);
        end = DatumText(e.Ed);
        endNote = FeiertagNameAmDatum(e.Ed);
        break;
    case 3:
        start = WochentagRegelText(e.Wt, e.Ww, e.Wm);
        break;
    case 4:
        start = ChinaNeujahrTagText(e.Sc, true);
        end = ChinaNeujahrTagText(e.Ec, true);
        break;
    case 100:
        start = DatumKurzText(e.Sd2016);
        startNote = FeiertagNameJaehrlich(e.Sd2016);
        end = DatumKurzText(e.Ed2016);
        endNote = FeiertagNameJaehrlich(e.Ed2016);
        break;
    case 1:
        start = OsterTagText(e.So, true);
        end = OsterTagText(e.Eo, true);
        break;
    default:
        // A kind from nowhere shows its Easter start and no end.
        start = OsterTagText(e.So, true);
        break;
    }
    DateCell(f, start, 2);
    DateCellNote(f, startNote, 2);
    DateCell(f, ZeitText(e.St), 3);
    DateCell(f, end, 4);
    DateCellNote(f, endNote, 4);
    // Kind 3 has no end time.
    if (e.Ty != 3) {
        DateCell(f, ZeitText(e.Et), 5);
    }
    f.CellRight(Duration(e), DateEnd[6] - 10);
    DateGrid(f);
    f.Y += advance::TableRow;
    f.Brush(ReportWhite);
}

} // namespace

// Program 0 never prints a date table. Another program with no entries prints a single "Date
// Range: Empty" line, and one with entries prints one row per call; either way the report goes on
// at section 9.
void ReportDateRanges(TReportFrame& f)
{
    const TP& p = Program(f);
    switch (f.S.Step) {
    case 0:
        if (f.S.Program == 0) {
            f.GotoSection(9);
        } else if (!p.DB.empty()) {
            f.S.DateIndex = 0;
            f.S.Step = 1;
        } else {
            f.Small(tr_("Date Range") + QStringLiteral(":    ") + tr_("Empty"));
            f.Y += advance::SmallLine;
            f.GotoSection(9);
        }
        return;
    case 1:
        DateHeader(f);
        f.S.Step = 2;
        return;
    case 2: {
        const auto count = static_cast<int>(p.DB.size());
        if (f.S.DateIndex >= 0 && f.S.DateIndex < count) {
            DateRow(f, p.DB[static_cast<std::size_t>(f.S.DateIndex)], f.S.DateIndex);
            ++f.S.DateIndex;
        }
        if (f.S.DateIndex < 0 || f.S.DateIndex >= count) {
            DateRule(f);
            f.Y += advance::Line;
            f.GotoSection(9);
        }
        return;
    }
    default:
        f.GotoSection(9);
        return;
    }
}
