/*
 * Edits the ten favourite locations of Data.Fav in a five-column draw grid: a heading row, then
 * one row per favourite with number, name, longitude, latitude and time zone. A left click is
 * first offered to the row selection helper. If the helper does not take it, the click opens an
 * in-place editor over the clicked cell: the name line edit, the shared integer frame for a
 * coordinate, or the zone combo. EingabeSetzen records which field is active, and EingabeEnde
 * hides the name edit and zone list once another field takes over. exec claims the shared editors
 * and routes the integer frame's changes into the current coordinate. done ends editing, clears
 * the selection, compacts the list and refreshes the astro page and the main view.
 */
#include "dialogs/form_favorit.h"
#include "dialogs/name_edit.h"

#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_favorit.h"

#include "astro/astro.h"
#include "astro/locations.h"
#include "drawing/canvas.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "editors/frame_int.h"
#include "grid/draw_grid.h"
#include "grid/grid_key_click.h"
#include "pages/frame_astro.h"
#include "project/favourites.h"
#include "project/project_globals.h"
#include "project/record_names.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/row_selection.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

namespace {

using namespace FieldCodes::Favorit;
// Grid row r from 1 to 10 shows Data.Fav[r - 1]; row 0 holds the headings, so the grid has
// Favoriten + 1 rows.
constexpr int Favoriten = 10;
constexpr int SpalteNummer = 0;
constexpr int SpalteName = 1;
// The columns follow their headings: longitude, then latitude.
constexpr int SpalteLaenge = 2;
constexpr int SpalteBreite = 3;
constexpr int SpalteZone = 4;

// Gives the row selection the Selected flag of favourite i, or null for an index outside 0 to 9
// such as -1 or 10.
uint8_t* FavAuswahl(int i)
{
    return i >= 0 && i < Favoriten ? &Data.Fav[i].Selected : nullptr;
}

} // namespace

TFormFavorit::TFormFavorit(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed), ui(std::make_unique<Ui::TFormFavorit>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(ArialPixel(12));
    setFixedSize(size());
    // One combo entry per entry of TimeZoneQuarters, so a favourite's zone index is also its combo
    // index in MouseDown and ZoneGewaehlt.
    for (int zone = 0; zone < static_cast<int>(TimeZoneQuarters.size()); ++zone)
        ui->TntComboBoxZeitZone->addItem(UTCText(zone));
    // Both are overlays, shown over a cell only while that cell is edited.
    ui->TntEditName->hide();
    ui->TntComboBoxZeitZone->hide();
    NamensEditEinrichten(ui->TntEditName, FavoritNameLaenge, NamensBuchstaben::Grossbuchstaben);
    // Enter ends the name's edit; the dialog's default button stays for the
    // grid and the buttons.
    ui->TntEditName->installEventFilter(this);
    // Without auto-default a focused arrow button does not become the default, so Enter still
    // means Close.
    ui->TntButtonUp->setAutoDefault(false);
    ui->TntButtonDown->setAutoDefault(false);
    ui->TntBitBtnClose->setDefault(true);

    TDrawGrid* grid = ui->TntDrawGridFav;
    grid->setFont(ArialPixel(11));
    grid->SetColCount(5);
    grid->SetRowCount(Favoriten + 1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetDefaultRowHeight(24);
    for (int c = 0; c < 5; ++c)
        grid->SetColWidth(c, c == 0 ? 30 : c == 1 ? 220 : 88);
    grid->SetScrollBars({});
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine);
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    // Return or F2 edits the current cell and Space selects its row, as the
    // mouse does.
    grid->OnKeyDown = [this, grid](QKeyEvent* e) {
        return KlickPerTaste(*grid, e, [this](const TGridMouse& m) { MouseDown(m); });
    };
    auswahl_ = std::make_unique<TZeilenAuswahl>(grid, anker_,
        TZeilenRegeln{[] { return Favoriten; }, FavAuswahl, SelectFavRange, AnyFavSelected, CommitFavRange});
    // The first callback accepts every mouse event, so each click reaches the helper; the arrows
    // and grid are refreshed after it changes the selection.
    auswahl_->MausVerbinden([](const TGridMouse&) { return true; }, false, [this] { ButtonsAktualisieren(); });

    connect(ui->TntEditName, &QLineEdit::textEdited, this, &TFormFavorit::NameGeaendert);
    connect(ui->TntComboBoxZeitZone, &QComboBox::activated, this, &TFormFavorit::ZoneGewaehlt);
    connect(ui->TntButtonUp, &QPushButton::clicked, this, [this] { Verschieben(true); });
    connect(ui->TntButtonDown, &QPushButton::clicked, this, [this] { Verschieben(false); });
    connect(ui->TntBitBtnClose, &QPushButton::pressed, this, [this] { done(ResultOk); });
    // EingabeEnde is called with a field id, and it closes the overlays of every field other than
    // that one.
    SetEingabeBesitzer(this, [this](uint32_t id) { EingabeEnde(id); });
    // With a null event only the accessible names are set; retranslation and the base handler are
    // skipped.
    changeEvent(nullptr);
}

