// The switching-time table's painting: the three-line header, the "New"
// row and the entry cells with their day boxes, and the texts the grid
// reads out to a screen reader.

#include "tables/frame_sz_tab.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_sz_tab.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/grid_colors.h"
#include "drawing/kind_colors.h"
#include "drawing/system_colors.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "rules/sz_rules.h"
#include "shell/editing.h"
#include "tables/frame_sz_tab_fields.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/time_of_day.h"

#include <QPainter>

namespace {

// Height of the coloured top band of each header cell. The second caption starts at this offset,
// and the grey area below it fills the rest of EintragKopfHoehe.
constexpr int BandHoehe = 20;

} // namespace

// Indexes bilder_ by the enum's value, so every TCheckBild passed here must be below 4, the size
// of bilder_.
const QPixmap& TFrameSZTab::Bild(TCheckBild kind) const
{
    return bilder_[static_cast<size_t>(kind)];
}

// Row 0 is the header, rows 1..n hold entries 0..n-1, and row n+1 is the "New" row. Rows past that
// draw nothing. For example, with n = 3, rows 1 to 3 show entries 0 to 2 and row 4 shows "New".
void TFrameSZTab::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const int n = Anzahl();
    if (row == 0)
        DrawHeader(p, col, rect);
    else if (row == n + 1)
        DrawNewRow(p, col, rect);
    else if (row <= n)
        DrawEntry(p, col, row, rect);
}

// Paints three caption lines. The channel-dependent caption sits on the band, the second caption
// starts at BandHoehe, and the third, at y 34, shows the format or the short day names.
void TFrameSZTab::DrawHeader(QPainter& p, int col, const QRect& rect)
{
    const bool perioden = (K() & KindBits::Periods) != 0;
    const bool impulse = (K() & KindBits::Pulses) != 0;
    const int left = rect.left();
    const int top = rect.top();
    // Centres text in a span. For example, a 24-pixel slot and a text 14 pixels wide start the
    // text at x0 + 5.
    const auto centred = [&](int y, const QString& text, int x0, int width) {
        TextOut(p, x0 + (width - TextWidth(p, text)) / 2, y, text);
    };

    // The coloured band groups the pulse and the cycle columns in their
    // kind's colour; it covers the line to the next column where neighbours
    // read as one group.
    QColor band = SysColor(SystemColor::BtnFace);
    if (col == SZColImpuls)
        band = SZArtFarbe(SZKindPulse, 0);
    else if (col >= SZColPuls && col <= SZColEndTag)
        band = SZArtFarbe(SZKindCycle, 0);
    const bool wider = (col >= SZColPuls && col <= SZColEndTag) || col == SZColZweiteZeit
        || (col == SZColZeit && perioden);
    p.fillRect(QRect(left, top, rect.width() + (wider ? 1 : 0), BandHoehe), band);
    p.setPen(ContrastTextColor(band));
    const QString line1 = SZTabSpalteKanalText(col, AktKanal);
    // These captions are left-aligned after a leading space; all other first-line captions are
    // centred in the cell.
    if (col == SZColImpuls || col == SZColZyklusEnde || col == SZColZweiteTage || (col == SZColWochentag && perioden))
        TextOut(p, left + EintragTextLinks, top + EintragTextOben, QStringLiteral(" ") + line1);
    else
        centred(top + EintragTextOben, line1, left, rect.width());

    const QColor face = SysColor(SystemColor::BtnFace);
    // Only with periods does the grey lower part also reach over the line, joining the time and
    // second-time columns.
    const bool lowerWider = perioden && (col == SZColZeit || col == SZColZweiteZeit);
    p.fillRect(QRect(left, top + BandHoehe, rect.width() + (lowerWider ? 1 : 0), EintragKopfHoehe - BandHoehe), face);
    p.setPen(ContrastTextColor(face));
    const QString line2 = SZTabSpalte2Text(col);
    if (col == SZColEndTag)
        centred(top + BandHoehe, line2, left, rect.width());
    else if (!line2.isEmpty())
        TextOut(p, left + EintragTextLinks, top + BandHoehe, QStringLiteral(" ") + line2);

    const int y3 = top + 34;
    // One short day name per 24-pixel TagSlot, the same slots DrawBoxes uses, so each name sits
    // over its box. Day d starts at left + (d - 1) * 24.
    if (col == SZColWochentag || col == SZColZweiteTage) {
        for (int d = 1; d <= 7; ++d)
            centred(y3, WochentagKurz(d, true), left + (d - 1) * TagSlot, TagSlot);
        return;
    }
    // Without pulses, the time column borrows the cycle-end column's format text. CellText makes
    // the same swap.
    const QString line3 = (col == SZColZeit && !impulse) ? SZTabFormatText(SZColZyklusEnde) : SZTabFormatText(col);
    if (col == SZColEndTag)
        centred(y3, line3, left, rect.width());
    else if (!line3.isEmpty())
        TextOut(p, left + EintragTextLinks, y3, line3);
}

