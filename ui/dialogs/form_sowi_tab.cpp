/*
 * Lets the user edit the project's own summer/winter table in Data.Setting.SoWiTab, one row per
 * year from ErstesJahr to LetztesJahr plus a name. The draw grid gets its cells from CellText and
 * DrawCell. A click or key on a cell calls ZelleOeffnen, which records the field in edit through
 * EingabeSetzen and places the shared date editor or the hour list over the cell. DatumGeaendert,
 * StundeGewaehlt and NameGeaendert write straight into the project and mark it modified through
 * EingabeGespeichert(false). Row selection runs through TZeilenAuswahl, whose rules map grid rows
 * to years, and while ZwischenablageArt names this table, eventFilter routes its keys to the main
 * window's clipboard commands.
 */
#include "dialogs/form_sowi_tab.h"

#include "rules/field_code_table.h"
#include "shell/dialog_result.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_sowi_tab.h"

#include "dialogs/form_sowi_fill.h"
#include "drawing/canvas.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "editors/frame_date.h"
#include "editors/name_field.h"
#include "grid/draw_grid.h"
#include "grid/grid_key_click.h"
#include "io/ansi_codec.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/row_context_menu.h"
#include "tables/row_selection.h"
#include "texts/name_text.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include <algorithm>

using namespace FieldCodes::SoWiTab;

namespace {

// One grid row per year, both ends included; the grid adds a heading row above them.
constexpr int Jahre = LetztesJahr - ErstesJahr + 1;
// Row height of the grid, and also the height of the date editor opened over a cell.
constexpr int ZeilenHoehe = 24;
constexpr int DatumBreite = 85;
constexpr int TextLinks = 3;
constexpr int TextOben = 6;
// The hour list holds the items 0 to 22, and StundeOeffnen clamps a stored hour into that range.
constexpr int Stunden = 23;
constexpr int ErgebnisSchliessen = DialogResult::Closed;

// Row 0 is the heading, so row r is year ErstesJahr + r - 1; row 0 yields ErstesJahr - 1, which
// Zeile rejects.
int Jahr(int row)
{
    return ErstesJahr - 1 + row;
}

// Null for the heading row and for any row past LetztesJahr, so callers may pass any grid row;
// Zeilen is indexed by the year itself, e.g. row 3 gives Zeilen[ErstesJahr + 2].
TSoWiZeile* Zeile(int row)
{
    const int y = Jahr(row);
    return y >= ErstesJahr && y <= LetztesJahr ? &Data.Setting.SoWiTab.Zeilen[y] : nullptr;
}

} // namespace