TFormFavorit::~TFormFavorit() = default;

TDrawGrid* TFormFavorit::Grid() const
{
    return ui->TntDrawGridFav;
}

void TFormFavorit::changeEvent(QEvent* event)
{
    if (event != nullptr && event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    // These run on every change event, not only on a language change, so the names follow the
    // current translation.
    ui->TntButtonUp->setAccessibleName(tr_("Up"));
    ui->TntButtonDown->setAccessibleName(tr_("Down"));
    ui->TntEditName->setAccessibleName(FavoritSpalteText(SpalteName));
    ui->TntComboBoxZeitZone->setAccessibleName(FavoritSpalteText(SpalteZone));
    ui->TntDrawGridFav->setAccessibleName(windowTitle());
    if (event != nullptr)
        QDialog::changeEvent(event);
}

// ---- Life cycle -------------------------------------------------------------------

int TFormFavorit::exec()
{
    // OnChange writes only while latitude or longitude is the current input, so frame changes made
    // for other fields leave the favourites alone.
    TakeEditors(this);
    FrameInt->OnChange = [this] {
        if (AktEingabe != FeldBreite && AktEingabe != FeldLaenge)
            return;
        SetZahlValue(FrameInt->IntValue());
        EingabeGespeichert(true);
        ButtonsAktualisieren();
    };
    // Routes the Edit menu's clipboard commands to the favourites while the dialog is open; done
    // sets this back to None.
    ZwischenablageArt = ClipFocus::Favourites;
    EingabeSetzen(0);
    anker_ = 0;
    ClearAllSelections();
    ButtonsAktualisieren();
    return QDialog::exec();
}

void TFormFavorit::done(int result)
{
    // Editing ends before CompactFavourites reorders the rows, so no open editor is left pointing
    // at a moved row.
    EingabeSetzen(0);
    ZwischenablageArt = ClipFocus::None;
    ClearAllSelections();
    // Unnamed favourites go behind the named ones, reset.
    CompactFavourites();
    // Runs for every result, so the astro page takes over edits that were already written to
    // Data.Fav.
    if (FrameAstro != nullptr)
        FrameAstro->OrtUebernommen();
    if (MainForm != nullptr)
        MainForm->AnsichtAktualisieren();
    QDialog::done(result);
}

void TFormFavorit::ButtonsAktualisieren()
{
    // Up needs a favourite above the selected one (index 1 or more) and Down one below (index 8 or
    // less): index 0 enables only Down, index 9 only Up, and a negative index enables neither.
    const int i = SelectedFavIndex();
    ui->TntButtonUp->setEnabled(i >= 1);
    ui->TntButtonDown->setEnabled(i >= 0 && i <= Favoriten - 2);
    ui->TntDrawGridFav->viewport()->update();
}

void TFormFavorit::EingabeEnde(uint32_t id)
{
    // Leaving the name edit pushes a single undo step for all its keystrokes, and only if
    // NameGeaendert saw the name actually change.
    if (id != FeldName && ui->TntEditName->isVisible()) {
        ui->TntEditName->hide();
        if (nameGeaendert_)
            UndoPush();
        nameGeaendert_ = false;
    }
    if (id != FeldZone && ui->TntComboBoxZeitZone->isVisible()) {
        ui->TntComboBoxZeitZone->hidePopup();
        ui->TntComboBoxZeitZone->hide();
    }
}

// ---- Grid -------------------------------------------------------------------------------

QString TFormFavorit::CellText(int col, int row) const
{
    if (row == 0)
        return FavoritSpalteText(col);
    // Rows past the tenth have no favourite and stay empty.
    if (row > Favoriten)
        return {};
    const TFavorit& f = Data.Fav[row - 1];
    switch (col) {
    // The number is right-justified to four characters.
    case SpalteNummer: return QString::number(row).rightJustified(4);
    case SpalteName: return f.Name;
    case SpalteLaenge: return QString::number(f.La) + u' ' + OstWestText(f.La);
    case SpalteBreite: return QString::number(f.Br) + u' ' + NordSuedText(f.Br);
    default: return UTCText(f.Zz);
    }
}

void TFormFavorit::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = SysColor(SystemColor::BtnFace);
    // The text colour is chosen from the unselected background, so it stays the same when a
    // selected row is tinted below.
    QColor back = row == 0 || col == SpalteNummer ? face : QColor(Qt::white);
    const QColor text = ContrastTextColor(back);
    // A selected row keeps its colours but passes the background through DisplayColor.
    if (row >= 1 && row <= Favoriten && Data.Fav[row - 1].Selected != 0)
        back = DisplayColor(back);
    p.fillRect(rect, back);
    p.setPen(text);
    if (row == 0) {
        const QString s = CellText(col, row);
        TextOut(p, rect.left() + (rect.width() - TextWidth(p, s)) / 2, rect.top() + 6, s);
        return;
    }
    const TFavorit& f = Data.Fav[row - 1];
    const int top = rect.top() + 6;
    switch (col) {
    case SpalteNummer: {
        const QString s = QString::number(row);
        TextOut(p, rect.right() - 4 - TextWidth(p, s), top, s);
        return;
    }
    case SpalteLaenge:
    case SpalteBreite: {
        const int v = col == SpalteLaenge ? f.La : f.Br;
        const QString s = QString::number(v);
        // The number is right-aligned to end 30 pixels into the cell, with its direction text from
        // 38 pixels, so every value lines up whatever its sign or length.
        TextOut(p, rect.left() + 30 - TextWidth(p, s), top, s);
        TextOut(p, rect.left() + 38, top, col == SpalteLaenge ? OstWestText(v) : NordSuedText(v));
        return;
    }
    default: TextOut(p, rect.left() + 8, top, CellText(col, row)); return;
    }
}

