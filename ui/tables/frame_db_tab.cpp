#include "tables/frame_db_tab.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_db_tab.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/cursors.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_zeit.h"
#include "grid/column_fit.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "rules/db_rules.h"
#include "rules/entry_spans.h"
#include "rules/field_codes.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/dialog_result.h"
#include "shell/forms.h"
#include "holidays/form_feiertag_db.h"
#include "tables/entry_grid.h"
#include "tables/row_selection.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"
#include "time/weekday_masks.h"
#include "io/clock.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using namespace FieldCodes::DBTab;

constexpr int BandHoehe = 20;
constexpr int TextLinks = EintragTextLinks;
constexpr int TextOben = EintragTextOben;
constexpr int FeiertagLinks = 91;
constexpr int OsterTage = 256;
constexpr int CnyTage = 41;

const QColor Weiss(0xFF, 0xFF, 0xFF);
const QColor Rot(0xFF, 0x00, 0x00);

// The fields edited over this table's cells.
bool EigenesFeld(uint32_t code)
{
    return (code >= FeldSd && code <= FeldEd2016) || code == FeldRegel || code == FeldDd || code == FeldDw
        || code == FeldArt || code == FeldNeuArt || code == FeldSo || code == FeldEo || code == FeldSc
        || code == FeldEc || code == FeldSt || code == FeldEt;
}

bool SerienUndRegeln()
{
    return (DeviceInfo.FlagsA & FlagA::DateKindsSeriesRule) != 0;
}

bool DatumsArt(uint8_t ty)
{
    return ty == DBKindFixed || ty == DBKindSeries;
}

} // namespace

std::vector<uint8_t> DBArtenListe(bool neueZeile)
{
    std::vector<uint8_t> kinds;
    kinds.reserve(7);
    for (const uint8_t k : {DBKindFixed, DBKindEveryYear, DBKindEaster})
        kinds.push_back(k);
    if (SerienUndRegeln())
        for (const uint8_t k : {DBKindSeries, DBKindWeekdayRule, DBKindChineseNewYear})
            kinds.push_back(k);
    if (neueZeile)
        kinds.push_back(DBArtFeiertageAnwenden);
    return kinds;
}

int WochentagItem(int storedWeekday)
{
    // A damaged file may hold any number here: the item stays in 0..6.
    const int v = (storedWeekday - 1 - FirstWeekdayOffset) % 7;
    return v < 0 ? v + 7 : v;
}

