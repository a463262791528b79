/*
 * Shows and edits the switching-time entries of the active channel's table program in a grid of
 * one header row, one row per entry and a trailing "New" row. The channel's kind bits, read
 * through K(), decide which columns are visible and which items the in-place combo offers. A left
 * click opens the combo for kind, state or day, toggles a day box, or opens the shared time
 * editor. Every accepted change runs through Geaendert, which stores the input and then redraws
 * the page. State is shared with the rest of the program through AktKanal, AktProgramm, AktZeile,
 * NaechsterZustand and the current edit field code, and row selection is delegated to a
 * TZeilenAuswahl helper.
 */
#include "tables/frame_sz_tab.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_sz_tab.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/check_boxes.h"
#include "drawing/cursors.h"
#include "drawing/grid_colors.h"
#include "drawing/kind_colors.h"
#include "drawing/system_colors.h"
#include "editors/frame_zeit.h"
#include "grid/draw_grid.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "rules/sz_rules.h"
#include "rules/time_parts.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/entry_grid.h"
#include "tables/row_selection.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

namespace {

// Message number passed to MainForm->Meldung when the channel accepts a new entry but the program
// cannot hold it.
constexpr int MessageDeviceDoesNotSupportAll = 52;

using namespace FieldCodes::SZTab;

// Value of an entry's Ed that marks a cycle as endless rather than ending on a day; drawing,
// hit-testing and the end-day combo all compare against it.
constexpr uint8_t EndlosMaske = 0x01;
// Combo index of the endless item, which is appended after the seven day names in the end-day
// combo only.
constexpr int EndlosItem = 7;

// Height of the coloured top band of a header cell; the second header line is drawn starting at
// this offset.
constexpr int BandHoehe = 20;
// Horizontal pitch of one day box. It is shared by the header letters, DrawBoxes, BoxUnterMaus and
// the key handler, so all of them stay aligned.
constexpr int TagSlot = 24;

const QColor Weiss(0xFF, 0xFF, 0xFF);

// True for the field codes edited through the in-place combo; this relies on the codes from
// FeldNeuStatus to FeldArt lying next to each other.
bool KomboFeld(uint32_t code)
{
    return (code >= FeldNeuStatus && code <= FeldArt) || code == FeldZyklusTag || code == FeldEndTag;
}

// Columns whose cells open the time editor through ZeitStarten.
bool ZeitSpalte(int col)
{
    return col == SZColZeit || col == SZColImpuls || col == SZColPuls || col == SZColPause || col == SZColZyklusEnde
        || col == SZColZweiteZeit;
}

// The shown day (1..7) of the check box under a point of a day cell, 0 when
// the point lies beside the boxes.
int BoxUnterMaus(const QPoint& inCell)
{
    const int x = inCell.x();
    const int y = inCell.y();
    // Both bounds are strict, so a point exactly on a box edge counts as beside the boxes.
    if (y <= EintragTextOben || y >= EintragTextOben + CheckBildGroesse)
        return 0;
    // Box i covers the open range from EintragTextLinks + 24*i to that plus CheckBildGroesse. For
    // example, a point just right of EintragTextLinks + 48 lies in box 2 and returns day 3.
    for (int i = 0; i < 7; ++i)
        if (TagSlot * i + EintragTextLinks < x && x < TagSlot * i + EintragTextLinks + CheckBildGroesse)
            return i + 1;
    return 0;
}

// The stored day's bit of a shown day.
uint8_t BitDesAngezeigtenTags(int shownDay)
{
    // Maps a shown day to its stored day, then to that day's bit; the result is XORed into or
    // assigned to the We and Fd masks.
    return WochentagBit(WochentagVerschieben(shownDay));
}

// Position of a stored day in the shown order (0..6).
int AngezeigtePosition(int storedDay)
{
    // Rotates the stored day's bit into shown order and takes the first set day (1..7), minus one
    // to give a 0-based combo index; the max keeps the result at 0 when no day is found.
    return std::max(0, ErsterWochentag(WochentagMaskeDrehen(WochentagBit(storedDay))) - 1);
}

} // namespace

// Starts from the default widths and sets -1 for each column group whose kind bit is missing. For
// example, with only Pulses set, the cycle, second-point and type columns are hidden.
std::array<int, SZColCount> SZTabSpalten(uint32_t kanalArt)
{
    std::array<int, SZColCount> w = SZTabSpaltenBreiten;
    if ((kanalArt & KindBits::Pulses) == 0)
        w[SZColImpuls] = -1;
    if ((kanalArt & KindBits::Cycles) == 0)
        w[SZColPuls] = w[SZColPause] = w[SZColZyklusEnde] = w[SZColEndTag] = -1;
    if ((kanalArt & KindBits::Periods) == 0)
        w[SZColZweiteTage] = w[SZColZweiteZeit] = -1;
    if ((kanalArt & KindBits::TypeColumn) == 0)
        w[SZColArt] = -1;
    return w;
}

