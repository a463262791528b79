// The date-range table's painting: the header, the "New" row and the entry
// cells, and the texts the grid reads out to a screen reader.

#include "tables/frame_db_tab.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_db_tab.h"

#include "drawing/canvas.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "grid/draw_grid.h"
#include "io/clock.h"
#include "project/project_globals.h"
#include "rules/db_rules.h"
#include "rules/entry_spans.h"
#include "shell/editing.h"
#include "tables/entry_grid.h"
#include "tables/frame_db_tab_fields.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QPainter>

#include <algorithm>

namespace {

// Height of the header's top band. The second heading line starts at this offset, and the third at
// 34, inside the 48-pixel header row.
constexpr int BandHoehe = 20;
// Distance from a Start or End cell's left edge to the holiday name drawn beside its date.
constexpr int FeiertagLinks = 91;

} // namespace

// Row 0 is the header, rows 1..n are entries i = row - 1, and row n + 1 is the "New" row. With no
// entries, row 1 is the "New" row, and rows past n + 1 are left unpainted.
void TFrameDBTab::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const int n = Anzahl();
    if (row == 0) {
        DrawHeader(p, col, rect);
    } else if (row == n + 1) {
        NeueZeileZeichnen(p, rect, col, MausNeueZeile == 2, col == DBColArt);
    } else if (row <= n) {
        DrawEntry(p, col, row, rect);
    }
}

void TFrameDBTab::DrawHeader(QPainter& p, int col, const QRect& rect)
{
    const QColor face = SysColor(SystemColor::BtnFace);
    const int left = rect.left();
    const int top = rect.top();
    const bool wider = col == DBColStart || col == DBColEnde;
    // For Start and End the top band reaches one pixel past the cell, over the grid line into the
    // hour column, so that the band runs on under the heading they share.
    p.fillRect(QRect(left, top, rect.width() + (wider ? 1 : 0), BandHoehe), face);
    p.fillRect(QRect(left, top + BandHoehe, rect.width(), rect.height() - BandHoehe), face);
    p.setPen(ContrastTextColor(face));
    const auto centred = [&](int y, const QString& text) {
        // The x position is held at least 1 pixel from the left edge, so a heading wider than its
        // column starts at the edge and is cut on the right.
        TextOut(p, left + std::max(1, (rect.width() - TextWidth(p, text)) / 2), y, text);
    };
    // A heading longer than its column is cut at the column's edge rather
    // than written over its neighbour; "Start" and "End" span two columns.
    p.save();
    // For Start or End, this is the width of the hour column to the right. With the default
    // widths, "Start" is centred over 212 + 55 = 267 pixels and clipped at 268.
    const int next = wider ? ui->TntDrawGridDB->ColWidth(col + 1) : 0;
    p.setClipRect(QRect(left, top, rect.width() + (wider ? next + 1 : 0), rect.height()));
    const QString l1 = DBTabSpalteText(col);
    // "Start" and "End" head their date and hour columns together.
    if (wider)
        TextOut(p, left + (rect.width() + next - TextWidth(p, l1)) / 2, top + TextOben, l1);
    else
        centred(top + TextOben, l1);
    const QString l2 = DBTabSpalte2Text(col);
    if (col == DBColWiederholung || col == DBColHinweis)
        centred(top + BandHoehe, l2);
    else
        TextOut(p, left + TextLinks, top + BandHoehe, l2);
    const QString l3 = DBTabFormatText(col);
    if (col == DBColWiederholung)
        centred(top + 34, l3);
    else
        TextOut(p, left + TextLinks, top + 34, l3);
    p.restore();
}

QString TFrameDBTab::FeiertagText(int col, const TDatumsBereich& e) const
{
    const bool start = col == DBColStart;
    if (DatumsArt(e.Ty))
        return FeiertagNameAmDatum(start ? e.Sd : e.Ed);
    if (e.Ty == DBKindEveryYear)
        return FeiertagNameJaehrlich(start ? e.Sd2016 : e.Ed2016);
    return {};
}

