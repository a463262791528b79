/*
 * Edits the tariff programs in a drawn grid. Row 0 is the header, grid row r shows
 * TarifDaten.Prog[r], and columns 2, 4, 6 and 8 show the channels Ka1 to Ka4. A left click on the
 * header or the number column goes to the row selection. A click on a name or channel cell puts
 * the one line edit or combo box over that cell, records the field in AktEingabe and the row in
 * AktZeile, and the change handlers write through these. Every accepted change goes straight into
 * TarifDaten through TarifGeaendert, and Anzeigen then recounts, rechecks and repaints. Column
 * widths are fitted to the frame on each resize.
 */
#include "pages/frame_tarif_prog.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_tarif_prog.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/canvas.h"
#include "drawing/cursors.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "grid/column_fit.h"
#include "grid/draw_grid.h"
#include "grid/grid_key_click.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/row_context_menu.h"
#include "tables/row_selection.h"
#include "editors/name_field.h"
#include "texts/name_text.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <limits>

using namespace FieldCodes::TarifProg;

namespace {

// The number of program rows; the grid adds one header row to it.
constexpr int Programme = MaxTarifProg;
constexpr int ZeilenHoehe = 24;
constexpr int TextLinks = 8;
constexpr int TextOben = 6;
constexpr int GridUnten = 8;

// Returns null for the header row 0 and for any row past the last program, and every caller checks
// for that null.
TTarifProg* Programm(int row)
{
    return row >= 1 && row <= Programme ? &TarifDaten.Prog[row] : nullptr;
}

// The channels sit in the even columns 2 to 8. The odd columns after them (3, 5, 7 and 9) are
// narrow ones that SpalteVersteckt hides on some devices.
bool KanalSpalte(int col)
{
    return col == 2 || col == 4 || col == 6 || col == 8;
}

// Slots 1 to 4 pick Ka1 to Ka4. Any other slot falls back to Ka1.
int32_t& KanalFeld(TTarifProg& p, int slot)
{
    switch (slot) {
    case 2: return p.Ka2;
    case 3: return p.Ka3;
    case 4: return p.Ka4;
    default: return p.Ka1;
    }
}

void TarifGeaendert()
{
    // Tariff data keep no undo states.
    EingabeGespeichert(false);
}

} // namespace

