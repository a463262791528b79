#pragma once

// Undo on the device settings page. The program undo ring saves one program;
// a settings change can reach every channel (a channel reset by a new
// function, the extension channels emptied), so a state here is everything
// that page writes: the settings, the channels, their names and the meter
// pulses. The ring works like the program ring: ten states, a push after an
// undo drops the states redo could have reached.
//
// A change made elsewhere (another page, a dialog, a loaded file) makes the
// saved current state stale; then undo is refused rather than bringing back
// a state that would throw that change away, and the next settings change
// starts the ring afresh from the project as it is.

#include "project/project_records.h"
#include "project/range_array.h"
#include "project/tariff.h"

#include <cstdint>

struct TEinstellungsStand {
    TSetting Setting;
    RangeArray<TK, 1, MaxKanal> K{};
    TProjekt Info;
    RangeArray<TTarifImpuls, 1, 100> Impuls{};
    bool operator==(const TEinstellungsStand&) const = default;
};

// Empties the ring and saves the project as it is as state 1.
void EinstellungenUndoReset();
// Before a change, and when the page is shown again: the ring is kept while
// its current state is the project as it is; otherwise (the project changed
// elsewhere meanwhile) it starts afresh from the project.
void EinstellungenVorAenderung();
// After a change: the project as it is becomes the new current state. A
// choice that changed nothing keeps no state: the answer is then false.
// lauf names a run of changes that make one step, as for the program's
// undo ring (UndoPush).
bool EinstellungenUndoPush(uint64_t lauf = 0);
bool EinstellungenUndoMoeglich();
bool EinstellungenRedoMoeglich();
// Bring back the state before or after the current one; whether that
// changed what the user entered (false when there is none, or the project
// changed elsewhere since).
bool EinstellungenUndo();
bool EinstellungenRedo();