// Adds each visible width plus one pixel for its grid line, then 20 extra. For example, visible
// widths 40 and 60 give 41 + 61 + 20 = 122.
int SZTabBreite(const std::array<int, SZColCount>& widths)
{
    int sum = 0;
    for (const int w : widths)
        if (w >= 0)
            sum += w + 1;
    return sum + 20;
}

TFrameSZTab::TFrameSZTab(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::TFrameSZTab>())
{
    ui->setupUi(this);
    setFont(ArialPixel(12));
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    grid->setFont(ArialPixel(11));
    EintragsGridEinrichten(grid, SZColCount, Qt::Vertical);
    // The grid only calls back into this frame; drawing, mouse handling, cell text and keys are
    // all routed through these lambdas.
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    grid->OnMouseMove = [this](const TGridMouse& m) { MouseMove(m); };
    grid->OnMouseUp = [this](const TGridMouse& m) { MouseUp(m); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    grid->OnKeyDown = [this](QKeyEvent* e) { return TagesTaste(e); };
    connect(grid, &TDrawGrid::TopLeftChanged, this, [this] { TopLeftChanged(); });
    // The selection helper shares ankerZeile_ with RightDown and reaches each entry's Selected
    // flag by index; it returns null for indexes outside the table.
    auswahl_ = std::make_unique<TZeilenAuswahl>(grid, ankerZeile_,
        TZeilenRegeln{[this] { return Anzahl(); },
            [this](int i) {
                TSchaltzeit* e = Eintrag(i);
                return e != nullptr ? &e->Selected : nullptr;
            },
            SelectSZRange, AnySZSelected, CommitSZRange});

    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("TntComboBoxSZ"));
    combo_->setFont(ArialPixel(11));
    combo_->hide();
    connect(combo_, &QComboBox::activated, this, [this](int i) { KomboGewaehlt(i); });
    ZellenKomboEinrichten(combo_, grid);


    // Caches the four check pixmaps in the array slot given by their enum value, which Bild reads
    // back with the same index.
    for (const TCheckBild b : {TCheckBild::TransparentChecked, TCheckBild::TransparentUnchecked, TCheckBild::CheckedM,
             TCheckBild::TransparentDisabledChecked})
        bilder_[static_cast<size_t>(b)] = CheckBild(b);

    // Makes this frame an owner of edit input, so that CombosVerbergen runs with the new input id
    // whenever the input changes.
    SetEingabeBesitzer(this, [this](uint32_t id) { CombosVerbergen(id); });
    // Lays out the columns for kind 0 until Initialisieren applies the channel's actual kind.
    const std::array<int, SZColCount> w = SZTabSpalten(0);
    for (int c = 0; c < SZColCount; ++c)
        grid->SetColWidth(c, w[c]);
}

TFrameSZTab::~TFrameSZTab() = default;

TDrawGrid* TFrameSZTab::Grid() const
{
    return ui->TntDrawGridSZTab;
}

uint32_t TFrameSZTab::K() const
{
    // An invalid channel yields 0, which hides every optional column and leaves the combos with
    // only their basic items.
    return KanalGueltig(AktKanal) ? DeviceInfo.KanalArt[AktKanal] : 0;
}

int TFrameSZTab::Anzahl() const
{
    const TP* p = TabellenProgramm();
    // Yields 0 when there is no table program, which makes the grid show only the header and the
    // "New" row.
    return p != nullptr ? static_cast<int>(p->SZ.size()) : 0;
}

TSchaltzeit* TFrameSZTab::Eintrag(int index) const
{
    TP* p = TabellenProgramm();
    // Out-of-range indexes give null; callers pass row - 1, so the header row (-1) and the "New"
    // row (n) both land here.
    if (p == nullptr || index < 0 || index >= static_cast<int>(p->SZ.size()))
        return nullptr;
    return &p->SZ[static_cast<size_t>(index)];
}

// ---- Life cycle -------------------------------------------------------------------

void TFrameSZTab::Initialisieren()
{
    // A signal-target channel hides the whole frame; Aktualisieren then returns early through
    // isHidden.
    if (KanalIstSignalZiel(AktKanal)) {
        hide();
        return;
    }
    show();
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const std::array<int, SZColCount> w = SZTabSpalten(K());
    for (int c = 0; c < SZColCount; ++c)
        grid->SetColWidth(c, w[c]);
    // The grid gets a fixed width so that hiding columns shrinks the table instead of leaving
    // empty space.
    grid->setFixedWidth(SZTabBreite(w));
    auswahl_->Zuruecksetzen();
    // Resets the state that the next entry created through the "New" row will receive.
    NaechsterZustand = 1;
    grid->viewport()->update();
}

void TFrameSZTab::Aktualisieren()
{
    if (isHidden())
        return;
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    // The row count is set first, then the entries are checked and the channel error flag is
    // updated before the repaint, so the note column shows current codes.
    EintragsZeilen(grid, Anzahl());
    CheckSZEntries(AktKanal, AktProgramm);
    UpdateChannelErrorFlag(AktKanal);
    grid->viewport()->update();
}