void TFormFavorit::MouseDown(const TGridMouse& m)
{
    const int col = m.Cell.Col;
    const int row = m.Cell.Row;
    if (!m.Cell.IsValid())
        return;
    // A right click on an unselected row makes that row the only selection and the anchor; on a
    // row that is already selected, the existing selection stays for the menu's commands.
    if (m.Button == Qt::RightButton) {
        if (row < 1 || row > Favoriten)
            return;
        EingabeSetzen(0);
        if (Data.Fav[row - 1].Selected == 0) {
            ClearAllSelections();
            Data.Fav[row - 1].Selected = 1;
            anker_ = row - 1;
        }
        ButtonsAktualisieren();
        if (MainForm == nullptr)
            return;
        MainForm->EditMenuAktualisieren();
        if (QMenu* menu = MainForm->EditMenuActions().Menu)
            menu->exec(ui->TntDrawGridFav->viewport()->mapToGlobal(m.Pos));
        // Refreshed again because a menu command may have moved or cleared favourites.
        ButtonsAktualisieren();
        return;
    }
    if (m.Button != Qt::LeftButton)
        return;
    // Set before the selection helper sees the click, so any editor opened below, and
    // NameGeaendert and ZoneGewaehlt later, act on this row. A heading click keeps the previous
    // row.
    if (row >= 1)
        AktZeile = static_cast<uint16_t>(row - 1);
    if (auswahl_->Klick(m)) {
        ButtonsAktualisieren();
        return;
    }
    // A click the selection helper leaves alone clears any selection and moves the anchor back to
    // the first row.
    if (auswahl_->Aufheben()) {
        anker_ = 0;
        ButtonsAktualisieren();
    }
    const TFavorit& f = Data.Fav[AktZeile];
    const QRect cell = ui->TntDrawGridFav->CellRect(col, row);
    const QPoint at = ui->TntDrawGridFav->viewport()->mapTo(this, cell.topLeft());
    switch (col) {
    case SpalteName:
        EingabeSetzen(FeldName);
        ui->TntEditName->setGeometry(at.x() + 10, at.y() + 8, cell.width() - 8, cell.height() - 8);
        ui->TntEditName->setText(f.Name);
        ui->TntEditName->show();
        ui->TntEditName->raise();
        ui->TntEditName->setFocus(Qt::MouseFocusReason);
        return;
    case SpalteLaenge:
    case SpalteBreite: {
        const bool laenge = col == SpalteLaenge;
        EingabeSetzen(laenge ? FeldLaenge : FeldBreite);
        // Longitude may run from -180 to 180 and latitude from -90 to 90.
        FrameInt->MinValue = laenge ? -180 : -90;
        FrameInt->MaxValue = laenge ? 180 : 90;
        FrameInt->Platzieren(at.x(), at.y(), cell.width(), cell.height(), 1);
        FrameInt->SetIntValue(laenge ? f.La : f.Br);
        FrameInt->Zeigen();
        return;
    }
    case SpalteZone: {
        EingabeSetzen(FeldZone);
        QComboBox* zone = ui->TntComboBoxZeitZone;
        zone->setGeometry(at.x(), at.y() + 4, cell.width() + 5, zone->height());
        {
            // The blocker keeps the programmatic index change from sending the combo's signals; an
            // invalid stored zone shows StandardZeitZone instead.
            const QSignalBlocker block(zone);
            zone->setCurrentIndex(ZeitZoneGueltig(f.Zz) ? f.Zz : StandardZeitZone);
        }
        zone->show();
        zone->raise();
        zone->setFocus(Qt::MouseFocusReason);
        zone->showPopup();
        return;
    }
    default: EingabeSetzen(0); return;
    }
}