// The "New" label goes in the kind column, or in the state column when the channel has no kind
// column. MausNeueZeile == 1 draws the hover look.
void TFrameSZTab::DrawNewRow(QPainter& p, int col, const QRect& rect)
{
    const bool artSpalte = (K() & KindBits::TypeColumn) != 0;
    NeueZeileZeichnen(p, rect, col, MausNeueZeile == 1, col == SZColArt || (col == SZColStatus && !artSpalte));
}

// Both masks are in shown order, since callers rotate stored masks with WochentagMaskeDrehen
// first. Box i sits at EintragTextLinks + 24 * i.
void TFrameSZTab::DrawBoxes(QPainter& p, const QRect& rect, uint8_t shownMask, uint8_t markedMask, bool disabled)
{
    const QPixmap& checked = Bild(disabled ? TCheckBild::TransparentDisabledChecked : TCheckBild::TransparentChecked);
    const QPixmap& unchecked = Bild(TCheckBild::TransparentUnchecked);
    const QPixmap& marked = Bild(TCheckBild::CheckedM);
    for (int i = 0; i < 7; ++i) {
        const uint8_t bit = WochentagBit(i + 1);
        // A day set in markedMask shows the marked picture even when shownMask also has it. A day
        // set only in shownMask shows as checked, or as disabled-checked when disabled is true.
        const QPixmap& box = (markedMask & bit) != 0 ? marked : (shownMask & bit) != 0 ? checked : unchecked;
        p.drawPixmap(rect.left() + EintragTextLinks + TagSlot * i, rect.top() + EintragTextOben, box);
    }
}

// Relies on DrawCell passing only rows 1..n, so the entry exists.
void TFrameSZTab::DrawEntry(QPainter& p, int col, int row, const QRect& rect)
{
    const TSchaltzeit& e = *Eintrag(row - 1);
    const QColor face = SysColor(SystemColor::BtnFace);
    const bool zyklus = e.Ty == SZKindCycle;
    QColor back = FarbeWeiss;
    QString text = CellText(col, row);
    bool grau = false;
    // Columns that do not apply to the entry's kind are greyed. The state column is greyed for
    // cycles, the pulse column for non-pulses, the cycle columns for non-cycles, and the cycle end
    // also for endless cycles.
    switch (col) {
    case SZColNr: back = SZArtFarbe(e.Ty, e.Zu); break;
    case SZColStatus: grau = zyklus; break;
    case SZColImpuls: grau = e.Ty != SZKindPulse; break;
    case SZColPuls:
    case SZColPause:
    case SZColEndTag: grau = !zyklus; break;
    case SZColZyklusEnde: grau = !zyklus || e.Ed == EndlosMaske; break;
    case SZColZweiteTage: grau = AnzahlWochentage(e.We) != 1; break;
    default: break;
    }
    if (grau) {
        back = face;
        // The second-days column keeps its text because it paints boxes rather than text.
        if (col != SZColZweiteTage)
            text.clear();
    }
    // The kind through weekday columns also light up for a graph mark; the other columns light up
    // only for a selection.
    const bool markiert = (col >= SZColArt && col <= SZColWochentag) ? (e.Selected != 0 || e.GraphMark != 0)
                                                                     : e.Selected != 0;
    if (markiert)
        back = DisplayColor(back);
    p.fillRect(rect, back);
    // The hint column takes its pen from the check code through HighBitLevel instead of
    // contrasting with the background.
    p.setPen(col == SZColHinweis ? HighBitLevel(e.Code) : ContrastTextColor(back));

    // A cycle falls through to text, its single start day's name. Other kinds paint their day
    // boxes, with the graph's marked days in the marked picture.
    if (col == SZColWochentag && !zyklus) {
        DrawBoxes(p, rect, WochentagMaskeDrehen(e.We), WochentagMaskeDrehen(e.GraphMark), false);
        return;
    }
    // With no weekday, all boxes are empty. With exactly one, Fd is shown, and it is the only case
    // the mouse may edit. With more, the days come from SZEntryEnd and are drawn disabled.
    if (col == SZColZweiteTage) {
        const int tage = AnzahlWochentage(e.We);
        if (tage == 0) {
            DrawBoxes(p, rect, 0, 0, false);
        } else if (tage == 1) {
            DrawBoxes(p, rect, WochentagMaskeDrehen(e.Fd), 0, false);
        } else {
            int32_t minutes = 0;
            uint8_t mask = 0;
            SZEntryEnd(e, minutes, mask);
            DrawBoxes(p, rect, WochentagMaskeDrehen(mask), 0, true);
        }
        return;
    }
    if (!text.isEmpty())
        TextOut(p, rect.left() + EintragTextLinks, rect.top() + EintragTextOben, text);
}

