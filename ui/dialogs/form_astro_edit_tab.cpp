/*
 * Edits the project's own astro table in a modal dialog: a name field, a time zone list and a
 * three-column grid with one row per day of a leap year, showing the date, the sunrise and the
 * sunset. Anzeigen copies Data.AstroTab into the name, the zone and the grid. Edits flow back by
 * three paths: the name through NameGeaendert, the zone through the list's activated signal, and
 * the times through the global FrameZeit editor, which ZeitStarten places over a cell. Row
 * selection lives in each row's Selected byte and is driven by TZeilenAuswahl from the anker_ day;
 * exec and done both clear it. The buttons, the zone list and the context menu call
 * EingabeSetzen(0) first, which sets the edit field code to 0, so DrawCell and ZeitGeaendert see
 * no cell as being edited.
 */
#include "dialogs/form_astro_edit_tab.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_astro_edit_tab.h"

#include "astro/astro.h"
#include "dialogs/form_astro_edit_fill.h"
#include "dialogs/name_edit.h"
#include "drawing/canvas.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "editors/frame_zeit.h"
#include "grid/draw_grid.h"
#include "grid/grid_key_click.h"
#include "io/ansi_codec.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/record_names.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "rules/time_parts.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/row_selection.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>

namespace {

using namespace FieldCodes::AstroEditTab;
// One row per day of a leap year. Grid row 0 is the header, so grid rows 1..366 match the table's
// 1-based entries T[1]..T[366].
constexpr int Tage = 366;
constexpr int ZeilenHoehe = 24;
constexpr int SpalteDatum = 0;
constexpr int SpalteAufgang = 1;

// Rows are days 1..366; the selection helper counts entries from 0.
uint8_t* AstroAuswahl(int i)
{
    // The helper's index i counts from 0 while the table's days start at 1: i = 0 gives day 1 and
    // i = 365 gives day 366. Any index outside that range gives nullptr.
    return i >= 0 && i < Tage ? &Data.AstroTab.T[i + 1].Selected : nullptr;
}
void AstroBereich(int from, int to, bool replace)
{
    // Both 0-based ends are shifted to the table's 1-based days, e.g. from = 0, to = 4 selects
    // days 1 to 5.
    SelectAstroRange(from + 1, to + 1, replace);
}

} // namespace

