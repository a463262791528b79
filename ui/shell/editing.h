#pragma once

// The editing protocol of the main window: one active field at a time
// (AktEingabe), the four shared popup editors placed over the value being
// edited, and every accepted change stored at once, marked, pushed on the
// undo ring and shown.
//
// An owner frame takes the editors when its page is shown (TakeEditors, then
// it assigns their OnChange handlers), starts an edit on a mouse-down with
// SetEingabe(code + part), and in the editor's OnChange stores the value
// (SetZeitValue, SetDateTimeValue or its own) and calls EingabeGespeichert.
// Owners that edit in place register an end handler with
// SetEingabeBesitzer; SetEingabe calls it whenever the active field changes
// (the light page refreshes itself there when the id is not one of its
// grid's own).
//
// The store routines only write; after EingabeGespeichert the owner shows
// the new state (its Anzeigen) and, where it shows channel data, refreshes
// the status bar.

#include <QObject>
#include <QRect>

#include "project/project_records.h"
#include "rules/field_codes.h"
#include "time/calendar.h"

#include <cstdint>
#include <functional>

class QWidget;
class TMainForm;
class TPageFrame;

// 1 or 2 while the mouse is over the "New" row of the switching-time table
// or of the date-range table, else 0; cleared by every change of the active
// field.
extern int MausNeueZeile;

// The id ranges of the popup editors. Lux and date ids never carry part
// bits; time and integer ranges are compared without them.
bool LuxFeld(uint32_t id);
bool DatumFeld(uint32_t id);
bool ZeitFeld(uint32_t id);
bool IntFeld(uint32_t id);

// Called with the new id whenever the active field changes; the owner ends
// its in-place edit unless the id is its own. One handler per owner: setting
// it again replaces it; it goes when the owner is destroyed.
using EingabeEndeHandler = std::function<void(uint32_t id)>;
void SetEingabeBesitzer(QObject* owner, EingabeEndeHandler handler);

// Ends any edit without storing what was typed: a new project or device is
// being set up, and the field the text was typed for is no longer there.
void EingabeAbbrechen();

// The popup editors and the calendar become children of host (hidden);
// the owner then assigns their OnChange handlers.
void TakeEditors(QWidget* host);

// How the time editor is set up for one kind of time value: the parts that
// may change and that show, the limits, whether minute steps carry into the
// hour, and whether "-" means no time (24:00:00).
struct TZeitEditorArt {
    uint32_t EditMaske = EditPartBits;
    uint32_t ShowMaske = EditPartBits;
    TZeit Min{0, 0, 0};
    TZeit Max{23, 59, 59};
    bool Wrap = false;
    bool Inaktiv = false;
};

// Takes the editors into host, sets the time editor up by art, binds its
// change handler, places it over ort (host coordinates; innerTop is where its
// edits start inside), shows the value and gives it the keyboard.
void ZeitEditorOeffnen(QWidget* host, const TZeitEditorArt& art, const QRect& ort, int innerTop, const TZeit& value,
    const std::function<void()>& onChange);

// How the date editor is set up for one kind of date value: full dates
// (style 0) or day and month of a yearly rule, read in a common (1) or a leap
// (2) year, and the limits.
inline constexpr int DatumStilVoll = 0;
inline constexpr int DatumStilGemeinjahr = 1;
// Dates of a yearly rule that may fall on 29 February.
inline constexpr int DatumStilSchaltjahr = 2;
struct TDatumEditorArt {
    int DrawStyle = DatumStilVoll;
    TDatum Min = ErstesEingabeDatum;
    TDatum Max = LetztesEingabeDatum;
};

// Takes the editors into host, sets the date editor up by art, binds its
// change handler, places it over ort (host coordinates; innerTop is where its
// edit starts inside, fontSize the edit's point size), shows the value and
// gives it the keyboard.
void DatumEditorOeffnen(QWidget* host, const TDatumEditorArt& art, const QRect& ort, int innerTop, int fontSize,
    const TDatum& value, const std::function<void()>& onChange);

// Where a popup editor goes over the control that shows a value: the
// control's rectangle in the coordinates of the editor's parent host, widened
// by the spin button.
QRect PlatzUeber(const QWidget* value, const QWidget* host);

// What the protocol needs of the window that hosts the pages. The main
// window installs its own while it lives; until then (a frame on its own)
// the field changes, the in-place owners hear of it and a frame shows
// itself.
class TEingabeZentrale {
public:
    virtual ~TEingabeZentrale() = default;
    // Makes id the active field, ending the editors of other fields.
    virtual void SetEingabe(uint32_t id) = 0;
    // Shows the page again after a stored change; eigene shows the frame
    // that stored it, for a host that does not show pages of its own.
    virtual void SeiteZeigen(const std::function<void()>& eigene) = 0;
    virtual void EditMenuAktualisieren() = 0;
    // Whether the page shown keeps undo states.
    virtual bool SeiteMitUndo() const = 0;
    // The page shown when it keeps undo states of its own, else null.
    virtual TPageFrame* EigenesUndoFrame() const = 0;
};
TEingabeZentrale& Zentrale();
// nullptr goes back to the protocol of a frame on its own.
void SetEingabeZentrale(TEingabeZentrale* zentrale);

// Makes id the active field (Zentrale().SetEingabe).
void EingabeSetzen(uint32_t id);

// After a stored change the page is shown again (Zentrale().SeiteZeigen).
void SeiteNeuZeigen(const std::function<void()>& zeigen);

// After an owner stored an accepted change: the project is modified, an
// undo state is pushed (unless the owner's field keeps none) and the Undo
// and Redo entries follow. A field that keeps undo states is one the state
// holds (the current program, the channel's light-sensor block, the astro
// settings): when the state shows no change (a list's entry picked again),
// no step is pushed and the project stays as marked. Arrow steps on one
// open editor, one after another, make one step. A field stored elsewhere
// (settings, tariffs, the evaluation) passes false and always marks the
// project modified; a field the state holds never does, or the next Undo
// and Redo would lose it.
void EingabeGespeichert(bool undoStep = true);

// Undo: a saved state before the current one, on a page that keeps undo
// states. Redo: a state after it.
bool UndoVerfuegbar();
bool RedoVerfuegbar();