TFormSoWiTab::TFormSoWiTab(QWidget* parent)
    : TModalDialog(parent, ErgebnisSchliessen, ErgebnisSchliessen), ui(std::make_unique<Ui::TFormSoWiTab>())
{
    ui->setupUi(this);
    QFont bold = ui->TntLabelName->font();
    bold.setBold(true);
    ui->TntLabelName->setFont(bold);

    TDrawGrid* grid = ui->TntDrawGridSoWi;
    grid->setFont(ArialPixel(11));
    grid->SetColCount(static_cast<int>(SoWiSpaltenBreiten.size()));
    // One extra row for the fixed heading; the fixed column holds the years.
    grid->SetRowCount(Jahre + 1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetDefaultRowHeight(ZeilenHoehe);
    // The grid is as wide as its columns plus one pixel of grid line each, plus 22: with widths
    // 50, 85, 80, 85 and 80 that is 385 + 22 = 407.
    int breite = 0;
    for (size_t c = 0; c < SoWiSpaltenBreiten.size(); ++c) {
        grid->SetColWidth(static_cast<int>(c), SoWiSpaltenBreiten[c]);
        breite += SoWiSpaltenBreiten[c] + 1;
    }
    grid->setFixedWidth(breite + 22);
    grid->SetScrollBars(Qt::Vertical);
    grid->SetColor(SysColor(SystemColor::BtnFace));
    grid->SetOptions(GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine
        | GridOption::HorzLine);
    grid->setMouseTracking(true);
    // The grid draws and reads cells only through these callbacks; OeffnenPerTaste opens the
    // focused cell from a key through the same ZelleOeffnen that a click uses.
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawStates) { DrawCell(p, c, r, rect); };
    grid->OnMouseDown = [this](const TGridMouse& m) { MouseDown(m); };
    grid->CellText = [this](int c, int r) { return CellText(c, r); };
    grid->OnKeyDown = [this, grid](QKeyEvent* e) {
        return OeffnenPerTaste(*grid, e, [this](int c, int r) { ZelleOeffnen(c, r); });
    };
    // Scrolling ends any edit, so an editor placed at a cell's old position is not left over
    // another row.
    connect(grid, &TDrawGrid::TopLeftChanged, this, [] { EingabeSetzen(0); });
    grid->installEventFilter(this);

    // Selection index i is grid row i + 1, i.e. year ErstesJahr + i; BereichWaehlen turns indexes
    // back into years, so indexes 0 to 2 select the first three years.
    TZeilenRegeln regeln;
    regeln.Anzahl = [] { return Jahre; };
    regeln.Auswahl = [](int i) -> uint8_t* {
        TSoWiZeile* z = Zeile(i + 1);
        return z != nullptr ? &z->Selected : nullptr;
    };
    regeln.BereichWaehlen = [](int from, int to, bool replace) {
        SelectSoWiRange(from + ErstesJahr, to + ErstesJahr, replace);
    };
    regeln.IrgendeineGewaehlt = &AnySoWiSelected;
    regeln.BereichAbschliessen = &CommitSoWiRange;
    auswahl_ = std::make_unique<TZeilenAuswahl>(grid, ankerZeile_, regeln);
    // The last callback repaints the grid after the selection changes.
    auswahl_->MausVerbinden([](const TGridMouse& m) { return m.Cell.Col >= 1; }, true,
        [grid] { grid->viewport()->update(); });

    GeraeteNamensFeld(ui->EditName, SoWiTabNameLaenge);
    ui->EditName->installEventFilter(this);
    connect(ui->EditName, &QLineEdit::textEdited, this, &TFormSoWiTab::NameGeaendert);
    connect(ui->TntComboBoxStunde, &QComboBox::activated, this, &TFormSoWiTab::StundeGewaehlt);
    ui->TntComboBoxStunde->installEventFilter(this);
    connect(ui->TntBitBtnShowAutoFill, &QPushButton::clicked, this, &TFormSoWiTab::AutoFillClick);
    connect(ui->TntBitBtnClear, &QPushButton::clicked, this, &TFormSoWiTab::ClearClick);
    connect(ui->TntBitBtnClose, &QPushButton::clicked, this, [this] { done(ErgebnisSchliessen); });
    for (QWidget* w : {static_cast<QWidget*>(ui->PanelTop), static_cast<QWidget*>(ui->PanelBottom),
             static_cast<QWidget*>(ui->TntBitBtnShowAutoFill), static_cast<QWidget*>(ui->TntBitBtnClear),
             static_cast<QWidget*>(ui->TntBitBtnClose)})
        w->installEventFilter(this);
    // Registers EingabeEnde as this dialog's callback for field codes of the edit.
    SetEingabeBesitzer(this, [this](uint32_t id) { EingabeEnde(id); });
    // A command of the Edit menu opened over the table shows here too.
    if (MainForm != nullptr)
        if (QMenu* edit = MainForm->EditMenuActions().Menu; edit != nullptr)
            connect(edit, &QMenu::triggered, this, [this] {
                // Only a visible dialog refreshes; the next showing redraws anyway through
                // Aktivieren.
                if (isVisible())
                    Anzeigen();
            });
}

TFormSoWiTab::~TFormSoWiTab() = default;

TDrawGrid* TFormSoWiTab::Grid() const
{
    return ui->TntDrawGridSoWi;
}

QLineEdit* TFormSoWiTab::EditName() const
{
    return ui->EditName;
}

QComboBox* TFormSoWiTab::ComboStunde() const
{
    return ui->TntComboBoxStunde;
}