TFormAstroEditTab::TFormAstroEditTab(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed), ui(std::make_unique<Ui::TFormAstroEditTab>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(ArialPixel(12));
    // One entry per TimeZoneQuarters element in order, so a list index is the same number the
    // activated handler stores in Data.AstroTab.Zz.
    for (int zone = 0; zone < static_cast<int>(TimeZoneQuarters.size()); ++zone)
        ui->TntComboBoxZeitZone->addItem(UTCText(zone));
    NamensEditEinrichten(ui->EditName, AstroTabNameLaenge, NamensBuchstaben::Grossbuchstaben);
    ui->EditName->setAccessibleName(ui->TntLabelName->text());
    ui->TntComboBoxZeitZone->setAccessibleName(ui->TntLabelZeitZone->text());

    TDrawGrid* grid = ui->TntDrawGridAstro;
    grid->setFont(ArialPixel(11));
    // Three columns (date, sunrise, sunset) and one fixed header row above the 366 day rows.
    grid->SetColCount(3);
    grid->SetRowCount(Tage + 1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetDefaultRowHeight(ZeilenHoehe);
    grid->SetColWidth(0, 80);
    grid->SetColWidth(1, 94);
    grid->SetColWidth(2, 94);
    grid->SetScrollBars(Qt::Vertical);
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine);
    // The three column widths plus room for the grid lines and the vertical scroll bar, so the
    // columns never need horizontal scrolling.
    grid->setFixedWidth(80 + 94 + 94 + 3 + 22);
    grid->setAccessibleName(windowTitle());
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    // Return or F2 edits the current cell and Space selects its row, as the
    // mouse does.
    grid->OnKeyDown = [this, grid](QKeyEvent* e) {
        return KlickPerTaste(*grid, e, [this](const TGridMouse& m) { MouseDown(m); });
    };
    // The helper gets the row count, the per-row Selected byte, the range setter and the project's
    // any/commit functions. It is also handed anker_, the 0-based day that range selections start
    // from, which this dialog resets as well.
    auswahl_ = std::make_unique<TZeilenAuswahl>(grid, anker_,
        TZeilenRegeln{[] { return Tage; }, AstroAuswahl, AstroBereich, AnyAstroSelected, CommitAstroRange});
    // Every mouse press is offered to the selection, since the predicate always returns true; a
    // selection change redraws through Anzeigen.
    auswahl_->MausVerbinden([](const TGridMouse&) { return true; }, true, [this] { Anzeigen(); });

    // Preferred height is 640, shrunk to the screen's available height less 40, e.g. an available
    // 600 gives 560. The grid and the Close button are then fitted 16 pixels above that bottom.
    int hoehe = 640;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        hoehe = std::min(hoehe, screen->availableGeometry().height() - 40);
    resize(width(), hoehe);
    grid->setFixedHeight(hoehe - grid->y() - 16);
    ui->TntBitBtnClose->move(ui->TntBitBtnClose->x(), hoehe - 16 - ui->TntBitBtnClose->height());

    // Enter ends the name's edit; it presses no button.
    for (QPushButton* b : {ui->TntBitBtnAutoFill, ui->TntBitBtnClear, ui->TntBitBtnClose})
        b->setAutoDefault(false);
    connect(ui->EditName, &QLineEdit::textEdited, this, &TFormAstroEditTab::NameGeaendert);
    // Return only ends any cell edit; the name itself is already stored on every textEdited.
    connect(ui->EditName, &QLineEdit::returnPressed, this, [] { EingabeSetzen(0); });
    connect(ui->EditName, &QLineEdit::editingFinished, this, [this] {
        // Typing the name is one step back, not one per letter.
        if (nameGeaendert_)
            UndoPush();
        // Cleared whether or not a step was pushed, so the next editing session starts its own
        // undo step.
        nameGeaendert_ = false;
    });
    connect(ui->TntComboBoxZeitZone, &QComboBox::activated, this, [this](int index) {
        EingabeSetzen(0);
        // Choosing the zone already stored changes nothing, so EingabeGespeichert is only called
        // on a real change.
        if (index == Data.AstroTab.Zz)
            return;
        Data.AstroTab.Zz = index;
        EingabeGespeichert(true);
        Anzeigen();
    });
    connect(ui->TntBitBtnAutoFill, &QPushButton::clicked, this, [this] {
        EingabeSetzen(0);
        // The fill dialog writes the rows. Afterwards the clipboard focus and the editors are
        // claimed for this dialog again and the grid is redrawn from the filled data.
        FormAstroEditFill->exec();
        ZwischenablageArt = ClipFocus::AstroTable;
        TakeEditors(this);
        Anzeigen();
    });
    connect(ui->TntBitBtnClear, &QPushButton::clicked, this, [this] {
        EingabeSetzen(0);
        // Clear replaces every row with DefaultAstroTable's values and records the change like a
        // cell edit.
        DefaultAstroTable();
        EingabeGespeichert(true);
        Anzeigen();
    });
    connect(ui->TntBitBtnClose, &QPushButton::clicked, this, [this] { done(ResultOk); });
}

TFormAstroEditTab::~TFormAstroEditTab() = default;

TDrawGrid* TFormAstroEditTab::Grid() const
{
    return ui->TntDrawGridAstro;
}

void TFormAstroEditTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

// ---- Life cycle -------------------------------------------------------------------

int TFormAstroEditTab::exec()
{
    // Claims the clipboard commands and the editors, scrolls to day 1 and drops any earlier
    // selection before the modal loop starts.
    ZwischenablageArt = ClipFocus::AstroTable;
    TakeEditors(this);
    ui->TntDrawGridAstro->SetTopRow(1);
    anker_ = 0;
    ClearAllSelections();
    Anzeigen();
    return QDialog::exec();
}