void TFrameDBTab::DrawEntry(QPainter& p, int col, int row, const QRect& rect)
{
    // DrawCell calls this only for rows 1..n, so the entry exists.
    const TDatumsBereich& e = *Eintrag(row - 1);
    const QColor face = SysColor(SystemColor::BtnFace);
    QColor back = FarbeWeiss;
    bool rechts = false;
    // A cell gets the button face where its field does not apply to the entry's kind: the end and
    // end hour of a weekday rule, the duration of any other kind, and the repeat of any kind but a
    // series. These are the same cells Editierbar refuses; the number column is also
    // face-coloured, and the hint column is white but not editable.
    switch (col) {
    case DBColNr: back = face; rechts = true; break;
    case DBColEnde: if (e.Ty == DBKindWeekdayRule) back = face; break;
    case DBColEndZeit: if (e.Ty == DBKindWeekdayRule) back = face; break;
    case DBColDauer: rechts = true; if (e.Ty != DBKindWeekdayRule) back = face; break;
    case DBColWiederholung: rechts = true; if (e.Ty != DBKindSeries) back = face; break;
    default: break;
    }
    if (e.Selected != 0)
        back = DisplayColor(back);
    p.fillRect(rect, back);
    const QString text = col == DBColHinweis ? CheckText(e.Code) : CellText(col, row);
    p.setPen(col == DBColHinweis ? FarbeRot : ContrastTextColor(back));
    if (rechts) {
        // Right-aligned text ends 4 pixels inside the cell's right edge.
        TextOut(p, rect.right() + 1 - 4 - TextWidth(p, text), rect.top() + TextOben, text);
        return;
    }
    if (col == DBColStart || col == DBColEnde) {
        // The date, and the name of a holiday on it beside.
        const bool datum = DatumsArt(e.Ty) || e.Ty == DBKindEveryYear;
        // For dated kinds the painted date stands alone, with the holiday name in black at
        // FeiertagLinks. CellText joins the two for the screen reader instead; other kinds paint
        // CellText's text as it is.
        const QString date = datum ? (DatumsArt(e.Ty) ? DatumText(col == DBColStart ? e.Sd : e.Ed)
                                                      : DatumKurzText(col == DBColStart ? e.Sd2016 : e.Ed2016))
                                   : text;
        TextOut(p, rect.left() + TextLinks, rect.top() + TextOben, date);
        if (datum) {
            p.setPen(Qt::black);
            TextOut(p, rect.left() + FeiertagLinks, rect.top() + TextOben, FeiertagText(col, e));
        }
        return;
    }
    TextOut(p, rect.left() + TextLinks, rect.top() + TextOben, text);
}

QString TFrameDBTab::CellText(int col, int row) const
{
    const int n = Anzahl();
    if (row == 0) {
        // The header's text is its up to three non-blank lines, trimmed and joined by spaces.
        QStringList lines;
        for (const QString& s : {DBTabSpalteText(col), DBTabSpalte2Text(col), DBTabFormatText(col)})
            if (!s.trimmed().isEmpty())
                lines << s.trimmed();
        return lines.join(u' ');
    }
    if (row == n + 1)
        return col == DBColArt ? tr_("New") : QString();
    const TDatumsBereich* ep = Eintrag(row - 1);
    if (ep == nullptr)
        return {};
    const TDatumsBereich& e = *ep;
    // Gives the start or end text by kind. Dated kinds add the holiday name after a space when one
    // falls on the date, and a weekday rule has text only at its start.
    const auto tag = [&e](bool start) -> QString {
        switch (e.Ty) {
        case DBKindFixed:
        case DBKindSeries: {
            const TDatum& d = start ? e.Sd : e.Ed;
            const QString h = FeiertagNameAmDatum(d);
            return h.isEmpty() ? DatumText(d) : DatumText(d) + u' ' + h;
        }
        case DBKindEveryYear: {
            const TDatum& d = start ? e.Sd2016 : e.Ed2016;
            const QString h = FeiertagNameJaehrlich(d);
            return h.isEmpty() ? DatumKurzText(d) : DatumKurzText(d) + u' ' + h;
        }
        case DBKindEaster: return OsterTagText(start ? e.So : e.Eo, true);
        case DBKindWeekdayRule: return start ? WochentagRegelText(e.Wt, e.Ww, e.Wm) : QString();
        case DBKindChineseNewYear: return ChinaNeujahrTagText(start ? e.Sc : e.Ec, true);
        default: return {};
        }
    };
    switch (col) {
    // The grid row number, right-aligned in 4 characters: entry 7 stands in row 8 and reads "
    // 8".
    case DBColNr: return QStringLiteral("%1").arg(row, 4);
    case DBColArt: return DBArtText(e.Ty);
    case DBColStart: return tag(true);
    case DBColStartZeit: return ZeitText(e.St);
    case DBColEnde: return tag(false);
    case DBColEndZeit: return e.Ty == DBKindWeekdayRule ? QString() : ZeitText(e.Et);
    case DBColDauer: {
        // A weekday rule stores its duration in hours; every other kind's duration is worked out
        // from its range in the current year.
        if (e.Ty == DBKindWeekdayRule)
            return QString::number(e.Dd) + QStringLiteral("h");
        TDatumZeit begin;
        TDatumZeit end;
        DBEntryRange(e, Heute().year(), 0, begin, end);
        return StundenDauerText(DauerStunden(begin, end));
    }
    case DBColWiederholung: return e.Ty == DBKindSeries ? QString::number(e.Dw) + QStringLiteral("d") : QString();
    case DBColHinweis: return CheckText(e.Code);
    default: return {};
    }
}