void TFormFavorit::NameGeaendert(const QString& text)
{
    // The edit shows the filtered name; the project is marked changed only when the filtered text
    // differs, and the undo step waits for EingabeEnde.
    const QString gefiltert = NamensEditZeigen(ui->TntEditName, FavoritName(text));
    TFavorit& f = Data.Fav[AktZeile];
    if (gefiltert != f.Name) {
        ProjektGeaendert = 1;
        nameGeaendert_ = true;
    }
    f.Name = gefiltert;
    ButtonsAktualisieren();
}

void TFormFavorit::ZoneGewaehlt(int index)
{
    TFavorit& f = Data.Fav[AktZeile];
    // Picking the zone a favourite already has stores nothing; either way the edit ends and the
    // list hides.
    if (index != f.Zz) {
        f.Zz = index;
        EingabeGespeichert(true);
    }
    ButtonsAktualisieren();
    EingabeSetzen(0);
}

void TFormFavorit::Verschieben(bool hoch)
{
    EingabeSetzen(0);
    const int i = SelectedFavIndex();
    // Same bounds as the arrow buttons, so a key or a stale click cannot move past either end.
    if (i < 0 || (hoch && i < 1) || (!hoch && i > Favoriten - 2))
        return;
    // The upper index of the neighbouring pair is passed: Up from index 3 gives 2, Down from index
    // 3 gives 3.
    SwapFavourites(hoch ? i - 1 : i);
    EingabeGespeichert(true);
    ButtonsAktualisieren();
}

// ---- Keys ---------------------------------------------------------------------------------

bool TFormFavorit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->TntEditName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter finishes the name edit and returns focus to the grid; it is consumed, so the
        // default Close button is not pressed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EingabeSetzen(0);
            ui->TntDrawGridFav->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormFavorit::keyPressEvent(QKeyEvent* event)
{
    // Keys typed into the name edit go to the base handler, except Escape.
    if (ui->TntEditName->hasFocus() && event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    // Escape ends editing and clears the selection. It returns without the base handler, so the
    // dialog stays open.
    case Qt::Key_Escape:
        EingabeSetzen(0);
        ClearAllSelections();
        ButtonsAktualisieren();
        return;
    default: break;
    }
    // Clipboard keys act on the favourites and refresh the arrows; other keys fall through to the
    // dialog.
    if (DialogClipboardTaste(event, [this] { ButtonsAktualisieren(); }))
        return;
    QDialog::keyPressEvent(event);
}