TFrameDBTab::TFrameDBTab(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::TFrameDBTab>())
{
    ui->setupUi(this);
    setFont(ArialPixel(11));
    QFont heading = ArialPixel(12);
    heading.setBold(true);
    ui->TntLabelDateRange->setFont(heading);
    TDrawGrid* grid = ui->TntDrawGridDB;
    grid->setFont(ArialPixel(11));
    EintragsGridEinrichten(grid, DBColCount, Qt::Vertical | Qt::Horizontal);
    for (int c = 0; c < DBColCount; ++c)
        grid->SetColWidth(c, DBTabSpaltenBreiten[static_cast<size_t>(c)]);
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    grid->OnMouseMove = [this](const TGridMouse& m) { MouseMove(m); };
    grid->OnMouseUp = [this](const TGridMouse& m) { MouseUp(m); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    grid->OnMouseLeave = [this] {
        if (MausNeueZeile == 2) {
            MausNeueZeile = 0;
            ui->TntDrawGridDB->viewport()->update();
        }
    };
    connect(grid, &TDrawGrid::TopLeftChanged, this, [this] { Eingabe(0); });
    auswahl_ = std::make_unique<TZeilenAuswahl>(grid, ankerZeile_,
        TZeilenRegeln{[this] { return Anzahl(); },
            [this](int i) {
                TDatumsBereich* e = Eintrag(i);
                return e != nullptr ? &e->Selected : nullptr;
            },
            SelectDBRange, AnyDBSelected, CommitDBRange});
    grid->installEventFilter(this);

    for (QComboBox* c : {ui->TntComboBoxTyp, ui->TntComboBoxOstern, ui->TntComboBoxCNY, ui->TntComboBoxFeiertag})
        c->hide();
    for (QComboBox* c : {ui->TntComboBoxTyp, ui->TntComboBoxOstern, ui->TntComboBoxCNY, ui->TntComboBoxFeiertag,
             ui->TntComboBoxTag, ui->TntComboBoxWochentag, ui->TntComboBoxMonat})
        ZellenKomboEinrichten(c, grid);
    ui->PanelWochenRegel->hide();
    ui->TntComboBoxOstern->setMaxVisibleItems(24);
    ui->TntComboBoxCNY->setMaxVisibleItems(24);
    ui->TntComboBoxMonat->setMaxVisibleItems(13);
    connect(ui->TntComboBoxTyp, &QComboBox::activated, this, [this](int i) { TypGewaehlt(i); });
    connect(ui->TntComboBoxOstern, &QComboBox::activated, this, [this](int i) { TagGewaehlt(i); });
    connect(ui->TntComboBoxCNY, &QComboBox::activated, this, [this](int i) { TagGewaehlt(i); });
    const auto regel = [this](int) {
        TDatumsBereich* e = Eintrag(AktZeile);
        if (e == nullptr || EditFieldCode() != FeldRegel)
            return;
        e->Wt = ui->TntComboBoxTag->currentIndex() + 1;
        e->Ww = WochentagVerschieben(ui->TntComboBoxWochentag->currentIndex() + 1);
        e->Wm = ui->TntComboBoxMonat->currentIndex();
        // The panel stays open for the next choice.
        EingabeGespeichert();
        SeiteAktualisieren();
    };
    for (QComboBox* c : {ui->TntComboBoxTag, ui->TntComboBoxWochentag, ui->TntComboBoxMonat})
        connect(c, &QComboBox::activated, this, regel);

    SetEingabeBesitzer(this, [this](uint32_t id) { CombosVerbergen(id); });
    gridBreite_ = 0;
}

TFrameDBTab::~TFrameDBTab() = default;

TDrawGrid* TFrameDBTab::Grid() const { return ui->TntDrawGridDB; }
QComboBox* TFrameDBTab::ComboTyp() const { return ui->TntComboBoxTyp; }
QComboBox* TFrameDBTab::ComboOstern() const { return ui->TntComboBoxOstern; }
QComboBox* TFrameDBTab::ComboCNY() const { return ui->TntComboBoxCNY; }
QComboBox* TFrameDBTab::ComboTag() const { return ui->TntComboBoxTag; }
QComboBox* TFrameDBTab::ComboWochentag() const { return ui->TntComboBoxWochentag; }
QComboBox* TFrameDBTab::ComboMonat() const { return ui->TntComboBoxMonat; }
QWidget* TFrameDBTab::PanelWochenRegel() const { return ui->PanelWochenRegel; }

int TFrameDBTab::Anzahl() const
{
    const TP* p = TabellenProgramm();
    return p != nullptr ? static_cast<int>(p->DB.size()) : 0;
}

TDatumsBereich* TFrameDBTab::Eintrag(int index) const
{
    TP* p = TabellenProgramm();
    if (p == nullptr || index < 0 || index >= static_cast<int>(p->DB.size()))
        return nullptr;
    return &p->DB[static_cast<size_t>(index)];
}

// ---- Life cycle -------------------------------------------------------------------

void TFrameDBTab::Initialisieren()
{
    if (KanalIstSignalZiel(AktKanal)) {
        hide();
        return;
    }
    show();
    TDrawGrid* grid = ui->TntDrawGridDB;
    SpaltenSetzen();
    auswahl_->Zuruecksetzen();
    ListenFuellen();
    grid->viewport()->update();
}

void TFrameDBTab::SpaltenSetzen()
{
    TDrawGrid* grid = ui->TntDrawGridDB;
    const QFontMetrics fm(grid->font());
    gridBreite_ = 0;
    spalten_.clear();
    for (int c = 0; c < DBColCount; ++c) {
        int w = DBTabSpaltenBreiten[static_cast<size_t>(c)];
        // A translated heading may be longer than the column: the column
        // grows so that it shows whole. "Start" and "End" head two columns.
        const bool spans = c == DBColStart || c == DBColEnde;
        int kopf = 0;
        for (const QString& text : {spans ? QString() : DBTabSpalteText(c), DBTabSpalte2Text(c), DBTabFormatText(c)})
            if (!text.isEmpty())
                kopf = std::max(kopf, fm.horizontalAdvance(text) + 2 * TextLinks);
        w = std::max(w, kopf);
        if (c == DBColWiederholung && !SerienUndRegeln())
            w = -1;
        // The kind, the dates and the hint give up room on a narrow screen.
        const bool breit = c == DBColArt || spans || c == DBColHinweis;
        spalten_.push_back({w, kopf, breit});
        if (w >= 0)
            gridBreite_ += w + 1;
    }
    gridBreite_ += DBTabRandBreite;
    Einpassen();
}

void TFrameDBTab::ListenFuellen()
{
    QComboBox* ostern = ui->TntComboBoxOstern;
    ostern->clear();
    for (int c = 0; c < OsterTage; ++c)
        ostern->addItem(OsterTagText(c, true));
    QComboBox* cny = ui->TntComboBoxCNY;
    cny->clear();
    for (int c = 0; c < CnyTage; ++c)
        cny->addItem(ChinaNeujahrTagText(c, true));
    ui->TntComboBoxTag->clear();
    for (int w = 1; w <= 5; ++w)
        ui->TntComboBoxTag->addItem(WocheImMonatText(w));
    ui->TntComboBoxWochentag->clear();
    for (int d = 1; d <= 7; ++d)
        ui->TntComboBoxWochentag->addItem(WochentagName(d, true));
    ui->TntComboBoxMonat->clear();
    for (int m = 0; m <= 12; ++m)
        ui->TntComboBoxMonat->addItem(MonatRegelText(m));
}

void TFrameDBTab::Aktualisieren()
{
    if (isHidden())
        return;
    TDrawGrid* grid = ui->TntDrawGridDB;
    EintragsZeilen(grid, Anzahl());
    CheckDBEntries(AktKanal, AktProgramm);
    UpdateChannelErrorFlag(AktKanal);
    grid->viewport()->update();
}

void TFrameDBTab::UeberschriftZeigen(bool show)
{
    ui->TntLabelDateRange->setVisible(show);
    Einpassen();
}

void TFrameDBTab::Einpassen()
{
    TDrawGrid* grid = ui->TntDrawGridDB;
    const int top = ui->TntLabelDateRange->isHidden() ? 4 : 24;
    const int left = grid->x();
    const int platz = std::max(0, width() - left);
    if (!spalten_.empty()) {
        const std::vector<int> breiten = SpaltenEinpassen(spalten_, DBTabRandBreite, platz);
        for (int c = 0; c < static_cast<int>(breiten.size()); ++c)
            if (grid->ColWidth(c) != breiten[static_cast<size_t>(c)])
                grid->SetColWidth(c, breiten[static_cast<size_t>(c)]);
    }
    const int breite = gridBreite_ > 0 ? gridBreite_ : grid->ColumnsWidth() + DBTabRandBreite;
    grid->setGeometry(left, top, std::min(breite, platz), std::max(0, height() - top));
}

void TFrameDBTab::ZeileZeigen(int i)
{
    EintragZeigen(ui->TntDrawGridDB, i);
}

void TFrameDBTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (ui->TntComboBoxOstern->count() > 0) {
            ListenFuellen();
            SpaltenSetzen();
        }
        ui->TntDrawGridDB->viewport()->update();
    }
    QFrame::changeEvent(event);
}