void TFormAstroEditTab::done(int result)
{
    // Ends any cell edit and releases the clipboard focus before closing, so Edit menu commands no
    // longer target this table.
    EingabeSetzen(0);
    ZwischenablageArt = ClipFocus::None;
    ClearAllSelections();
    QDialog::done(result);
}

void TFormAstroEditTab::Anzeigen()
{
    const QString name = AnsiCodec::Decode(Data.AstroTab.Na);
    // Rewritten only when it differs, so an update caused by typing in the field does not reset
    // its cursor.
    if (ui->EditName->text() != name)
        ui->EditName->setText(name);
    {
        const QSignalBlocker block(ui->TntComboBoxZeitZone);
        // An invalid stored Zz shows StandardZeitZone in the list but leaves the data unchanged.
        ui->TntComboBoxZeitZone->setCurrentIndex(ZeitZoneGueltig(Data.AstroTab.Zz) ? Data.AstroTab.Zz : StandardZeitZone);
    }
    ui->TntDrawGridAstro->viewport()->update();
}

// ---- Grid -------------------------------------------------------------------------------

QString TFormAstroEditTab::CellText(int col, int row) const
{
    // Row 0 holds the column headers and rows past 366 are empty. Otherwise the row number is the
    // table index, and the date text comes from TagIn2016 of that row.
    if (row == 0)
        return AstroTabSpalteText(col);
    if (row > Tage)
        return {};
    const TAstroZeile& z = Data.AstroTab.T[row];
    switch (col) {
    case SpalteDatum: return DatumKurzText(TagIn2016(row));
    case SpalteAufgang: return ZeitText(z.A);
    default: return ZeitText(z.U);
    }
}

void TFormAstroEditTab::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = SysColor(SystemColor::BtnFace);
    // Header row and date column use the button face, time cells white. The text colour is taken
    // from this base colour before any highlight, so it does not change when a cell is
    // highlighted.
    QColor back = row == 0 || col == SpalteDatum ? face : QColor(Qt::white);
    const QColor text = ContrastTextColor(back);
    if (row > 0 && row <= Tage && Data.AstroTab.T[row].Selected != 0)
        back = DisplayColor(back);
    // A time cell counts as being edited when its row is AktZeile and the edit field code matches
    // its column: sunrise for column 1, sunset for column 2.
    const bool bearbeitet = row == AktZeile && col > 0
        && EditFieldCode() == (col == SpalteAufgang ? FeldAufgang : FeldUntergang);
    if (bearbeitet)
        back = DisplayColor(back);
    p.fillRect(rect, back);
    p.setPen(text);
    const QString s = CellText(col, row);
    const int inner = rect.width() - 6;
    // Centred inside 3-pixel side margins: in a 94-pixel cell with text 40 wide, x = left + 3 +
    // (88 - 40) / 2 = left + 27.
    TextOut(p, rect.left() + 3 + (inner - TextWidth(p, s)) / 2, rect.top() + 6, s);
}

void TFormAstroEditTab::MouseDown(const TGridMouse& m)
{
    const int col = m.Cell.Col;
    const int row = m.Cell.Row;
    // Right click on an unselected day makes it the only selected row and moves the anchor there;
    // on a selected day the current selection is kept. The refreshed Edit menu then pops up at the
    // mouse, and the dialog redraws afterwards for any command it ran.
    if (m.Button == Qt::RightButton) {
        if (row < 1 || row > Tage)
            return;
        EingabeSetzen(0);
        if (Data.AstroTab.T[row].Selected == 0) {
            ClearAllSelections();
            Data.AstroTab.T[row].Selected = 1;
            // anker_ is 0-based, so grid row 5 (day 5) stores 4.
            anker_ = row - 1;
        }
        ui->TntDrawGridAstro->viewport()->update();
        if (MainForm == nullptr)
            return;
        MainForm->EditMenuAktualisieren();
        if (QMenu* menu = MainForm->EditMenuActions().Menu)
            menu->exec(ui->TntDrawGridAstro->viewport()->mapToGlobal(m.Pos));
        Anzeigen();
        return;
    }
    if (m.Button != Qt::LeftButton || !m.Cell.IsValid())
        return;
    // Set before the selection helper sees the click, so DrawCell highlights the cell of the row
    // that was clicked.
    AktZeile = static_cast<uint16_t>(std::max(row, 0));
    if (auswahl_->Klick(m)) {
        Anzeigen();
        return;
    }
    // Dropping the selection also moves the anchor back to day 1.
    if (auswahl_->Aufheben())
        anker_ = 0;
    ZeitStarten(col, row, m.InCell.x());
}