// ---- Life cycle -------------------------------------------------------------------

void TFormSoWiTab::showEvent(QShowEvent* event)
{
    // Stretches the dialog to the full available height of its screen, keeping the width.
    if (const QScreen* s = screen(); s != nullptr)
        resize(width(), s->availableGeometry().height());
    QDialog::showEvent(event);
    // Runs after the base event, so each showing starts at the first year with nothing selected.
    Aktivieren();
}

void TFormSoWiTab::Aktivieren()
{
    // While the dialog is shown, the Edit menu's clipboard commands act on this table; hideEvent
    // sets this back to None.
    ZwischenablageArt = ClipFocus::SummerWinterTable;
    ui->TntDrawGridSoWi->SetTopRow(1);
    // The anchor and the selection are reset so that a range never starts from an anchor left by
    // an earlier showing.
    ankerZeile_ = 0;
    ClearAllSelections();
    Anzeigen();
    ui->TntDrawGridSoWi->setFocus(Qt::OtherFocusReason);
}

void TFormSoWiTab::hideEvent(QHideEvent* event)
{
    // The field in edit is cleared and the clipboard commands leave the table before the dialog
    // hides.
    EingabeSetzen(0);
    ZwischenablageArt = ClipFocus::None;
    QDialog::hideEvent(event);
}

void TFormSoWiTab::resizeEvent(QResizeEvent* event)
{
    // Both panels span the full width at top and bottom; the grid keeps its x and width and fills
    // the height between them, and max keeps that height from going negative in a window lower
    // than both panels.
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    ui->PanelTop->setGeometry(0, 0, w, ui->PanelTop->height());
    const int unten = ui->PanelBottom->height();
    ui->PanelBottom->setGeometry(0, h - unten, w, unten);
    TDrawGrid* grid = ui->TntDrawGridSoWi;
    grid->setGeometry(grid->x(), ui->PanelTop->height(), grid->width(), std::max(0, h - unten - ui->PanelTop->height()));
}

void TFormSoWiTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The heading texts come from SoWiPeriodeText at paint time, so a repaint shows them in
        // the new language.
        ui->retranslateUi(this);
        ui->TntDrawGridSoWi->viewport()->update();
    }
    QDialog::changeEvent(event);
}

void TFormSoWiTab::Anzeigen()
{
    // The name is compared before it is set, so a matching text the user is typing keeps its
    // cursor; the blocker keeps setText from reaching the edit's handlers.
    const QSignalBlocker block(ui->EditName);
    const QString name = AnsiCodec::Decode(Data.Setting.SoWiTab.Na);
    if (ui->EditName->text() != name)
        ui->EditName->setText(name);
    ui->TntDrawGridSoWi->viewport()->update();
}

void TFormSoWiTab::EingabeEnde(uint32_t id)
{
    // Any code other than the two hour fields, 0 included, closes and hides the hour list, so the
    // list lives only while an hour is in edit.
    if (id != FeldSoWiWSt && id != FeldSoWiSSt) {
        ui->TntComboBoxStunde->hidePopup();
        ui->TntComboBoxStunde->hide();
    }
}

// ---- Buttons ---------------------------------------------------------------------------

void TFormSoWiTab::AutoFillClick()
{
    // The open edit ends first, and the table is redrawn afterwards because the fill dialog may
    // have changed its rows.
    EingabeSetzen(0);
    if (FormSoWiFill != nullptr)
        FormSoWiFill->exec();
    Anzeigen();
}

void TFormSoWiTab::ClearClick()
{
    EingabeSetzen(0);
    for (int y = ErstesJahr; y <= LetztesJahr; ++y)
        Data.Setting.SoWiTab.Zeilen[y] = NewSoWiRow();
    Data.Setting.SoWiTab.Na.clear();
    // The table is no part of a program's undo state: its changes mark the
    // project modified and keep no step.
    EingabeGespeichert(false);
    // Anchor and selection are reset along with the rows.
    ankerZeile_ = 0;
    ClearAllSelections();
    Anzeigen();
}

// ---- Drawing ------------------------------------------------------------------------

