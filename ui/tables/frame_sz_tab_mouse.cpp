// The switching-time table's mouse and keys: a left press starts the edit
// of the cell under it (or selects rows by the number column), a right press
// opens the edit popup, the pointer shows what a click would do, and the
// keys 1 to 7 click a day box.

#include "tables/frame_sz_tab.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_sz_tab.h"

#include "devices/device_tables.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/frame_sz_tab_fields.h"
#include "tables/row_selection.h"

#include <QKeyEvent>

void TFrameSZTab::MouseDown(const TGridMouse& m)
{
    ZwischenablageArt = ClipFocus::SwitchingEntries;
    if (m.Button == Qt::LeftButton)
        LeftDown(m);
    else if (m.Button == Qt::RightButton)
        RightDown(m);
}

void TFrameSZTab::LeftDown(const TGridMouse& m)
{
    if (auswahl_->Klick(m))
        return;
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const int col = m.Cell.Col;
    const int row = m.Cell.Row;
    const int n = Anzahl();
    if (auswahl_->Aufheben())
        SeiteAktualisieren();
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
    if (ZeitSpalte(col) && Editierbar(m)) {
        ZeitStarten(col, row, m.InCell);
        return;
    }
    Eingabe(0);
}

void TFrameSZTab::RightDown(const TGridMouse& m)
{
    if (m.Cell.Row < 1)
        return;
    Eingabe(FeldZwischenablage);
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
    if (auswahl_->Loslassen() && AnySZSelected())
        SeiteAktualisieren();
}

void TFrameSZTab::TopLeftChanged()
{
    const uint32_t code = EditFieldCode();
    if ((code >= FeldNeuStatus && code <= FeldEndTag) || ZeitFeld(code))
        Eingabe(0);
}

bool TFrameSZTab::TagesTaste(QKeyEvent* event)
{
    // On a cell of day boxes the keys 1 to 7 click the shown day's box, as
    // the mouse does; Return has no single box to click there.
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const TGridCoord c = grid->CurrentCell();
    const TSchaltzeit* e = Eintrag(c.Row - 1);
    if (e == nullptr || (c.Col != SZColWochentag && c.Col != SZColZweiteTage)
        || (c.Col == SZColWochentag && e->Ty == SZKindCycle))
        return false;
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_7 && event->modifiers() == Qt::NoModifier) {
        const int i = key - Qt::Key_1;
        grid->ClickCell(c.Col, c.Row, Qt::LeftButton,
            QPoint(TagSlot * i + EintragTextLinks + CheckBildGroesse / 2, EintragTextOben + CheckBildGroesse / 2));
        return true;
    }
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2;
}

bool TFrameSZTab::ZeitTaste(QKeyEvent* event)
{
    // Return or F2 on a time cell opens its editor on the first part the
    // cell shows, as a click on the start of the time does: what is typed
    // next goes into the hours (the minutes of a pulse duration).
    const int key = event->key();
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const TGridCoord c = grid->CurrentCell();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_F2) || !ZeitSpalte(c.Col)
        || Eintrag(c.Row - 1) == nullptr)
        return false;
    grid->ClickCell(c.Col, c.Row, Qt::LeftButton, QPoint(EintragTextLinks, EintragTextOben));
    return true;
}
