// The date-range table's edits: the in-place combo boxes and the weekday
// rule panel over a cell, the shared popup editors opened for a date, an
// hour or a number, and storing what they give into the project.

#include "tables/frame_db_tab.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_db_tab.h"

#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_zeit.h"
#include "grid/draw_grid.h"
#include "holidays/form_feiertag_db.h"
#include "project/project_globals.h"
#include "rules/db_rules.h"
#include "rules/field_codes.h"
#include "shell/dialog_result.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/entry_grid.h"
#include "tables/frame_db_tab_fields.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

// Sets the stored value under a signal blocker, so that showing it sends no index-change signal,
// and clamps it into the list. An Easter item 300 would open at 255. The combo is placed over the
// cell in frame coordinates, dx to the right and extraWidth wider, and its list opens at once.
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

// A negative kind marks the "New" row, whose list also offers the holiday pseudo-kind. An entry's
// kind selects its own item; a kind missing from this device's list leaves the list on item 0.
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
    // The kind combo sits flush with the cell and is 5 pixels wider.
    KomboOeffnen(combo, DBColArt, row, item, 0, 5);
}

// Opens the panel on item Wt - 1, WochentagItem(Ww) and Wm, each clamped into its list; Wt 5, for
// example, gives item 4. The panel goes 2 pixels right of the Start cell's corner, and the week
// combo takes the focus.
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
    // Ignored unless a kind field is being edited and the index lies inside the list built by the
    // last TypOeffnen.
    if ((code != FeldArt && code != FeldNeuArt) || index < 0 || index >= static_cast<int>(typArten_.size()))
        return;
    const uint8_t k = typArten_[static_cast<size_t>(index)];
    bool geaendert = true;
    if (code == FeldNeuArt) {
        // The holiday pseudo-kind ends the edit, runs the dialog modally and then rebuilds the
        // table with Initialisieren, whether or not the dialog was accepted.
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
        // A new kind replaces only Ty; the entry's other fields keep their values.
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

// Shared by the Easter and Chinese-New-Year combos: the edited field's code picks which of So, Eo,
// Sc or Ec takes the item index. Any other code returns with the edit still open.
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
    // The part bits are dropped, so FeldSt | EditPartHour counts as FeldSt and hides all four
    // controls.
    const uint32_t code = id & ~EditPartBits;
    const auto weg = [](QComboBox* c) {
        c->hidePopup();
        c->hide();
    };
    if (code != FeldArt && code != FeldNeuArt)
        weg(ui->TntComboBoxTyp);
    if (code != FeldSo && code != FeldEo)
        weg(ui->TntComboBoxOstern);
    // The Chinese-New-Year combo stays for Sc and Ec, and the rule panel stays only for FeldRegel.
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
    // AktZeile is set before the edit starts, so the change handlers, which read
    // Eintrag(AktZeile), find this row.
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
    // The hour editor shows hours and minutes, ranges from 0:00 to 23:00 and changes only the hour
    // part.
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
    TDatumEditorArt art;
    // Every-year dates (the 2016 fields) are drawn in the leap-year style, and the others in full.
    art.DrawStyle = (code == FeldSd2016 || code == FeldEd2016) ? DatumStilSchaltjahr : DatumStilVoll;
    const QPoint at = EditorPlatz(ui->TntDrawGridDB, this, col, row);
    // Any code other than Sd, Ed or Sd2016 reads Ed2016.
    const TDatum& d = code == FeldSd ? e->Sd : code == FeldEd ? e->Ed : code == FeldSd2016 ? e->Sd2016 : e->Ed2016;
    DatumEditorOeffnen(this, art, QRect(at, QSize(85, EintragZeilenHoehe)), 4, 8, d, [this] { DatumGeaendert(); });
}

void TFrameDBTab::ZahlStarten(uint32_t code, int col, int row)
{
    const TDatumsBereich* e = EditorNehmen(code, row);
    if (e == nullptr)
        return;
    // The shared number editor's handler is replaced on each open, so its changes come to this
    // table. Duration hours range 1..99 and repeat days 1..200.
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
    // A change is dropped when the row no longer holds an entry or the edited field is not an
    // hour; it is stored through the shared setter and then saved.
    if (Eintrag(AktZeile) == nullptr || !ZeitFeld(AktEingabe))
        return;
    SetZeitValue(FrameZeit->GetZeit());
    Geaendert();
}

void TFrameDBTab::DatumGeaendert()
{
    // The same guard for a date field.
    if (Eintrag(AktZeile) == nullptr || !DatumFeld(AktEingabe))
        return;
    SetDateTimeValue(FrameDate->Date());
    Geaendert();
}

void TFrameDBTab::ZahlGeaendert()
{
    // The same guard for a number field.
    if (Eintrag(AktZeile) == nullptr || !IntFeld(AktEingabe))
        return;
    SetZahlValue(FrameInt->IntValue());
    Geaendert();
}

// ---- Storing ------------------------------------------------------------------------------

void TFrameDBTab::Geaendert()
{
    EingabeGespeichert();
    SeiteAktualisieren();
}

void TFrameDBTab::SeiteAktualisieren()
{
    SeiteNeuZeigen([this] { Aktualisieren(); });
}

void TFrameDBTab::Eingabe(uint32_t id)
{
    // Id 0 is what this table passes to end any edit.
    EingabeSetzen(id);
}
