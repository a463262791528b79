// The date-range table: its creation, the column layout for the device and
// the language, the combo lists and the frame's own events. Its painting,
// mouse and storing live in frame_db_tab_paint.cpp, frame_db_tab_mouse.cpp
// and frame_db_tab_store.cpp.

#include "tables/frame_db_tab.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_db_tab.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "grid/column_fit.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/entry_grid.h"
#include "tables/frame_db_tab_fields.h"
#include "tables/row_selection.h"
#include "texts/texts.h"
#include "time/weekday_masks.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace {

// Item count of the Easter combo that ListenFuellen fills. A stored So or Eo is used directly as
// the item index, and KomboOeffnen clamps it into 0..255.
constexpr int OsterTage = 256;
// Item count of the Chinese-New-Year combo, filled the same way. A stored Sc or Ec is its item
// index, clamped into 0..40 when the combo opens.
constexpr int CnyTage = 41;

// True when the device's FlagsA has the DateKindsSeriesRule bit. It decides whether the kind list
// offers series, weekday rule and Chinese New Year, and whether SpaltenSetzen gives the repeat
// column a width at all.
bool SerienUndRegeln()
{
    return (DeviceInfo.FlagsA & FlagA::DateKindsSeriesRule) != 0;
}

} // namespace

// The three base kinds come first, then three more on a device with series and rules, then the
// pseudo-kind for the "New" row. The list therefore holds 3, 4, 6 or 7 kinds. TypOeffnen keeps it
// in typArten_, so that a chosen item index maps back to a kind.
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

// C++ % keeps the sign of the left operand, so a negative remainder is moved up by 7. For example,
// with FirstWeekdayOffset 2, Ww 1 gives (1 - 1 - 2) % 7 = -2, which becomes item 5, and Ww 3 gives
// item 0.
int WochentagItem(int storedWeekday)
{
    // A damaged file may hold any number here: the item stays in 0..6.
    const int v = (storedWeekday - 1 - FirstWeekdayOffset) % 7;
    return v < 0 ? v + 7 : v;
}

