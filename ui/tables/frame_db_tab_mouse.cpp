// The date-range table's mouse: a left press starts the edit of the cell
// under it (or selects rows by the number column), a right press opens the
// edit popup, the pointer shows what a click would do, and a press on the
// frame beside the grid ends the edit.

#include "tables/frame_db_tab.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_db_tab.h"

#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/frame_db_tab_fields.h"
#include "tables/row_selection.h"

#include <QMouseEvent>

void TFrameDBTab::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    Eingabe(0);
    QFrame::mousePressEvent(event);
}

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