TFrameTarifProg::TFrameTarifProg(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::TFrameTarifProg>())
{
    ui->setupUi(this);
    TDrawGrid* grid = ui->TntDrawGridProg;
    grid->setFont(ArialPixel(11));
    grid->SetColCount(TarifColCount);
    grid->SetRowCount(Programme + 1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetDefaultRowHeight(ZeilenHoehe);
    grid->SetColor(SysColor(SystemColor::BtnFace));
    // The grid draws its own fixed and body lines. The extra pixel that DrawCell fills in channel
    // cells lies on these lines.
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine);
    grid->setMouseTracking(true);
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    grid->OnMouseMove = [this](const TGridMouse& m) { MouseMove(m); };
    grid->OnMouseUp = [this](const TGridMouse& m) { MouseUp(m); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    // Return opens the current cell's editor, as a click would.
    grid->OnKeyDown = [this, grid](QKeyEvent* e) {
        return OeffnenPerTaste(*grid, e, [this](int c, int r) { ZelleOeffnen(c, r); });
    };
    // Scrolling moves the cells out from under an open name edit or channel list. The edit
    // therefore ends, so the editor is not left floating over another row.
    connect(grid, &TDrawGrid::TopLeftChanged, this, [] {
        if (AktEingabe == FeldTarifName || AktEingabe == FeldTarifKanal)
            EingabeSetzen(0);
    });
    grid->installEventFilter(this);

    // The row selection counts from 0, and these rules add 1 to reach the program rows. For
    // example, selection index 0 is Prog[1].
    TZeilenRegeln regeln;
    regeln.Anzahl = [] { return Programme; };
    regeln.Auswahl = [](int i) -> uint8_t* {
        TTarifProg* p = Programm(i + 1);
        return p != nullptr ? &p->Selected : nullptr;
    };
    regeln.BereichWaehlen = [](int from, int to, bool replace) { SelectTarifProgRange(from + 1, to + 1, replace); };
    regeln.IrgendeineGewaehlt = &AnyTarifProgSelected;
    regeln.BereichAbschliessen = &CommitTarifProgRange;
    // ankerZeile_ is handed to both the row selection and the context menu. Aktivieren sets it
    // back to 0.
    auswahl_ = std::make_unique<TZeilenAuswahl>(grid, ankerZeile_, regeln);

    QLineEdit* name = ui->TntEditName;
    name->installEventFilter(this);
    GeraeteNamensFeld(name, TarifNameLaenge);
    // textEdited fires only on the user's typing, not on setText. Filling the edit in ZelleOeffnen
    // therefore writes nothing back.
    connect(name, &QLineEdit::textEdited, this, &TFrameTarifProg::NameGeaendert);
    QComboBox* combo = ui->TntComboBoxTarif;
    // activated fires only on the user's choice, even when the same entry is chosen again. The
    // blocked setCurrentIndex in ZelleOeffnen does not fire it.
    connect(combo, &QComboBox::activated, this, &TFrameTarifProg::KanalGewaehlt);
    combo->installEventFilter(this);
    // The editing shell calls back with the field now being edited. EingabeEnde then hides
    // whichever of the two editors is not that field, and id 0 hides both.
    SetEingabeBesitzer(this, [this](uint32_t id) { EingabeEnde(id); });
}

TFrameTarifProg::~TFrameTarifProg() = default;

TDrawGrid* TFrameTarifProg::Grid() const
{
    return ui->TntDrawGridProg;
}

QLineEdit* TFrameTarifProg::EditName() const
{
    return ui->TntEditName;
}

QComboBox* TFrameTarifProg::ComboTarif() const
{
    return ui->TntComboBoxTarif;
}

void TFrameTarifProg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The channel list holds translated texts, so it is refilled and the grid's header texts
        // are repainted.
        ListeFuellen();
        ui->TntDrawGridProg->viewport()->update();
    }
    QFrame::changeEvent(event);
}

// ---- Life cycle -------------------------------------------------------------------

namespace {

// Columns 3, 5, 7 and 9 need FlagA::TariffGridColumnsA, and the meter column needs
// FlagA::TariffGridColumnsB. Without its flag a column is hidden.
bool SpalteVersteckt(int c, uint32_t flagsA)
{
    return ((c == 3 || c == 5 || c == 7 || c == 9) && (flagsA & FlagA::TariffGridColumnsA) == 0)
        || (c == TarifColMeter && (flagsA & FlagA::TariffGridColumnsB) == 0);
}

// The columns that give up room when the page is narrower than the grid:
// the name, the channels and the hint; the number and the narrow columns
// keep theirs.
bool SpalteBreit(int c)
{
    return c == TarifColName || KanalSpalte(c) || c == TarifColHinweis;
}

} // namespace

std::array<int, TarifColCount> TarifSpaltenFuerPlatz(uint32_t flagsA, int platz)
{
    std::vector<TSpalte> spalten;
    for (int c = 0; c < TarifColCount; ++c)
        spalten.push_back(
            {SpalteVersteckt(c, flagsA) ? -1 : TarifSpaltenBreiten[static_cast<size_t>(c)], 0, SpalteBreit(c)});
    const std::vector<int> breiten = SpaltenEinpassen(spalten, TarifRandBreite, platz, TarifMindestAnteil);
    std::array<int, TarifColCount> ergebnis {};
    std::copy(breiten.begin(), breiten.end(), ergebnis.begin());
    return ergebnis;
}