void TFormAstroEditTab::ZeitStarten(int col, int row, int x)
{
    const bool aufgang = col == SpalteAufgang;
    const TDrawGrid* grid = ui->TntDrawGridAstro;
    const QString s = CellText(col, row);
    const QRect cell = grid->CellRect(col, row);
    // The part under the mouse, measured from where the centred text starts.
    const int textLeft = 3 + (cell.width() - 6 - grid->fontMetrics().horizontalAdvance(s)) / 2;
    // The sunrise or sunset field code is or-ed with the flag LevelFlagLow derives from the offset
    // and TextMasse.Breite00Punkt.
    EingabeSetzen((aufgang ? FeldAufgang : FeldUntergang) | LevelFlagLow(x - textLeft, TextMasse.Breite00Punkt));
    TakeEditors(this);
    FrameZeit->OnChange = [this] { ZeitGeaendert(); };
    FrameZeit->EditMaske = TFrameZeit::ShowHM;
    FrameZeit->ShowMaske = TFrameZeit::ShowHM;
    // Sunrise is bounded to 00:00:00–11:59:59 and sunset to 12:00:00–23:59:59, with Wrap cleared.
    FrameZeit->SetMinZeit(aufgang ? TZeit{0, 0, 0} : TZeit{12, 0, 0});
    FrameZeit->SetMaxZeit(aufgang ? TZeit{11, 59, 59} : TZeit{23, 59, 59});
    FrameZeit->Wrap = false;
    FrameZeit->Inaktiv = false;
    // CellRect is in viewport coordinates, so it is mapped into the dialog before the editor is
    // placed over the cell.
    const QPoint at = grid->viewport()->mapTo(this, cell.topLeft());
    FrameZeit->Platzieren(at.x(), at.y(), cell.width(), cell.height(), 1);
    const TAstroZeile& z = Data.AstroTab.T[row];
    FrameZeit->SetZeit(aufgang ? z.A : z.U);
    FrameZeit->Fokussieren();
    ui->TntDrawGridAstro->viewport()->update();
}

void TFormAstroEditTab::ZeitGeaendert()
{
    const uint32_t code = EditFieldCode();
    // FrameZeit is a global editor, so a change is written only while this dialog's sunrise or
    // sunset field is the active edit field.
    if (code != FeldAufgang && code != FeldUntergang)
        return;
    SetZeitValue(FrameZeit->GetZeit());
    EingabeGespeichert(true);
    Anzeigen();
}

void TFormAstroEditTab::NameGeaendert(const QString& text)
{
    // AstroTabName reduces the text to its stored form, which is shown back in the edit. Only a
    // different value marks the project changed and arms the single undo step pushed on
    // editingFinished.
    const QByteArray name = AstroTabName(text);
    NamensEditZeigen(ui->EditName, AnsiCodec::Decode(name));
    if (name != Data.AstroTab.Na) {
        Data.AstroTab.Na = name;
        ProjektGeaendert = 1;
        nameGeaendert_ = true;
        if (MainForm != nullptr)
            MainForm->EditMenuAktualisieren();
    }
}

// ---- Keys ---------------------------------------------------------------------------------

void TFormAstroEditTab::keyPressEvent(QKeyEvent* event)
{
    // While the name has focus, keys go to the line edit. Escape is the exception: it clears the
    // row selection and returns without passing the key on, so the dialog stays open.
    if (ui->EditName->hasFocus() && event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        ClearAllSelections();
        Anzeigen();
        return;
    default: break;
    }
    // Other keys are offered to the clipboard shortcuts first; when one acts, the dialog redraws
    // through Anzeigen.
    if (DialogClipboardTaste(event, [this] { Anzeigen(); }))
        return;
    QDialog::keyPressEvent(event);
}