QString TFormSoWiTab::CellText(int col, int row) const
{
    // Row 0 is the heading and column 0 the year; a row whose A is 0 shows empty cells until
    // ZelleOeffnen sets A to 1.
    if (row == 0)
        return SoWiPeriodeText(col);
    const TSoWiZeile* z = Zeile(row);
    if (z == nullptr)
        return {};
    if (col == 0)
        return QString::number(Jahr(row));
    if (z->A == 0)
        return {};
    // Columns 1 and 2 show WD and WSt, columns 3 and 4 show SD and SSt; the hours go through
    // StundeVorText and StundeZurueckText.
    switch (col) {
    case 1: return DatumKurzText(z->WD);
    case 2: return StundeVorText(z->WSt);
    case 3: return DatumKurzText(z->SD);
    case 4: return StundeZurueckText(z->SSt);
    default: return {};
    }
}

void TFormSoWiTab::DrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = SysColor(SystemColor::BtnFace);
    QRect r = rect;
    if (row == 0) {
        // The headings of the two changes span their date and hour columns.
        if (col == 2 || col == 4)
            return;
        // Widened to the right edge of the following column, e.g. column 1 reaches the end of
        // column 2; cells 2 and 4 return above, so nothing paints over the wide heading.
        if (col == 1 || col == 3)
            r.setRight(ui->TntDrawGridSoWi->CellRect(col + 1, row).right());
        p.fillRect(r, face);
        p.setPen(ContrastTextColor(face));
    } else {
        const TSoWiZeile* z = Zeile(row);
        // The year column is in button face and the other cells are white; a selected row takes
        // the display colour of either, and the pen takes a contrasting colour so text stays
        // readable.
        QColor back = col == 0 ? face : FarbeWeiss;
        if (z != nullptr && z->Selected != 0)
            back = DisplayColor(back);
        p.fillRect(r, back);
        p.setPen(ContrastTextColor(back));
    }
    const QString text = CellText(col, row);
    // Centred, but never closer than TextLinks to the left edge: in an 85-pixel cell a 40-pixel
    // text starts 22 pixels in, and a 100-pixel text starts 3 pixels in.
    TextOut(p, r.left() + std::max(TextLinks, (r.width() - TextWidth(p, text)) / 2), r.top() + TextOben, text);
}

// ---- Mouse --------------------------------------------------------------------------

void TFormSoWiTab::MouseDown(const TGridMouse& m)
{
    if (!m.Cell.IsValid())
        return;
    const int row = m.Cell.Row;
    TDrawGrid* grid = ui->TntDrawGridSoWi;
    if (m.Button == Qt::LeftButton) {
        // AktZeile holds the year of the row last clicked; StundeGewaehlt uses it to find its row.
        if (row >= 1)
            AktZeile = static_cast<uint16_t>(Jahr(row));
        // The heading and the year column select rows; a click anywhere else in a year's row opens
        // that cell.
        if (row == 0 || m.Cell.Col == 0) {
            auswahl_->Klick(m);
            Anzeigen();
            return;
        }
        ZelleOeffnen(m.Cell.Col, row);
        return;
    }
    // A right click on a year row opens the row menu with that row's selection flag and its
    // zero-based index; the heading row gets no menu.
    if (m.Button == Qt::RightButton && row >= 1) {
        TSoWiZeile* z = Zeile(row);
        ZeilenKontextmenue(grid, z != nullptr ? &z->Selected : nullptr, ankerZeile_, row - 1, m.Pos);
    }
}