void TFrameTarifProg::Initialisieren()
{
    // With unlimited room every column keeps its natural width, and each adds one pixel of grid
    // line before the border is added. For example, widths 30 and 120 with a border of 4 give 31 +
    // 121 + 4 = 156.
    int breite = 0;
    for (const int w : TarifSpaltenFuerPlatz(DeviceInfo.FlagsA, std::numeric_limits<int>::max()))
        breite += w + 1;
    gesamtBreite_ = breite + TarifRandBreite;
    Anordnen();
    ListeFuellen();
    Aktivieren();
}

void TFrameTarifProg::Anordnen()
{
    // The panel fills the frame; the columns share a page narrower than
    // the grid, so that the hint stays in sight without scrolling sideways.
    TDrawGrid* grid = ui->TntDrawGridProg;
    // The room from the grid's left edge to the frame's right edge, never below 0.
    const int platz = std::max(0, width() - grid->x());
    const std::array<int, TarifColCount> breiten = TarifSpaltenFuerPlatz(DeviceInfo.FlagsA, platz);
    for (int c = 0; c < TarifColCount; ++c)
        if (grid->ColWidth(c) != breiten[static_cast<size_t>(c)])
            grid->SetColWidth(c, breiten[static_cast<size_t>(c)]);
    // The grid is never wider than its columns need, so a wide page shows no empty area right of
    // the last column. Its height leaves GridUnten pixels free below.
    grid->resize(std::min(gesamtBreite_, platz), std::max(0, height() - grid->y() - GridUnten));
}

void TFrameTarifProg::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Anordnen();
}

void TFrameTarifProg::ListeFuellen()
{
    QComboBox* combo = ui->TntComboBoxTarif;
    // Signals stay blocked while the list is rebuilt. The previous index comes back afterwards,
    // and 0 is used when there was none.
    const QSignalBlocker block(combo);
    const int item = combo->currentIndex();
    combo->clear();
    // Index 0 clears the slot and index k is channel k, so a combo index is stored directly as the
    // Ka value.
    combo->addItem(LoeschenEintragText());
    for (int k = 1; k <= 100; ++k)
        combo->addItem(KanalGeraetText(k));
    combo->setCurrentIndex(std::max(0, item));
}

void TFrameTarifProg::Aktivieren()
{
    // Activation claims the clipboard commands, ends any edit, resets the selection anchor and
    // clears all selections before the first repaint.
    ZwischenablageArt = ClipFocus::TariffPrograms;
    EingabeSetzen(0);
    ankerZeile_ = 0;
    ClearAllSelections();
    Anzeigen();
}

void TFrameTarifProg::Anzeigen()
{
    // The sums, the check codes and the error flag are updated before the repaint, so the hint
    // column and the status bar show the new results.
    SumTarifProgs();
    CheckTarif();
    UpdateErrorFlag();
    ui->TntDrawGridProg->viewport()->update();
    if (MainForm != nullptr)
        MainForm->StatusBarAktualisieren();
}

void TFrameTarifProg::EingabeEnde(uint32_t id)
{
    if (id != FeldTarifName)
        ui->TntEditName->hide();
    if (id != FeldTarifKanal) {
        ui->TntComboBoxTarif->hidePopup();
        ui->TntComboBoxTarif->hide();
    }
}

void TFrameTarifProg::ZeileZeigen(int p)
{
    TDrawGrid* grid = ui->TntDrawGridProg;
    const int v = grid->VisibleRowCount();
    // Nothing scrolls when every row fits or when p is not a program.
    if (v >= grid->RowCount() || p < 1 || p > Programme)
        return;
    // Early programs keep the top row 1, programs on the last page pin that page, and any other
    // program becomes the top row. For example, with 10 visible rows of 100: program 5 gives top
    // 1, program 95 gives top 91, and program 40 gives top 40.
    if (p < v)
        grid->SetTopRow(1);
    else if (p > Programme + 1 - v)
        grid->SetTopRow(Programme + 1 - v);
    else
        grid->SetTopRow(p);
}

// ---- Drawing ------------------------------------------------------------------------

