// The switching-time table's edits: the in-place list over a kind, state
// or day cell, the shared time editor over a time cell, and storing what
// they give into the project.

#include "tables/frame_sz_tab.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_sz_tab.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "editors/frame_zeit.h"
#include "grid/draw_grid.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/sz_rules.h"
#include "rules/time_parts.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/frame_sz_tab_fields.h"
#include "texts/texts.h"
#include "time/time_of_day.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Message number given to MainForm->Meldung when the channel accepts a new state entry but
// SZEntryFitsProgram refuses it.
constexpr int MessageDeviceDoesNotSupportAll = 52;

} // namespace

// ---- The in-place combo ---------------------------------------------------------------

void TFrameSZTab::KomboOeffnen(int col, int row, int item)
{
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    grid->viewport()->setCursor(Qt::ArrowCursor);
    const uint32_t k = K();
    {
        // The blocker keeps clear() and the refilling from firing the combo's selection signal,
        // and with it KomboGewaehlt, before the user picks.
        const QSignalBlocker block(combo_);
        combo_->clear();
        // Point is always item 0. Pulse follows only with the Pulses bit, so without it Cycle is
        // item 1; LeftDown and KomboGewaehlt both map index 1 that way.
        if (col == SZColArt) {
            combo_->addItem(SZArtText(SZKindPoint));
            if ((k & KindBits::Pulses) != 0)
                combo_->addItem(SZArtText(SZKindPulse));
            if ((k & KindBits::Cycles) != 0)
                combo_->addItem(SZArtText(SZKindCycle));
        } else if (col == SZColStatus) {
            // With periods, the items are states 2 and 3. Otherwise they are 0 and 1, and
            // optionally 4 to 9. KomboGewaehlt maps the index back, so index 2 without periods
            // becomes state 4.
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
            // Seven days in shown order as items 0..6. The end-day list adds the endless item as
            // item 7, which is EndlosItem.
            for (int d = 1; d <= 7; ++d)
                combo_->addItem(WochentagName(d, true));
            if (col == SZColEndTag)
                combo_->addItem(EndlosText());
        }
        // Keeps the requested item within the list. For example, item 2 in a two-item list selects
        // item 1.
        combo_->setCurrentIndex(std::clamp(item, 0, combo_->count() - 1));
    }
    const QRect cell = grid->CellRect(col, row);
    // The combo is placed in this frame's coordinates, so the cell's viewport position is mapped
    // to the frame. The combo is made 5 pixels wider than the cell.
    const QPoint at = grid->viewport()->mapTo(this, cell.topLeft());
    combo_->setGeometry(at.x(), at.y(), cell.width() + 5, cell.height());
    // For the "New" row, row - 1 equals n and names no entry. The new-entry codes never read
    // AktZeile.
    AktZeile = static_cast<uint16_t>(row - 1);
    combo_->show();
    combo_->raise();
    combo_->setFocus(Qt::MouseFocusReason);
    combo_->showPopup();
}

// Acts only while a combo field is being edited. A negative index, as from a cleared combo, is
// ignored.
void TFrameSZTab::KomboGewaehlt(int index)
{
    const uint32_t code = EditFieldCode();
    if (!KomboFeld(code) || index < 0)
        return;
    const uint32_t k = K();
    const bool perioden = (k & KindBits::Periods) != 0;
    bool accepted = true;
    // The device cannot hold the entry in this program: said as a paste says it.
    bool refused = false;
    if (code == FeldNeuStatus || code == FeldStatus) {
        // Maps the index back to a state. With periods, index 0 gives 2. Without periods, 0 and 1
        // stay, and 2 through 7 give 4 through 9.
        const uint8_t state = static_cast<uint8_t>(perioden ? 2 + index : index < 2 ? index : index + 2);
        if (code == FeldNeuStatus) {
            TSchaltzeit e = NewSZEntry();
            e.Ty = perioden ? SZKindPeriod : SZKindPoint;
            e.Zu = state;
            // A new period's second time starts one minute after its first.
            if (perioden)
                ZeitPlusMinuten(e.Fe, 1);
            accepted = SZEntryAccepted(e, AktKanal);
            // A refusal is counted only when the channel rules accept the entry, so that only this
            // case shows the message.
            refused = accepted && !SZEntryFitsProgram(e, AktProgramm);
            accepted = accepted && !refused;
            if (accepted) {
                if (TSchaltzeit* neu = AddSZEntry(e.Ty, e.Zu))
                    neu->Fe = e.Fe;
            }
        } else if (TSchaltzeit* e = Eintrag(AktZeile); e != nullptr) {
            TSchaltzeit changed = *e;
            changed.Zu = state;
            accepted = SZEntryAccepted(changed, AktKanal);
            if (accepted) {
                e->Zu = state;
                // The next state becomes the chosen one and is then passed through
                // ToggleNaechsterZustand, whose result the next entry added through the kind
                // column takes.
                NaechsterZustand = state;
                ToggleNaechsterZustand();
            }
        } else {
            accepted = false;
        }
    } else if (code == FeldNeuArt || code == FeldArt) {
        uint8_t kind = static_cast<uint8_t>(index);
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
                // A cycle keeps only its first weekday, since it starts on a single day.
                if (kind == SZKindCycle)
                    NurErsterWochentag(e->We);
            }
        } else {
            accepted = false;
        }
    } else if (TSchaltzeit* e = Eintrag(AktZeile); e != nullptr) {
        // On the end-day list, item 7 means endless. Items 0..6 map a shown position to the stored
        // day's bit.
        if (code == FeldEndTag && index == EndlosItem)
            e->Ed = EndlosMaske;
        else if (index < 7)
            (code == FeldZyklusTag ? e->We : e->Ed) = BitDesAngezeigtenTags(index + 1);
    } else {
        accepted = false;
    }
    // The page is refreshed only for an accepted change, but the edit always ends, and only after
    // that does the refusal message appear.
    if (accepted)
        Geaendert();
    Eingabe(0);
    if (refused && MainForm != nullptr)
        MainForm->Meldung(MessageDeviceDoesNotSupportAll);
}