void TFormSoWiTab::ZelleOeffnen(int col, int row)
{
    TSoWiZeile* z = Zeile(row);
    // The heading row, rows past LetztesJahr and the year column do not open.
    if (z == nullptr || col < 1 || col > 4)
        return;
    TDrawGrid* grid = ui->TntDrawGridSoWi;
    AktZeile = static_cast<uint16_t>(Jahr(row));
    // Opening a cell clears the row selection, and the grid repaints when Aufheben reports a
    // change.
    if (auswahl_->Aufheben())
        grid->viewport()->update();
    // Marks the year's row as used, so its cells show values from now on even if nothing is then
    // changed.
    z->A = 1;
    grid->ShowRow(row);
    // Columns 2 and 4 hold hours and get the list; columns 1 and 3 hold dates and get the shared
    // date editor.
    if (col == 2 || col == 4) {
        StundeOeffnen(col, row);
    } else {
        const uint32_t code = col == 1 ? FeldSoWiWD : FeldSoWiSD;
        EingabeSetzen(code);
        // The editor sits 2 pixels inside the cell's top-left corner, mapped from grid viewport to
        // dialog coordinates, and measures DatumBreite by ZeilenHoehe.
        const QPoint at = grid->viewport()->mapTo(this, grid->CellRect(col, row).topLeft()) + QPoint(2, 2);
        DatumEditorOeffnen(this, {}, QRect(at, QSize(DatumBreite, ZeilenHoehe)), 4, 8, col == 1 ? z->WD : z->SD,
            [this] { DatumGeaendert(); });
    }
    grid->viewport()->update();
}

void TFormSoWiTab::StundeOeffnen(int col, int row)
{
    const TSoWiZeile* z = Zeile(row);
    const bool vor = col == 2;
    EingabeSetzen(vor ? FeldSoWiWSt : FeldSoWiSSt);
    QComboBox* combo = ui->TntComboBoxStunde;
    {
        // No signals leave the list while it is refilled and set to the stored hour.
        const QSignalBlocker block(combo);
        combo->clear();
        for (int h = 0; h < Stunden; ++h)
            combo->addItem(vor ? StundeVorText(h) : StundeZurueckText(h));
        // An hour outside 0 to 22 is clamped, e.g. a stored 30 shows as the item for 22.
        combo->setCurrentIndex(std::clamp(vor ? z->WSt : z->SSt, 0, Stunden - 1));
    }
    TDrawGrid* grid = ui->TntDrawGridSoWi;
    const QRect cell = grid->CellRect(col, row);
    const QPoint at = grid->viewport()->mapTo(this, cell.topLeft());
    // The list covers the cell, 4 pixels lower and 5 wider, and its popup opens at once, so one
    // click picks an hour.
    combo->setGeometry(at.x(), at.y() + 4, cell.width() + 5, cell.height());
    combo->show();
    combo->raise();
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
}

// ---- Storing -------------------------------------------------------------------------

void TFormSoWiTab::StundeGewaehlt(int item)
{
    // The field in edit and AktZeile, both set when the cell opened, pick the row and the hour;
    // year y is row y - ErstesJahr + 1, e.g. ErstesJahr + 4 is row 5.
    const uint32_t code = EditFieldCode();
    TSoWiZeile* z = Zeile(AktZeile - ErstesJahr + 1);
    // Nothing is stored when no hour field is in edit or no item was chosen.
    if (z == nullptr || item < 0 || (code != FeldSoWiWSt && code != FeldSoWiSSt))
        return;
    (code == FeldSoWiWSt ? z->WSt : z->SSt) = item;
    Anzeigen();
    EingabeGespeichert(false);
    // The edit ends and focus returns to the grid, so keys act on the table again.
    EingabeSetzen(0);
    ui->TntDrawGridSoWi->setFocus(Qt::OtherFocusReason);
}

void TFormSoWiTab::DatumGeaendert()
{
    const uint32_t code = EditFieldCode();
    // Only a date field in edit takes the editor's date.
    if (code != FeldSoWiWD && code != FeldSoWiSD)
        return;
    SetDateTimeValue(FrameDate->Date());
    EingabeGespeichert(false);
    Anzeigen();
}

void TFormSoWiTab::NameGeaendert()
{
    // The typed text is cleaned and cut to SoWiTabNameLaenge, then converted to the stored bytes;
    // only a changed name marks the project modified.
    const QByteArray name = SoWiTabName(GeraeteNameUebernehmen(ui->EditName, SoWiTabNameLaenge));
    if (name != Data.Setting.SoWiTab.Na) {
        Data.Setting.SoWiTab.Na = name;
        EingabeGespeichert(false);
    }
    // Puts the cleaned name back in the edit when it differs from what was typed.
    Anzeigen();
}