// What a cell shows as text; the day boxes as the short names of the days set,
// in the shown order.
QString TFrameSZTab::CellText(int col, int row) const
{
    const int n = Anzahl();
    // Builds the header's screen-reader text from the same sources DrawHeader paints, including
    // the format swap without pulses. It joins the trimmed, non-empty parts with spaces.
    if (row == 0) {
        QStringList lines;
        for (const QString& s : {SZTabSpalteKanalText(col, AktKanal), SZTabSpalte2Text(col)})
            if (!s.trimmed().isEmpty())
                lines << s.trimmed();
        if (col == SZColWochentag || col == SZColZweiteTage) {
            QStringList days;
            for (int d = 1; d <= 7; ++d)
                days << WochentagKurz(d, true);
            lines << days.join(u' ');
        } else {
            const QString f = (col == SZColZeit && (K() & KindBits::Pulses) == 0) ? SZTabFormatText(SZColZyklusEnde)
                                                                                 : SZTabFormatText(col);
            if (!f.isEmpty())
                lines << f;
        }
        return lines.join(u' ');
    }
    if (row == n + 1) {
        const bool artSpalte = (K() & KindBits::TypeColumn) != 0;
        return (col == SZColArt || (col == SZColStatus && !artSpalte)) ? tr_("New") : QString();
    }
    // Unlike DrawEntry, a row with no entry returns empty text.
    const TSchaltzeit* ep = Eintrag(row - 1);
    if (ep == nullptr)
        return {};
    const TSchaltzeit& e = *ep;
    const bool zyklus = e.Ty == SZKindCycle;
    // Rotates the stored mask to shown order, then lists the short names of the set days,
    // separated by spaces.
    const auto tage = [](uint8_t storedMask) {
        const uint8_t shown = WochentagMaskeDrehen(storedMask);
        QStringList days;
        for (int d = 1; d <= 7; ++d)
            if ((shown & WochentagBit(d)) != 0)
                days << WochentagKurz(d, true);
        return days.join(u' ');
    };
    switch (col) {
    // Right-aligned in four characters: row 7 gives "   7".
    case SZColNr: return QStringLiteral("%1").arg(row, 4);
    case SZColArt: return SZArtText(e.Ty);
    case SZColStatus: return zyklus ? QString() : SZStatusText(e.Zu);
    // The second argument is 1 for pulses, the kind whose time editor shows seconds.
    case SZColZeit: return ZeitTextAuto(e.Ze, e.Ty == SZKindPulse ? 1 : 0);
    // A cycle has one start day, so it shows that day's name rather than the day list.
    case SZColWochentag: return zyklus ? WochentagName(ErsterWochentag(e.We)) : tage(e.We);
    case SZColImpuls: return e.Ty == SZKindPulse ? MinSecText(e.Im) : QString();
    case SZColPuls: return zyklus ? ZeitTextHMS(e.Pu) : QString();
    case SZColPause: return zyklus ? ZeitTextHMS(e.Pa) : QString();
    // Ed == EndlosMaske marks an endless cycle, which has no end time.
    case SZColZyklusEnde: return zyklus && e.Ed != EndlosMaske ? ZeitText(e.En) : QString();
    case SZColEndTag:
        if (!zyklus)
            return {};
        return e.Ed == EndlosMaske ? EndlosText() : WochentagName(ErsterWochentag(e.Ed));
    case SZColZweiteZeit: return ZeitText(e.Fe);
    // Follows the same three cases as DrawEntry, so the spoken days match the painted boxes.
    case SZColZweiteTage: {
        const int n1 = AnzahlWochentage(e.We);
        if (n1 == 0)
            return {};
        if (n1 == 1)
            return tage(e.Fd);
        int32_t minutes = 0;
        uint8_t mask = 0;
        SZEntryEnd(e, minutes, mask);
        return tage(mask);
    }
    case SZColHinweis: return QStringLiteral(" ") + CheckText(e.Code);
    default: return {};
    }
}