// Sets up the designer form first, because every later step reaches its widgets through ui. It
// then wires the grid's painting, mouse and text callbacks to this frame's methods, builds the row
// selection over the current program's entries and hides the in-place editors until a cell asks
// for one.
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
    // These default widths hold only until SpaltenSetzen replaces them with widths fitted to the
    // headings and the screen.
    for (int c = 0; c < DBColCount; ++c)
        grid->SetColWidth(c, DBTabSpaltenBreiten[static_cast<size_t>(c)]);
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    grid->OnMouseMove = [this](const TGridMouse& m) { MouseMove(m); };
    grid->OnMouseUp = [this](const TGridMouse& m) { MouseUp(m); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    // MausNeueZeile 2 is the hover state that DrawCell passes to NeueZeileZeichnen. Clearing it
    // when the pointer leaves takes the hover colour off the "New" row.
    grid->OnMouseLeave = [this] {
        if (MausNeueZeile == 2) {
            MausNeueZeile = 0;
            ui->TntDrawGridDB->viewport()->update();
        }
    };
    // Scrolling ends any edit, since an editor placed over a cell would no longer lie over it.
    connect(grid, &TDrawGrid::TopLeftChanged, this, [this] { Eingabe(0); });
    // The selection reaches the entries only through these rules. It gets the entry count, a
    // pointer to entry i's Selected flag (nullptr past the end) and the shared select,
    // any-selected and commit functions, and it writes the anchor row into ankerZeile_.
    auswahl_ = std::make_unique<TZeilenAuswahl>(grid, ankerZeile_,
        TZeilenRegeln{[this] { return Anzahl(); },
            [this](int i) {
                TDatumsBereich* e = Eintrag(i);
                return e != nullptr ? &e->Selected : nullptr;
            },
            SelectDBRange, AnyDBSelected, CommitDBRange});
    // Lets eventFilter see the grid's focus-in events.
    grid->installEventFilter(this);

    for (QComboBox* c : {ui->TntComboBoxTyp, ui->TntComboBoxOstern, ui->TntComboBoxCNY, ui->TntComboBoxFeiertag})
        c->hide();
    // All seven combos, the three weekday-rule ones included, get the cell-list behaviour, so
    // Escape ends the edit and focus returns to the grid when a list closes.
    for (QComboBox* c : {ui->TntComboBoxTyp, ui->TntComboBoxOstern, ui->TntComboBoxCNY, ui->TntComboBoxFeiertag,
             ui->TntComboBoxTag, ui->TntComboBoxWochentag, ui->TntComboBoxMonat})
        ZellenKomboEinrichten(c, grid);
    ui->PanelWochenRegel->hide();
    ui->TntComboBoxOstern->setMaxVisibleItems(24);
    ui->TntComboBoxCNY->setMaxVisibleItems(24);
    // The month list has 13 items (0..12), so it opens whole without scrolling. The Easter and
    // Chinese-New-Year lists scroll after 24 items.
    ui->TntComboBoxMonat->setMaxVisibleItems(13);
    connect(ui->TntComboBoxTyp, &QComboBox::activated, this, [this](int i) { TypGewaehlt(i); });
    connect(ui->TntComboBoxOstern, &QComboBox::activated, this, [this](int i) { TagGewaehlt(i); });
    connect(ui->TntComboBoxCNY, &QComboBox::activated, this, [this](int i) { TagGewaehlt(i); });
    // Any of the three rule combos writes back all three values: Wt is the item + 1 (1..5), Ww is
    // the shifted item + 1, and Wm is the item itself (0..12). The handler does nothing unless the
    // rule field of a valid row is being edited.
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

    // Registers CombosVerbergen as the callback for a change of the edited field, so that the
    // in-place controls of another field close.
    SetEingabeBesitzer(this, [this](uint32_t id) { CombosVerbergen(id); });
    // While this is 0, Einpassen falls back on the grid's own column sum plus the margin, until
    // SpaltenSetzen has run.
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

// With no current program the count is 0, so the grid shows only the header and the "New" row.
int TFrameDBTab::Anzahl() const
{
    const TP* p = TabellenProgramm();
    return p != nullptr ? static_cast<int>(p->DB.size()) : 0;
}

// Returns a pointer into the program's DB vector. It stays valid only while DB does not grow or
// shrink, and it is nullptr for any index outside 0..size-1.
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
    // On a signalling-target channel the table is hidden and none of the setup below runs.
    if (KanalIstSignalZiel(AktKanal)) {
        hide();
        return;
    }
    show();
    TDrawGrid* grid = ui->TntDrawGridDB;
    SpaltenSetzen();
    auswahl_->Zuruecksetzen();
    // Refilling the lists also marks them as filled, which changeEvent tests by the Easter combo's
    // count.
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
        // The width is the larger of the default and the widest heading line plus 3 pixels on each
        // side. For example, a heading 160 pixels wide in the kind column gives max(150, 166) =
        // 166.
        int w = DBTabSpaltenBreiten[static_cast<size_t>(c)];
        // A translated heading may be longer than the column: the column
        // grows so that it shows whole. "Start" and "End" head two columns.
        const bool spans = c == DBColStart || c == DBColEnde;
        int kopf = 0;
        for (const QString& text : {spans ? QString() : DBTabSpalteText(c), DBTabSpalte2Text(c), DBTabFormatText(c)})
            if (!text.isEmpty())
                kopf = std::max(kopf, fm.horizontalAdvance(text) + 2 * TextLinks);
        w = std::max(w, kopf);
        // The -1 tells SpaltenEinpassen that the column has no width, and it keeps the column out
        // of gridBreite_.
        if (c == DBColWiederholung && !SerienUndRegeln())
            w = -1;
        // The kind, the dates and the hint give up room on a narrow screen.
        const bool breit = c == DBColArt || spans || c == DBColHinweis;
        spalten_.push_back({w, kopf, breit});
        // Each visible column counts one pixel more than its width. With the default widths the
        // nine columns give 1084 + 9 = 1093, and the margin makes 1113; without series the repeat
        // column drops out, giving 1042.
        if (w >= 0)
            gridBreite_ += w + 1;
    }
    gridBreite_ += DBTabRandBreite;
    Einpassen();
}

// The Easter (0..255), Chinese-New-Year (0..40) and month (0..12) lists put each value at its own
// item index. The week (1..5) and weekday (1..7) lists put each value at item value - 1, which the
// rule handler and RegelOeffnen both rely on.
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
    // A hidden table, as on a signalling-target channel, skips the count, the checks and the
    // repaint.
    if (isHidden())
        return;
    TDrawGrid* grid = ui->TntDrawGridDB;
    EintragsZeilen(grid, Anzahl());
    // The check writes each entry's Code, which the hint column shows in red.
    CheckDBEntries(AktKanal, AktProgramm);
    UpdateChannelErrorFlag(AktKanal);
    grid->viewport()->update();
}

void TFrameDBTab::UeberschriftZeigen(bool show)
{
    ui->TntLabelDateRange->setVisible(show);
    Einpassen();
}

// The grid starts 24 pixels down below the heading, or 4 pixels down without it. SpaltenEinpassen
// fits the full widths into the room beside the grid's left edge, and only the widths that differ
// are set again. The grid is then as wide as its columns but no wider than that room, so a frame
// 800 wide with gridBreite_ 1113 gets an 800-pixel grid.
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
        // Only after Initialisieren has filled the lists are they refilled in the new language,
        // and the columns refitted to the new headings.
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