QString TFrameTarifProg::CellText(int col, int row) const
{
    if (row == 0)
        return TarifGridSpalteText(col);
    const TTarifProg* p = Programm(row);
    if (p == nullptr)
        return {};
    switch (col) {
    case TarifColNr: return QString::number(row);
    case TarifColName: return p->Na;
    case 2: return p->Ka1 > 0 ? KanalGeraetText(p->Ka1) : QString();
    case 4: return p->Ka2 > 0 ? KanalGeraetText(p->Ka2) : QString();
    case 6: return p->Ka3 > 0 ? KanalGeraetText(p->Ka3) : QString();
    case 8: return p->Ka4 > 0 ? KanalGeraetText(p->Ka4) : QString();
    // The hint shows the text for the code that CheckTarif left on the program.
    case TarifColHinweis: return CheckText(p->Code);
    default: return {};
    }
}

void TFrameTarifProg::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = SysColor(SystemColor::BtnFace);
    // On devices that have the narrow extra columns, channel cells are filled one pixel wider,
    // over the grid line to their right.
    const bool breit = (DeviceInfo.FlagsA & FlagA::TariffGridColumnsA) != 0;
    if (row == 0) {
        p.fillRect(rect.adjusted(0, 0, breit && KanalSpalte(col) ? 1 : 0, 0), face);
        p.setPen(ContrastTextColor(face));
        const QString text = CellText(col, row);
        // Header texts are centred, while body texts start TextLinks from the left.
        TextOut(p, rect.left() + (rect.width() - TextWidth(p, text)) / 2, rect.top() + TextOben, text);
        return;
    }
    const TTarifProg* prog = Programm(row);
    QColor back = col == TarifColNr ? face : FarbeWeiss;
    QColor ink = ContrastTextColor(back);
    // A selected row keeps its colour scheme but uses the display colour of its background, with
    // the text colour worked out anew for contrast.
    if (prog != nullptr && prog->Selected != 0) {
        back = DisplayColor(back);
        ink = ContrastTextColor(back);
    }
    // The meter and hint columns are always drawn in red, selected or not.
    if (col == TarifColMeter || col == TarifColHinweis)
        ink = FarbeRot;
    p.fillRect(rect.adjusted(0, 0, breit && KanalSpalte(col) ? 1 : 0, 0), back);
    p.setPen(ink);
    TextOut(p, rect.left() + TextLinks, rect.top() + TextOben, CellText(col, row));
}

// ---- Mouse --------------------------------------------------------------------------

void TFrameTarifProg::MouseDown(const TGridMouse& m)
{
    if (!m.Cell.IsValid())
        return;
    const int row = m.Cell.Row;
    TDrawGrid* grid = ui->TntDrawGridProg;
    if (m.Button == Qt::LeftButton) {
        // AktZeile is set before the selection or an editor acts, because the change handlers
        // write to that row.
        AktZeile = static_cast<uint16_t>(row);
        // The header and the number column select rows and open no editor.
        if (row == 0 || m.Cell.Col == TarifColNr) {
            auswahl_->Klick(m);
            Anzeigen();
            return;
        }
        ZelleOeffnen(m.Cell.Col, row);
        return;
    }
    if (m.Button == Qt::RightButton && row >= 1) {
        TTarifProg* p = Programm(row);
        // The row menu gets the row's Selected flag, or null for a row past the last program, and
        // the row as a 0-based index.
        ZeilenKontextmenue(grid, p != nullptr ? &p->Selected : nullptr, ankerZeile_, row - 1, m.Pos);
    }
}