void TFrameSZTab::ZeileZeigen(int i)
{
    EintragZeigen(ui->TntDrawGridSZTab, i);
}

void TFrameSZTab::ZeileWaehlen(int r)
{
    // Rows beyond the grid's row count are ignored.
    if (r < ui->TntDrawGridSZTab->RowCount())
        ui->TntDrawGridSZTab->SetCurrentRow(r);
}

void TFrameSZTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->TntDrawGridSZTab->viewport()->update();
    }
    QFrame::changeEvent(event);
}

void TFrameSZTab::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Resizing closes any open in-place editor while a project is loaded, because the editor was
    // placed at the old cell position.
    if (MainForm != nullptr && MainForm->ProjektStatus() != 0)
        Eingabe(0);
}

// ---- Drawing ------------------------------------------------------------------------

const QPixmap& TFrameSZTab::Bild(TCheckBild kind) const
{
    return bilder_[static_cast<size_t>(kind)];
}

void TFrameSZTab::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    // Row 0 is the header, rows 1..n are entries and row n+1 is the "New" row; any further rows
    // stay blank.
    const int n = Anzahl();
    if (row == 0)
        DrawHeader(p, col, rect);
    else if (row == n + 1)
        DrawNewRow(p, col, rect);
    else if (row <= n)
        DrawEntry(p, col, row, rect);
}

void TFrameSZTab::DrawHeader(QPainter& p, int col, const QRect& rect)
{
    const bool perioden = (K() & KindBits::Periods) != 0;
    const bool impulse = (K() & KindBits::Pulses) != 0;
    const int left = rect.left();
    const int top = rect.top();
    const auto centred = [&](int y, const QString& text, int x0, int width) {
        TextOut(p, x0 + (width - TextWidth(p, text)) / 2, y, text);
    };

    // The coloured band groups the pulse and the cycle columns in their
    // kind's colour; it covers the line to the next column where neighbours
    // read as one group.
    QColor band = SysColor(SystemColor::BtnFace);
    // The pulse column and the run of cycle columns take their kind's colour; all other columns
    // keep the button face colour.
    if (col == SZColImpuls)
        band = SZArtFarbe(SZKindPulse, 0);
    else if (col >= SZColPuls && col <= SZColEndTag)
        band = SZArtFarbe(SZKindCycle, 0);
    // These columns extend the fill one pixel over the grid line, so neighbouring columns of one
    // group read as a single band.
    const bool wider = (col >= SZColPuls && col <= SZColEndTag) || col == SZColZweiteZeit
        || (col == SZColZeit && perioden);
    p.fillRect(QRect(left, top, rect.width() + (wider ? 1 : 0), BandHoehe), band);
    p.setPen(ContrastTextColor(band));
    const QString line1 = SZTabSpalteKanalText(col, AktKanal);
    // These columns start their header text at the left edge instead of centring it.
    if (col == SZColImpuls || col == SZColZyklusEnde || col == SZColZweiteTage || (col == SZColWochentag && perioden))
        TextOut(p, left + EintragTextLinks, top + EintragTextOben, QStringLiteral(" ") + line1);
    else
        centred(top + EintragTextOben, line1, left, rect.width());

    const QColor face = SysColor(SystemColor::BtnFace);
    // With periods, the two time columns widen the lower header part by one pixel over the grid
    // line.
    const bool lowerWider = perioden && (col == SZColZeit || col == SZColZweiteZeit);
    p.fillRect(QRect(left, top + BandHoehe, rect.width() + (lowerWider ? 1 : 0), EintragKopfHoehe - BandHoehe), face);
    p.setPen(ContrastTextColor(face));
    const QString line2 = SZTabSpalte2Text(col);
    if (col == SZColEndTag)
        centred(top + BandHoehe, line2, left, rect.width());
    else if (!line2.isEmpty())
        TextOut(p, left + EintragTextLinks, top + BandHoehe, QStringLiteral(" ") + line2);

    // The third header line sits at a fixed offset of 34; day columns draw one short day name per
    // TagSlot, above the boxes.
    const int y3 = top + 34;
    if (col == SZColWochentag || col == SZColZweiteTage) {
        for (int d = 1; d <= 7; ++d)
            centred(y3, WochentagKurz(d, true), left + (d - 1) * TagSlot, TagSlot);
        return;
    }
    // Without pulses, the time column takes the format text of the cycle-end column; CellText
    // applies the same rule.
    const QString line3 = (col == SZColZeit && !impulse) ? SZTabFormatText(SZColZyklusEnde) : SZTabFormatText(col);
    if (col == SZColEndTag)
        centred(y3, line3, left, rect.width());
    else if (!line3.isEmpty())
        TextOut(p, left + EintragTextLinks, y3, line3);
}