void TFrameSZTab::CombosVerbergen(uint32_t id)
{
    // The combo stays while the new edit, with its part bits removed, is still a combo field.
    if (KomboFeld(id & ~EditPartBits))
        return;
    combo_->hidePopup();
    combo_->hide();
}

// ---- Times ------------------------------------------------------------------------------

void TFrameSZTab::ZeitStarten(int col, int row, const QPoint& inCell)
{
    const TSchaltzeit* e = Eintrag(row - 1);
    if (e == nullptr)
        return;
    // The time editor's settings for one column: field code, shown parts, upper limit, whether it
    // wraps past midnight, and whether it needs the 64-pixel width.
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
    // Only the second time wraps past midnight, which produces the day carry that ZeitGeaendert
    // applies to Fd.
    case SZColZweiteZeit: a = {FeldZweiteZeit, TFrameZeit::ShowHM, {23, 59, 0}, true, false}; break;
    default: return;
    }
    // The part under the mouse, measured from the left of the time text.
    const int x = inCell.x() - EintragTextLinks;
    const int w = TextMasse.Breite00Punkt;
    // Which part of the time gets the cursor is chosen from x, measured against
    // TextMasse.Breite00Punkt with a different rule for each shown format.
    const uint32_t part = a.Show == TFrameZeit::ShowHMS ? LevelFlag3(x, w)
        : a.Show == TFrameZeit::ShowMS                  ? LevelFlagHigh(x, w)
                                                        : LevelFlagLow(x, w);
    // AktZeile and the edit code, with its part bits, are set before the editor opens, because
    // ZeitGeaendert reads both.
    AktZeile = static_cast<uint16_t>(row - 1);
    Eingabe(a.Code | part);
    TDrawGrid* grid = ui->TntDrawGridSZTab;
    const QRect cell = grid->CellRect(col, row);
    const QPoint at = EditorPlatz(grid, this, col, row);
    const QRect ort(at, QSize(a.Breit ? 64 : cell.width(), EintragZeilenHoehe));
    const TZeit value = col == SZColZeit ? e->Ze
        : col == SZColImpuls             ? e->Im
        : col == SZColPuls               ? e->Pu
        : col == SZColPause              ? e->Pa
        : col == SZColZyklusEnde         ? e->En
                                         : e->Fe;
    // The editor runs from 0:00:00 to the column's maximum and reports each change through
    // ZeitGeaendert.
    ZeitEditorOeffnen(this, {a.Show, a.Show, {0, 0, 0}, a.Max, a.Wrap, false}, ort, 4, value,
        [this] { ZeitGeaendert(); });
}

void TFrameSZTab::ZeitGeaendert()
{
    // A change is ignored once the edit has left a time field or the row no longer holds an entry.
    TSchaltzeit* e = Eintrag(AktZeile);
    if (e == nullptr || !ZeitFeld(AktEingabe))
        return;
    SetZeitValue(FrameZeit->GetZeit());
    // Rotating by 6 of the 7 positions moves Fd one day back, and rotating by 1 moves it one day
    // forward.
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
    // Stores the change into Data before the page is shown again.
    EingabeGespeichert();
    SeiteAktualisieren();
}

void TFrameSZTab::SeiteAktualisieren()
{
    // The page's refresh calls back Aktualisieren, which rebuilds the rows from Data.
    SeiteNeuZeigen([this] { Aktualisieren(); });
}

void TFrameSZTab::Eingabe(uint32_t id)
{
    // Eingabe(0) ends an edit, which the mouse, scrolling and combo code all rely on.
    EingabeSetzen(id);
}