void TFrameTarifProg::ZelleOeffnen(int col, int row)
{
    TTarifProg* p = Programm(row);
    if (p == nullptr)
        return;
    TDrawGrid* grid = ui->TntDrawGridProg;
    AktZeile = static_cast<uint16_t>(row);
    // Opening an editor clears any row selection. The grid is repainted only when a selection was
    // actually removed.
    if (auswahl_->Aufheben())
        grid->viewport()->update();
    // The row is scrolled into view first, so the cell rectangle taken next belongs to the visible
    // cell.
    grid->ShowRow(row);
    const QRect cell = grid->CellRect(col, row);
    // The cell's corner is mapped into PanelProg's coordinates, in which the editors' geometry is
    // set.
    const QPoint at = grid->viewport()->mapTo(ui->PanelProg, cell.topLeft());
    if (col == TarifColName) {
        EingabeSetzen(FeldTarifName);
        QLineEdit* edit = ui->TntEditName;
        edit->setGeometry(at.x() + 10, at.y() + 8, cell.width() - 8, cell.height() - 8);
        edit->setText(p->Na);
        edit->show();
        edit->raise();
        edit->setFocus(Qt::MouseFocusReason);
    } else if (KanalSpalte(col)) {
        // Column 2 gives slot 1, 4 gives 2, 6 gives 3 and 8 gives 4.
        kanalSlot_ = (col - 2) / 2 + 1;
        EingabeSetzen(FeldTarifKanal);
        QComboBox* combo = ui->TntComboBoxTarif;
        {
            const QSignalBlocker block(combo);
            // The stored value is clamped into the list's range. Signals are blocked so that
            // showing the current value writes nothing.
            combo->setCurrentIndex(std::clamp(KanalFeld(*p, kanalSlot_), 0, combo->count() - 1));
        }
        combo->setGeometry(at.x(), at.y() + 4, cell.width() + 5, cell.height());
        combo->show();
        combo->raise();
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
    } else {
        // Any other column ends a running edit.
        EingabeSetzen(0);
    }
}

void TFrameTarifProg::MouseMove(const TGridMouse& m)
{
    auswahl_->Zeiger(m, [&m] { return m.Cell.Col >= 1 && m.Cell.Col <= TarifColMeter; }, 0);
    auswahl_->Ziehen(m, true);
}

void TFrameTarifProg::MouseUp(const TGridMouse&)
{
    // Releasing the mouse ends a drag selection, and the grid is redrawn with the rows it reached.
    auswahl_->Loslassen();
    Anzeigen();
}

// ---- In-place editing -------------------------------------------------------------------

void TFrameTarifProg::NameGeaendert()
{
    TTarifProg* p = Programm(AktZeile);
    // Nothing is written unless the name edit is the active field, so text arriving after its edit
    // ended changes no program.
    if (p == nullptr || AktEingabe != FeldTarifName)
        return;
    const QString name = GeraeteNameUebernehmen(ui->TntEditName, TarifNameLaenge);
    // Only a real change marks the project as changed.
    if (p->Na != name) {
        p->Na = name;
        TarifGeaendert();
    }
    Anzeigen();
}

void TFrameTarifProg::KanalGewaehlt(int item)
{
    TTarifProg* p = Programm(AktZeile);
    if (p == nullptr || AktEingabe != FeldTarifKanal || item < 0)
        return;
    int32_t& feld = KanalFeld(*p, kanalSlot_);
    // Choosing the value the slot already holds marks nothing, but it still ends the edit below.
    if (feld != item) {
        feld = item;
        TarifGeaendert();
    }
    Anzeigen();
    // The choice ends the edit and the focus goes back to the grid, so the keyboard continues
    // there.
    EingabeSetzen(0);
    ui->TntDrawGridProg->setFocus(Qt::OtherFocusReason);
}

bool TFrameTarifProg::eventFilter(QObject* watched, QEvent* event)
{
    // While the grid has the focus, clipboard commands act on tariff programs.
    if (watched == ui->TntDrawGridProg && event->type() == QEvent::FocusIn)
        ZwischenablageArt = ClipFocus::TariffPrograms;
    if (event->type() == QEvent::KeyPress && (watched == ui->TntEditName || watched == ui->TntComboBoxTarif)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape ends the edit just as Return does and restores nothing, because each keystroke in
        // the name edit has already been written.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            EingabeSetzen(0);
            ui->TntDrawGridProg->setFocus(Qt::OtherFocusReason);
            // The key is consumed, so the editor does not also act on it.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