void TFrameSZTab::DrawNewRow(QPainter& p, int col, const QRect& rect)
{
    const bool artSpalte = (K() & KindBits::TypeColumn) != 0;
    // The "New" row is highlighted while MausNeueZeile is 1. Its label goes in the type column, or
    // in the status column when the type column is hidden, matching CellText and LeftDown.
    NeueZeileZeichnen(p, rect, col, MausNeueZeile == 1, col == SZColArt || (col == SZColStatus && !artSpalte));
}

void TFrameSZTab::DrawBoxes(QPainter& p, const QRect& rect, uint8_t shownMask, uint8_t markedMask, bool disabled)
{
    const QPixmap& checked = Bild(disabled ? TCheckBild::TransparentDisabledChecked : TCheckBild::TransparentChecked);
    const QPixmap& unchecked = Bild(TCheckBild::TransparentUnchecked);
    const QPixmap& marked = Bild(TCheckBild::CheckedM);
    for (int i = 0; i < 7; ++i) {
        const uint8_t bit = WochentagBit(i + 1);
        const QPixmap& box = (markedMask & bit) != 0 ? marked : (shownMask & bit) != 0 ? checked : unchecked;
        p.drawPixmap(rect.left() + EintragTextLinks + TagSlot * i, rect.top() + EintragTextOben, box);
    }
}