void TFrameDBTab::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // An editor over a cell would no longer lie over it; an edit of the
    // page's other fields goes on (the page lays itself out again when one
    // of the shared editors shows).
    if (MainForm != nullptr && MainForm->ProjektStatus() != 0 && EigenesFeld(EditFieldCode()))
        Eingabe(0);
    Einpassen();
}

bool TFrameDBTab::eventFilter(QObject* watched, QEvent* event)
{
    // The Edit menu's clipboard commands work on the table with the focus.
    if (watched == ui->TntDrawGridDB && event->type() == QEvent::FocusIn)
        ZwischenablageArt = ClipFocus::DateEntries;
    return QFrame::eventFilter(watched, event);
}

void TFrameDBTab::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    Eingabe(0);
    QFrame::mousePressEvent(event);
}

// ---- Drawing ------------------------------------------------------------------------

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
    p.fillRect(QRect(left, top, rect.width() + (wider ? 1 : 0), BandHoehe), face);
    p.fillRect(QRect(left, top + BandHoehe, rect.width(), rect.height() - BandHoehe), face);
    p.setPen(ContrastTextColor(face));
    const auto centred = [&](int y, const QString& text) {
        TextOut(p, left + std::max(1, (rect.width() - TextWidth(p, text)) / 2), y, text);
    };
    // A heading longer than its column is cut at the column's edge rather
    // than written over its neighbour; "Start" and "End" span two columns.
    p.save();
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