// ---- Keys and clicks -----------------------------------------------------------------

bool TFormSoWiTab::TabellenTaste(QKeyEvent* key)
{
    TClipboardCommands* commands = MainForm != nullptr ? MainForm->ClipboardCommands() : nullptr;
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    // Escape clears the selection even when there is no main window.
    if (key->key() == Qt::Key_Escape) {
        ClearAllSelections();
        Anzeigen();
        return true;
    }
    if (commands == nullptr)
        return false;
    // Pointer to the chosen command: Delete counts only without Ctrl, the letters only with it,
    // and any other key is left to the caller.
    void (TClipboardCommands::*befehl)() = nullptr;
    if (key->key() == Qt::Key_Delete && !ctrl)
        befehl = &TClipboardCommands::ClipboardDelete;
    else if (ctrl && key->key() == Qt::Key_A)
        befehl = &TClipboardCommands::ClipboardSelectAll;
    else if (ctrl && key->key() == Qt::Key_C)
        befehl = &TClipboardCommands::ClipboardCopy;
    else if (ctrl && key->key() == Qt::Key_V)
        befehl = &TClipboardCommands::ClipboardPaste;
    else if (ctrl && key->key() == Qt::Key_X)
        befehl = &TClipboardCommands::ClipboardCut;
    if (befehl == nullptr)
        return false;
    // The table takes the clipboard focus and the Edit menu is refreshed before the command runs,
    // so the command acts on this table.
    ZwischenablageArt = ClipFocus::SummerWinterTable;
    MainForm->EditMenuAktualisieren();
    (commands->*befehl)();
    Anzeigen();
    return true;
}

void TFormSoWiTab::keyPressEvent(QKeyEvent* event)
{
    // Keys that the name edit and the lists leave alone reach the table only
    // from the table and the buttons (eventFilter); Escape here must not
    // close the dialog behind a user who only left an edit.
    if (event->key() == Qt::Key_Escape) {
        // Escape ends the edit and hands focus to the grid without reaching the base handler.
        EingabeSetzen(0);
        ui->TntDrawGridSoWi->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSoWiTab::mousePressEvent(QMouseEvent* event)
{
    // A click on the dialog's background ends any edit.
    EingabeSetzen(0);
    QDialog::mousePressEvent(event);
}

bool TFormSoWiTab::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ui->EditName || watched == ui->TntComboBoxStunde) {
            // Return or Enter in the name edit or the hour list ends the edit, sends focus to the
            // grid and is consumed there.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                EingabeSetzen(0);
                ui->TntDrawGridSoWi->setFocus(Qt::OtherFocusReason);
                return true;
            }
            return QDialog::eventFilter(watched, event);
        }
        // Keys that an edit left alone travel up through the panels: only
        // keys pressed on the table or the buttons are the table's.
        const bool tabelle = watched == ui->TntDrawGridSoWi || watched == ui->TntBitBtnShowAutoFill
            || watched == ui->TntBitBtnClear || watched == ui->TntBitBtnClose;
        if (tabelle && TabellenTaste(key))
            return true;
    }
    // A click on either panel ends the edit.
    if (type == QEvent::MouseButtonPress && (watched == ui->PanelTop || watched == ui->PanelBottom))
        EingabeSetzen(0);
    // Focus moving to any watched widget ends the edit; the hour list is exempt because it takes
    // focus itself when it opens.
    if (type == QEvent::FocusIn && watched != ui->TntComboBoxStunde)
        EingabeSetzen(0);
    return QDialog::eventFilter(watched, event);
}

// ---- Opening ----------------------------------------------------------------------------

void ShowSoWiTab()
{
    // Does nothing until the dialog exists.
    if (FormSoWiTab == nullptr)
        return;
    FormSoWiTab->exec();
    // After the dialog closes, the main window's view is refreshed, since the table may have
    // changed.
    if (MainForm != nullptr)
        MainForm->AnsichtAktualisieren();
}