void TFrameSZTab::DrawEntry(QPainter& p, int col, int row, const QRect& rect)
{
    // Called only for rows 1..n, so Eintrag is not expected to return null here.
    const TSchaltzeit& e = *Eintrag(row - 1);
    const QColor face = SysColor(SystemColor::BtnFace);
    const bool zyklus = e.Ty == SZKindCycle;
    QColor back = Weiss;
    QString text = CellText(col, row);
    bool grau = false;
    // Fields that the entry's kind does not use are greyed and shown without text.
    switch (col) {
    case SZColNr: back = SZArtFarbe(e.Ty, e.Zu); break;
    case SZColStatus: grau = zyklus; break;
    case SZColImpuls: grau = e.Ty != SZKindPulse; break;
    case SZColPuls:
    case SZColPause:
    case SZColEndTag: grau = !zyklus; break;
    case SZColZyklusEnde: grau = !zyklus || e.Ed == EndlosMaske; break;
    // The second-day column is greyed unless exactly one day is set, but it keeps its boxes, so
    // its text is not cleared below.
    case SZColZweiteTage: grau = AnzahlWochentage(e.We) != 1; break;
    default: break;
    }
    if (grau) {
        back = face;
        if (col != SZColZweiteTage)
            text.clear();
    }
    // The type through weekday columns also highlight graph-marked entries; the other columns
    // highlight selection only.
    const bool markiert = (col >= SZColArt && col <= SZColWochentag) ? (e.Selected != 0 || e.GraphMark != 0)
                                                                     : e.Selected != 0;
    if (markiert)
        back = DisplayColor(back);
    p.fillRect(rect, back);
    p.setPen(col == SZColHinweis ? HighBitLevel(e.Code) : ContrastTextColor(back));

    // A cycle shows its single start day as a name; every other kind shows seven boxes in the
    // shown order.
    if (col == SZColWochentag && !zyklus) {
        DrawBoxes(p, rect, WochentagMaskeDrehen(e.We), WochentagMaskeDrehen(e.GraphMark), false);
        return;
    }
    if (col == SZColZweiteTage) {
        const int tage = AnzahlWochentage(e.We);
        // No first day draws empty boxes, and one first day draws the editable Fd. More days draw
        // the end mask computed by SZEntryEnd, greyed as read-only.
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
    if (row == 0) {
        // Header text joins the trimmed, non-empty name lines with the day letters or the format
        // line, following the same column rules as DrawHeader.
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
        // The "New" label goes in the same cell that DrawNewRow labels and LeftDown reacts to.
        return (col == SZColArt || (col == SZColStatus && !artSpalte)) ? tr_("New") : QString();
    }
    const TSchaltzeit* ep = Eintrag(row - 1);
    if (ep == nullptr)
        return {};
    const TSchaltzeit& e = *ep;
    const bool zyklus = e.Ty == SZKindCycle;
    const auto tage = [](uint8_t storedMask) {
        const uint8_t shown = WochentagMaskeDrehen(storedMask);
        QStringList days;
        for (int d = 1; d <= 7; ++d)
            if ((shown & WochentagBit(d)) != 0)
                days << WochentagKurz(d, true);
        return days.join(u' ');
    };
    switch (col) {
    // Right-aligns the 1-based row number in a field four characters wide.
    case SZColNr: return QStringLiteral("%1").arg(row, 4);
    case SZColArt: return SZArtText(e.Ty);
    case SZColStatus: return zyklus ? QString() : SZStatusText(e.Zu);
    case SZColZeit: return ZeitTextAuto(e.Ze, e.Ty == SZKindPulse ? 1 : 0);
    // A cycle has only one start day, so it shows that day's name instead of a list.
    case SZColWochentag: return zyklus ? WochentagName(ErsterWochentag(e.We)) : tage(e.We);
    case SZColImpuls: return e.Ty == SZKindPulse ? MinSecText(e.Im) : QString();
    case SZColPuls: return zyklus ? ZeitTextHMS(e.Pu) : QString();
    case SZColPause: return zyklus ? ZeitTextHMS(e.Pa) : QString();
    case SZColZyklusEnde: return zyklus && e.Ed != EndlosMaske ? ZeitText(e.En) : QString();
    case SZColEndTag:
        if (!zyklus)
            return {};
        return e.Ed == EndlosMaske ? EndlosText() : WochentagName(ErsterWochentag(e.Ed));
    case SZColZweiteZeit: return ZeitText(e.Fe);
    // Follows the same three cases as the boxes in DrawEntry: none, Fd, or the mask computed by
    // SZEntryEnd.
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

// ---- Mouse and keys -------------------------------------------------------------------

void TFrameSZTab::MouseDown(const TGridMouse& m)
{
    // Any press points the clipboard commands at switching entries, before the click is handled.
    ZwischenablageArt = ClipFocus::SwitchingEntries;
    if (m.Button == Qt::LeftButton)
        LeftDown(m);
    else if (m.Button == Qt::RightButton)
        RightDown(m);
}

void TFrameSZTab::LeftDown(const TGridMouse& m)
{
    // When the selection helper consumes the click, no editing starts.
    if (auswahl_->Klick(m))
        return;
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const int col = m.Cell.Col;
    const int row = m.Cell.Row;
    const int n = Anzahl();
    // A plain click clears an existing selection and refreshes the page if there was one.
    if (auswahl_->Aufheben())
        SeiteAktualisieren();
    // A click on the "New" row opens the type combo, or the status combo when there is no type
    // column, with item 0 preselected.
    if (row == n + 1) {
        MausNeueZeile = 0;
        grid->viewport()->update();
        if ((K() & KindBits::TypeColumn) != 0) {
            Eingabe(FeldNeuArt);
            KomboOeffnen(SZColArt, row, 0);
        } else {
            Eingabe(FeldNeuStatus);
            KomboOeffnen(SZColStatus, row, 0);
        }
        return;
    }
    TSchaltzeit& e = *Eintrag(row - 1);
    const bool zyklus = e.Ty == SZKindCycle;
    switch (col) {
    case SZColArt:
        Eingabe(FeldArt);
        // Without pulses the type list is point then cycle, so a cycle sits at index 1; otherwise
        // the kind value itself is used as the index.
        KomboOeffnen(SZColArt, row, e.Ty == SZKindCycle && (K() & KindBits::Pulses) == 0 ? 1 : e.Ty);
        return;
    case SZColStatus:
        if (zyklus)
            return;
        Eingabe(FeldStatus);
        KomboOeffnen(SZColStatus, row, 0);
        return;
    case SZColWochentag:
        if (zyklus) {
            Eingabe(FeldZyklusTag);
            KomboOeffnen(SZColWochentag, row, AngezeigtePosition(ErsterWochentag(e.We)));
            return;
        }
        // Toggles the stored bit of the clicked shown day; a click between boxes changes nothing
        // but still ends the current input.
        if (const int day = BoxUnterMaus(m.InCell); day != 0) {
            e.We = static_cast<uint8_t>(e.We ^ BitDesAngezeigtenTags(day));
            Geaendert();
        }
        Eingabe(0);
        return;
    case SZColEndTag:
        if (!zyklus) {
            Eingabe(0);
            return;
        }
        Eingabe(FeldEndTag);
        KomboOeffnen(SZColEndTag, row, e.Ed == EndlosMaske ? EndlosItem : AngezeigtePosition(ErsterWochentag(e.Ed)));
        return;
    case SZColZweiteTage:
        if (AnzahlWochentage(e.We) == 1) {
            // Only an entry with exactly one first day has an editable second day. Choosing the
            // day already set does nothing, so Fd always holds a single bit.
            if (const int day = BoxUnterMaus(m.InCell); day != 0 && BitDesAngezeigtenTags(day) != e.Fd) {
                e.Fd = BitDesAngezeigtenTags(day);
                Geaendert();
            }
        }
        Eingabe(0);
        return;
    default:
        break;
    }
    // A time column opens the editor only where Editierbar agrees, which mirrors the greyed cells.
    if (ZeitSpalte(col) && Editierbar(m)) {
        ZeitStarten(col, row, m.InCell);
        return;
    }
    Eingabe(0);
}

void TFrameSZTab::RightDown(const TGridMouse& m)
{
    // Right clicks on the header are ignored.
    if (m.Cell.Row < 1)
        return;
    Eingabe(FeldZwischenablage);
    // Right-clicking an unselected entry makes it the only selection and the anchor; a selected
    // entry keeps the whole selection for the popup.
    if (TSchaltzeit* e = Eintrag(m.Cell.Row - 1); e != nullptr && e->Selected == 0) {
        ClearAllSelections();
        e->Selected = 1;
        ankerZeile_ = m.Cell.Row - 1;
    }
    SeiteAktualisieren();
    // The shared edit popup, so that cut, copy and paste work from here as
    // from the date table and the graph.
    if (MainForm != nullptr && MainForm->ClipboardCommands() != nullptr)
        MainForm->ClipboardCommands()->EditPopupZeigen(ui->TntDrawGridSZTab->viewport()->mapToGlobal(m.Pos));
}

// Whether a click at this point would edit the cell.
bool TFrameSZTab::Editierbar(const TGridMouse& m) const
{
    // Repeats LeftDown's rules without changing anything, so that MouseMove can pick a cursor for
    // the cell under the mouse.
    const TSchaltzeit* ep = Eintrag(m.Cell.Row - 1);
    if (ep == nullptr)
        return false;
    const TSchaltzeit& e = *ep;
    const bool zyklus = e.Ty == SZKindCycle;
    switch (m.Cell.Col) {
    case SZColArt:
    case SZColZeit:
    case SZColZweiteZeit: return true;
    case SZColStatus: return !zyklus;
    case SZColWochentag: return zyklus || BoxUnterMaus(m.InCell) != 0;
    case SZColImpuls: return e.Ty == SZKindPulse;
    case SZColPuls:
    case SZColPause:
    case SZColEndTag: return zyklus;
    case SZColZyklusEnde: return zyklus && e.Ed != EndlosMaske;
    case SZColZweiteTage: {
        const int day = BoxUnterMaus(m.InCell);
        return AnzahlWochentage(e.We) == 1 && day != 0 && BitDesAngezeigtenTags(day) != e.Fd;
    }
    default: return false;
    }
}

void TFrameSZTab::MouseMove(const TGridMouse& m)
{
    auswahl_->Zeiger(m, [this, &m] { return Editierbar(m); }, 1);
    // The drag goes on at the last whole row.
    auswahl_->Ziehen(m, true);
}

void TFrameSZTab::MouseUp(const TGridMouse&)
{
    // The page is refreshed only when a drag selection ends with something selected.
    if (auswahl_->Loslassen() && AnySZSelected())
        SeiteAktualisieren();
}

void TFrameSZTab::TopLeftChanged()
{
    // Scrolling closes any open combo or time editor, since both were placed by cell position.
    const uint32_t code = EditFieldCode();
    if ((code >= FeldNeuStatus && code <= FeldEndTag) || ZeitFeld(code))
        Eingabe(0);
}

// ---- The in-place combo ---------------------------------------------------------------

void TFrameSZTab::KomboOeffnen(int col, int row, int item)
{
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    grid->viewport()->setCursor(Qt::ArrowCursor);
    const uint32_t k = K();
    {
        // Blocks the combo's signals while it is cleared, refilled and preset.
        const QSignalBlocker block(combo_);
        combo_->clear();
        if (col == SZColArt) {
            combo_->addItem(SZArtText(SZKindPoint));
            if ((k & KindBits::Pulses) != 0)
                combo_->addItem(SZArtText(SZKindPulse));
            if ((k & KindBits::Cycles) != 0)
                combo_->addItem(SZArtText(SZKindCycle));
        } else if (col == SZColStatus) {
            // Period channels offer states 2 and 3; other channels offer 0 and 1, plus 4..9 when
            // the device flag is set. KomboGewaehlt reverses this mapping.
            if ((k & KindBits::Periods) != 0) {
                combo_->addItem(SZStatusText(2));
                combo_->addItem(SZStatusText(3));
            } else {
                combo_->addItem(SZStatusText(0));
                combo_->addItem(SZStatusText(1));
                if ((DeviceInfo.FlagsA & FlagA::PointPeriodStates) != 0)
                    for (int s = 4; s <= 9; ++s)
                        combo_->addItem(SZStatusText(s));
            }
        } else {
            for (int d = 1; d <= 7; ++d)
                combo_->addItem(WochentagName(d, true));
            if (col == SZColEndTag)
                combo_->addItem(EndlosText());
        }
        // Every branch adds at least one item, so count - 1 is never negative and the clamp keeps
        // a stale index within the list.
        combo_->setCurrentIndex(std::clamp(item, 0, combo_->count() - 1));
    }
    const QRect cell = grid->CellRect(col, row);
    const QPoint at = grid->viewport()->mapTo(this, cell.topLeft());
    combo_->setGeometry(at.x(), at.y(), cell.width() + 5, cell.height());
    // The "New" row stores n here, which Eintrag resolves to null; the new-entry branches of
    // KomboGewaehlt do not use it.
    AktZeile = static_cast<uint16_t>(row - 1);
    combo_->show();
    combo_->raise();
    combo_->setFocus(Qt::MouseFocusReason);
    combo_->showPopup();
}

void TFrameSZTab::KomboGewaehlt(int index)
{
    const uint32_t code = EditFieldCode();
    // Activations that arrive after the input has left a combo field are ignored.
    if (!KomboFeld(code) || index < 0)
        return;
    const uint32_t k = K();
    const bool perioden = (k & KindBits::Periods) != 0;
    bool accepted = true;
    // The device cannot hold the entry in this program: said as a paste says it.
    bool refused = false;
    if (code == FeldNeuStatus || code == FeldStatus) {
        // With periods, index i maps to state 2 + i. Otherwise indexes 0 and 1 stay as they are
        // and higher indexes skip two, so index 2 maps to state 4, undoing the list built in
        // KomboOeffnen.
        const uint8_t state = static_cast<uint8_t>(perioden ? 2 + index : index < 2 ? index : index + 2);
        if (code == FeldNeuStatus) {
            TSchaltzeit e = NewSZEntry();
            e.Ty = perioden ? SZKindPeriod : SZKindPoint;
            e.Zu = state;
            // A new period entry gets one minute added to Fe; that value is copied onto the added
            // entry below.
            if (perioden)
                ZeitPlusMinuten(e.Fe, 1);
            accepted = SZEntryAccepted(e, AktKanal);
            // refused is set only when the channel accepts the entry but the program cannot hold
            // it; that case is then reported after the input closes.
            refused = accepted && !SZEntryFitsProgram(e, AktProgramm);
            accepted = accepted && !refused;
            if (accepted) {
                if (TSchaltzeit* neu = AddSZEntry(e.Ty, e.Zu))
                    neu->Fe = e.Fe;
            }
        } else if (TSchaltzeit* e = Eintrag(AktZeile); e != nullptr) {
            // Tests a changed copy first, so a rejected state leaves the real entry untouched.
            TSchaltzeit changed = *e;
            changed.Zu = state;
            accepted = SZEntryAccepted(changed, AktKanal);
            if (accepted) {
                e->Zu = state;
                // The chosen state becomes NaechsterZustand and is then passed through
                // ToggleNaechsterZustand, so the next new entry's state follows from this choice.
                NaechsterZustand = state;
                ToggleNaechsterZustand();
            }
        } else {
            accepted = false;
        }
    } else if (code == FeldNeuArt || code == FeldArt) {
        uint8_t kind = static_cast<uint8_t>(index);
        // Reverses the mapping of LeftDown: without pulses, index 1 is the cycle.
        if (index == 1 && (k & KindBits::Pulses) == 0)
            kind = SZKindCycle;
        if (code == FeldNeuArt) {
            TSchaltzeit e = NewSZEntry();
            e.Ty = kind;
            e.Zu = NaechsterZustand;
            accepted = SZEntryAccepted(e, AktKanal);
            if (accepted) {
                AddSZEntry(kind, NaechsterZustand);
                ToggleNaechsterZustand();
            }
        } else if (TSchaltzeit* e = Eintrag(AktZeile); e != nullptr) {
            TSchaltzeit changed = *e;
            changed.Ty = kind;
            accepted = SZEntryAccepted(changed, AktKanal);
            if (accepted) {
                e->Ty = kind;
                // A cycle keeps only its first weekday, matching the single day name it shows.
                if (kind == SZKindCycle)
                    NurErsterWochentag(e->We);
            }
        } else {
            accepted = false;
        }
    } else if (TSchaltzeit* e = Eintrag(AktZeile); e != nullptr) {
        // Index 7 exists only in the end-day combo. Indexes 0..6 set the single bit of shown day
        // index + 1 in We or Ed.
        if (code == FeldEndTag && index == EndlosItem)
            e->Ed = EndlosMaske;
        else if (index < 7)
            (code == FeldZyklusTag ? e->We : e->Ed) = BitDesAngezeigtenTags(index + 1);
    } else {
        accepted = false;
    }
    // Even a rejected choice closes the input, and the refusal message is shown only after that.
    if (accepted)
        Geaendert();
    Eingabe(0);
    if (refused && MainForm != nullptr)
        MainForm->Meldung(MessageDeviceDoesNotSupportAll);
}

void TFrameSZTab::CombosVerbergen(uint32_t id)
{
    // Part bits are stripped first, so the combo stays open only while the new input is itself a
    // combo field.
    if (KomboFeld(id & ~EditPartBits))
        return;
    combo_->hidePopup();
    combo_->hide();
}

bool TFrameSZTab::TagesTaste(QKeyEvent* event)
{
    // On a cell of day boxes the keys 1 to 7 click the shown day's box, as
    // the mouse does; Return has no single box to click there.
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const TGridCoord c = grid->CurrentCell();
    const TSchaltzeit* e = Eintrag(c.Row - 1);
    // Only the day-box cells of entries take these keys; the weekday cell of a cycle is a combo
    // instead.
    if (e == nullptr || (c.Col != SZColWochentag && c.Col != SZColZweiteTage)
        || (c.Col == SZColWochentag && e->Ty == SZKindCycle))
        return false;
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_7 && event->modifiers() == Qt::NoModifier) {
        const int i = key - Qt::Key_1;
        // Fakes a click at the centre of box i so that LeftDown handles the key exactly as a mouse
        // click. For example, key 3 gives i = 2 and x = 48 + EintragTextLinks + CheckBildGroesse /
        // 2.
        grid->ClickCell(c.Col, c.Row, Qt::LeftButton,
            QPoint(TagSlot * i + EintragTextLinks + CheckBildGroesse / 2, EintragTextOben + CheckBildGroesse / 2));
        return true;
    }
    // Return, Enter and F2 are consumed on these cells so that the grid does not act on them; all
    // other keys go back to the grid.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2;
}

// ---- Times ------------------------------------------------------------------------------

void TFrameSZTab::ZeitStarten(int col, int row, const QPoint& inCell)
{
    const TSchaltzeit* e = Eintrag(row - 1);
    if (e == nullptr)
        return;
    // Describes how each time column is edited: field code, display format, maximum value, whether
    // it may wrap past midnight, and whether the editor needs extra width.
    struct Art {
        uint32_t Code;
        uint32_t Show;
        TZeit Max;
        bool Wrap;
        bool Breit; // hh:mm:ss: wider than the cell
    };
    Art a{};
    switch (col) {
    case SZColZeit:
        a = e->Ty == SZKindPulse ? Art{FeldZeit, TFrameZeit::ShowHMS, {23, 59, 59}, false, true}
                               : Art{FeldZeit, TFrameZeit::ShowHM, {23, 59, 0}, false, false};
        break;
    case SZColImpuls: a = {FeldImpuls, TFrameZeit::ShowMS, {23, 59, 59}, false, false}; break;
    case SZColPuls: a = {FeldPuls, TFrameZeit::ShowHMS, {17, 59, 59}, false, true}; break;
    case SZColPause: a = {FeldPause, TFrameZeit::ShowHMS, {17, 59, 59}, false, true}; break;
    case SZColZyklusEnde: a = {FeldEnde, TFrameZeit::ShowHM, {23, 59, 0}, false, false}; break;
    // Only the second time may wrap; ZeitGeaendert then shifts its day.
    case SZColZweiteZeit: a = {FeldZweiteZeit, TFrameZeit::ShowHM, {23, 59, 0}, true, false}; break;
    default: return;
    }
    // The part under the mouse, measured from the left of the time text.
    const int x = inCell.x() - EintragTextLinks;
    const int w = TextMasse.Breite00Punkt;
    // Picks the time part under the mouse by measuring x in widths of the two-digit text; the part
    // is ORed into the field code so editing starts there.
    const uint32_t part = a.Show == TFrameZeit::ShowHMS ? LevelFlag3(x, w)
        : a.Show == TFrameZeit::ShowMS                  ? LevelFlagHigh(x, w)
                                                        : LevelFlagLow(x, w);
    // AktZeile must be set before the input starts, because ZeitGeaendert finds the entry through
    // it.
    AktZeile = static_cast<uint16_t>(row - 1);
    Eingabe(a.Code | part);
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const QRect cell = grid->CellRect(col, row);
    const QPoint at = EditorPlatz(grid, this, col, row);
    // Editors that show hh:mm:ss get a fixed width of 64 pixels; the others match the cell.
    const QRect ort(at, QSize(a.Breit ? 64 : cell.width(), EintragZeilenHoehe));
    // Opens the editor on the entry's current value for this column, and the chain matches the
    // column cases in the switch above.
    const TZeit value = col == SZColZeit ? e->Ze
        : col == SZColImpuls             ? e->Im
        : col == SZColPuls               ? e->Pu
        : col == SZColPause              ? e->Pa
        : col == SZColZyklusEnde         ? e->En
                                         : e->Fe;
    ZeitEditorOeffnen(this, {a.Show, a.Show, {0, 0, 0}, a.Max, a.Wrap, false}, ort, 4, value,
        [this] { ZeitGeaendert(); });
}

void TFrameSZTab::ZeitGeaendert()
{
    TSchaltzeit* e = Eintrag(AktZeile);
    // Does nothing once the entry is gone or the input is no longer a time field.
    if (e == nullptr || !ZeitFeld(AktEingabe))
        return;
    // SetZeitValue writes into the field chosen by the current input code.
    SetZeitValue(FrameZeit->GetZeit());
    if (EditFieldCode() == FeldZweiteZeit) {
        // The second point ran past midnight: its day moves with it.
        if (FrameZeit->CarryDay() > 0)
            WochentagMaskeRotieren(e->Fd, 1);
        else if (FrameZeit->CarryDay() < 0)
            WochentagMaskeRotieren(e->Fd, 6);
    }
    Geaendert();
}

// ---- Storing and commands -----------------------------------------------------------------

void TFrameSZTab::Geaendert()
{
    // Stores the input before the refresh, so the page redraws from the changed data.
    EingabeGespeichert();
    SeiteAktualisieren();
}

void TFrameSZTab::SeiteAktualisieren()
{
    // SeiteNeuZeigen receives this table's Aktualisieren as its refresh step.
    SeiteNeuZeigen([this] { Aktualisieren(); });
}

void TFrameSZTab::Eingabe(uint32_t id)
{
    // An id of 0 ends any open input; that is how every handler here closes its combo or time
    // editor.
    EingabeSetzen(id);
}