bool TFrameDBTab::Editierbar(int col, const TDatumsBereich& e) const
{
    const bool regel = e.Ty == DBKindWeekdayRule;
    switch (col) {
    case DBColArt:
    case DBColStart:
    case DBColStartZeit: return true;
    case DBColEnde:
    case DBColEndZeit: return !regel;
    case DBColDauer: return regel;
    case DBColWiederholung: return e.Ty == DBKindSeries;
    default: return false;
    }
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
    const TDatumsBereich& e = *Eintrag(row - 1);
    const QColor face = SysColor(SystemColor::BtnFace);
    QColor back = Weiss;
    bool rechts = false;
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
    p.setPen(col == DBColHinweis ? Rot : ContrastTextColor(back));
    if (rechts) {
        TextOut(p, rect.right() + 1 - 4 - TextWidth(p, text), rect.top() + TextOben, text);
        return;
    }
    if (col == DBColStart || col == DBColEnde) {
        // The date, and the name of a holiday on it beside.
        const bool datum = DatumsArt(e.Ty) || e.Ty == DBKindEveryYear;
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
    case DBColNr: return QStringLiteral("%1").arg(row, 4);
    case DBColArt: return DBArtText(e.Ty);
    case DBColStart: return tag(true);
    case DBColStartZeit: return ZeitText(e.St);
    case DBColEnde: return tag(false);
    case DBColEndZeit: return e.Ty == DBKindWeekdayRule ? QString() : ZeitText(e.Et);
    case DBColDauer: {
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

// ---- Mouse --------------------------------------------------------------------------

void TFrameDBTab::MouseDown(const TGridMouse& m)
{
    ZwischenablageArt = ClipFocus::DateEntries;
    if (m.Button == Qt::LeftButton)
        LeftDown(m);
    else if (m.Button == Qt::RightButton)
        RightDown(m);
}

void TFrameDBTab::LeftDown(const TGridMouse& m)
{
    if (auswahl_->Klick(m))
        return;
    TDrawGrid* grid = ui->TntDrawGridDB;
    const int col = m.Cell.Col;
    const int row = m.Cell.Row;
    const int n = Anzahl();
    const int i = row - 1;
    if (auswahl_->Aufheben())
        grid->viewport()->update();
    if (row == n + 1) {
        MausNeueZeile = 0;
        grid->viewport()->update();
        grid->SetLeftCol(0);
        Eingabe(FeldNeuArt);
        TypOeffnen(row, -1);
        return;
    }
    TDatumsBereich& e = *Eintrag(i);
    AktZeile = static_cast<uint16_t>(i);
    const uint8_t ty = e.Ty;
    switch (col) {
    case DBColArt:
        Eingabe(FeldArt);
        TypOeffnen(row, ty);
        return;
    case DBColStart:
    case DBColEnde: GrenzeStarten(e, col, row); return;
    case DBColStartZeit: ZeitStarten(col, row, m.InCell); return;
    case DBColEndZeit:
        if (ty == DBKindWeekdayRule)
            Eingabe(0);
        else
            ZeitStarten(col, row, m.InCell);
        return;
    case DBColDauer:
        if (ty == DBKindWeekdayRule)
            ZahlStarten(FeldDd, col, row);
        else
            Eingabe(0);
        return;
    case DBColWiederholung:
        if (ty == DBKindSeries)
            ZahlStarten(FeldDw, col, row);
        else
            Eingabe(0);
        return;
    default: Eingabe(0); return;
    }
}

// The start or the end of an entry, in the editor of its kind: a date, an
// Easter or Chinese-New-Year day, or (at the start) the weekday rule.
void TFrameDBTab::GrenzeStarten(const TDatumsBereich& e, int col, int row)
{
    const bool start = col == DBColStart;
    const uint8_t ty = e.Ty;
    if (DatumsArt(ty))
        DatumStarten(start ? FeldSd : FeldEd, col, row);
    else if (ty == DBKindEveryYear)
        DatumStarten(start ? FeldSd2016 : FeldEd2016, col, row);
    else if (ty == DBKindEaster) {
        Eingabe(start ? FeldSo : FeldEo);
        KomboOeffnen(ui->TntComboBoxOstern, col, row, start ? e.So : e.Eo, 2, 16);
    } else if (ty == DBKindWeekdayRule && start) {
        Eingabe(FeldRegel);
        RegelOeffnen(row);
    } else if (ty == DBKindChineseNewYear) {
        Eingabe(start ? FeldSc : FeldEc);
        KomboOeffnen(ui->TntComboBoxCNY, col, row, start ? e.Sc : e.Ec, 2, 16);
    } else {
        Eingabe(0);
    }
}

void TFrameDBTab::RightDown(const TGridMouse& m)
{
    if (m.Cell.Row < 1)
        return;
    Eingabe(FeldZwischenablage);
    if (TDatumsBereich* e = Eintrag(m.Cell.Row - 1); e != nullptr && e->Selected == 0) {
        ClearAllSelections();
        e->Selected = 1;
        ankerZeile_ = m.Cell.Row - 1;
    }
    ui->TntDrawGridDB->viewport()->update();
    if (MainForm != nullptr && MainForm->ClipboardCommands() != nullptr)
        MainForm->ClipboardCommands()->EditPopupZeigen(ui->TntDrawGridDB->viewport()->mapToGlobal(m.Pos));
}

void TFrameDBTab::MouseMove(const TGridMouse& m)
{
    auswahl_->Zeiger(m, [this, &m] { return Editierbar(m.Cell.Col, *Eintrag(m.Cell.Row - 1)); }, 2);
    // The drag goes on only past the last whole row.
    auswahl_->Ziehen(m, false);
}

void TFrameDBTab::MouseUp(const TGridMouse&)
{
    if (auswahl_->Loslassen())
        ui->TntDrawGridDB->viewport()->update();
}

// ---- In-place controls ----------------------------------------------------------------

void TFrameDBTab::KomboOeffnen(QComboBox* combo, int col, int row, int item, int dx, int extraWidth)
{
    TDrawGrid* grid = ui->TntDrawGridDB;
    grid->viewport()->setCursor(Qt::ArrowCursor);
    {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(std::clamp(item, 0, combo->count() - 1));
    }
    const QRect cell = grid->CellRect(col, row);
    const QPoint at = grid->viewport()->mapTo(this, cell.topLeft());
    combo->setGeometry(at.x() + dx, at.y(), cell.width() + extraWidth, cell.height());
    combo->show();
    combo->raise();
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
}

void TFrameDBTab::TypOeffnen(int row, int kind)
{
    QComboBox* combo = ui->TntComboBoxTyp;
    typArten_ = DBArtenListe(kind < 0);
    int item = 0;
    {
        const QSignalBlocker block(combo);
        combo->clear();
        for (size_t i = 0; i < typArten_.size(); ++i) {
            const uint8_t k = typArten_[i];
            combo->addItem(k == DBArtFeiertageAnwenden ? tr_("Apply Public Holidays") + QStringLiteral(" ...")
                                                       : DBArtText(k));
            if (k == kind)
                item = static_cast<int>(i);
        }
    }
    KomboOeffnen(combo, DBColArt, row, item, 0, 5);
}

void TFrameDBTab::RegelOeffnen(int row)
{
    const TDatumsBereich* e = Eintrag(row - 1);
    if (e == nullptr)
        return;
    ui->TntDrawGridDB->viewport()->setCursor(Qt::ArrowCursor);
    for (QComboBox* c : {ui->TntComboBoxTag, ui->TntComboBoxWochentag, ui->TntComboBoxMonat}) {
        const QSignalBlocker block(c);
        const int item = c == ui->TntComboBoxTag ? e->Wt - 1 : c == ui->TntComboBoxWochentag ? WochentagItem(e->Ww) : e->Wm;
        c->setCurrentIndex(std::clamp(item, 0, c->count() - 1));
    }
    TDrawGrid* grid = ui->TntDrawGridDB;
    const QRect cell = grid->CellRect(DBColStart, row);
    const QPoint at = grid->viewport()->mapTo(this, cell.topLeft()) + QPoint(2, 0);
    ui->PanelWochenRegel->move(at);
    ui->PanelWochenRegel->show();
    ui->PanelWochenRegel->raise();
    ui->TntComboBoxTag->setFocus(Qt::MouseFocusReason);
}

void TFrameDBTab::TypGewaehlt(int index)
{
    const uint32_t code = EditFieldCode();
    if ((code != FeldArt && code != FeldNeuArt) || index < 0 || index >= static_cast<int>(typArten_.size()))
        return;
    const uint8_t k = typArten_[static_cast<size_t>(index)];
    bool geaendert = true;
    if (code == FeldNeuArt) {
        if (k == DBArtFeiertageAnwenden) {
            Eingabe(0);
            // Only entries the dialog added make a change; a cancelled dialog
            // leaves the project as it was.
            geaendert = FormFeiertagDB != nullptr && FormFeiertagDB->exec() == DialogResult::Ok;
            Initialisieren();
        } else {
            AddDBEntry(k);
        }
    } else if (TDatumsBereich* e = Eintrag(AktZeile); e != nullptr) {
        e->Ty = k;
    } else {
        geaendert = false;
    }
    Eingabe(0);
    if (geaendert)
        Geaendert();
    else
        SeiteAktualisieren();
}

void TFrameDBTab::TagGewaehlt(int index)
{
    TDatumsBereich* e = Eintrag(AktZeile);
    const uint32_t code = EditFieldCode();
    if (e == nullptr || index < 0)
        return;
    const auto value = static_cast<uint8_t>(index);
    switch (code) {
    case FeldSo: e->So = value; break;
    case FeldEo: e->Eo = value; break;
    case FeldSc: e->Sc = value; break;
    case FeldEc: e->Ec = value; break;
    default: return;
    }
    Eingabe(0);
    Geaendert();
}

void TFrameDBTab::CombosVerbergen(uint32_t id)
{
    const uint32_t code = id & ~EditPartBits;
    const auto weg = [](QComboBox* c) {
        c->hidePopup();
        c->hide();
    };
    if (code != FeldArt && code != FeldNeuArt)
        weg(ui->TntComboBoxTyp);
    if (code != FeldSo && code != FeldEo)
        weg(ui->TntComboBoxOstern);
    if (code == FeldSc || code == FeldEc) {
        ui->PanelWochenRegel->hide();
    } else {
        weg(ui->TntComboBoxCNY);
        if (code != FeldRegel)
            ui->PanelWochenRegel->hide();
    }
}

// ---- Popup editors ----------------------------------------------------------------------

// Field id of the entry in grid row row becomes the edited one, with the
// popup editors on this table; nullptr when the row holds no entry.
const TDatumsBereich* TFrameDBTab::EditorNehmen(uint32_t id, int row)
{
    const TDatumsBereich* e = Eintrag(row - 1);
    if (e == nullptr)
        return nullptr;
    AktZeile = static_cast<uint16_t>(row - 1);
    Eingabe(id);
    TakeEditors(this);
    return e;
}

void TFrameDBTab::ZeitStarten(int col, int row, const QPoint&)
{
    // Only the hour may change: the part is always the hour.
    const TDatumsBereich* e = EditorNehmen((col == DBColStartZeit ? FeldSt : FeldEt) | EditPartHour, row);
    if (e == nullptr)
        return;
    const TZeitEditorArt art{EditPartHour, TFrameZeit::ShowHM, {0, 0, 0}, {23, 0, 0}, false, false};
    const QPoint at = EditorPlatz(ui->TntDrawGridDB, this, col, row);
    ZeitEditorOeffnen(this, art, QRect(at, QSize(56, EintragZeilenHoehe)), 4, col == DBColStartZeit ? e->St : e->Et,
        [this] { ZeitGeaendert(); });
}

void TFrameDBTab::DatumStarten(uint32_t code, int col, int row)
{
    const TDatumsBereich* e = EditorNehmen(code, row);
    if (e == nullptr)
        return;
    FrameDate->OnChange = [this] { DatumGeaendert(); };
    FrameDate->DrawStyle = (code == FeldSd2016 || code == FeldEd2016) ? 2 : 0;
    FrameDate->MinDate = DatumZuDateTime(TDatum{2008, 1, 1});
    FrameDate->MaxDate = DatumZuDateTime(TDatum{2099, 12, 31});
    const QPoint at = EditorPlatz(ui->TntDrawGridDB, this, col, row);
    FrameDate->Platzieren(at.x(), at.y(), 85, EintragZeilenHoehe, 4, 8);
    const TDatum& d = code == FeldSd ? e->Sd : code == FeldEd ? e->Ed : code == FeldSd2016 ? e->Sd2016 : e->Ed2016;
    FrameDate->Zeigen(DatumZuDateTime(d));
}

void TFrameDBTab::ZahlStarten(uint32_t code, int col, int row)
{
    const TDatumsBereich* e = EditorNehmen(code, row);
    if (e == nullptr)
        return;
    FrameInt->OnChange = [this] { ZahlGeaendert(); };
    FrameInt->MinValue = 1;
    FrameInt->MaxValue = code == FeldDd ? 99 : 200;
    TDrawGrid* grid = ui->TntDrawGridDB;
    const QPoint at = EditorPlatz(grid, this, col, row);
    FrameInt->Platzieren(at.x(), at.y(), grid->CellRect(col, row).width(), EintragZeilenHoehe, 4);
    FrameInt->SetIntValue(code == FeldDd ? e->Dd : e->Dw);
    FrameInt->Zeigen();
}

void TFrameDBTab::ZeitGeaendert()
{
    if (Eintrag(AktZeile) == nullptr || !ZeitFeld(AktEingabe))
        return;
    SetZeitValue(FrameZeit->GetZeit());
    Geaendert();
}

void TFrameDBTab::DatumGeaendert()
{
    if (Eintrag(AktZeile) == nullptr || !DatumFeld(AktEingabe))
        return;
    SetDateTimeValue(FrameDate->Date());
    Geaendert();
}

void TFrameDBTab::ZahlGeaendert()
{
    if (Eintrag(AktZeile) == nullptr || !IntFeld(AktEingabe))
        return;
    SetZahlValue(FrameInt->IntValue());
    // The repetition numbers keep no undo step, as the program's other
    // integer fields.
    Geaendert(false);
}

// ---- Storing ------------------------------------------------------------------------------

void TFrameDBTab::Geaendert(bool undoStep)
{
    EingabeGespeichert(undoStep);
    SeiteAktualisieren();
}

void TFrameDBTab::SeiteAktualisieren()
{
    SeiteNeuZeigen([this] { Aktualisieren(); });
}

void TFrameDBTab::Eingabe(uint32_t id)
{
    EingabeSetzen(id);
}
