#pragma once

// Undo works on one program at a time: a saved state is the current program
// (AktKanal, AktProgramm) of Data with the current channel's light-sensor
// block, and the astro settings of the project (location, favourites, own
// astro table and every channel's astro fields), which the astro page and its
// dialogs change outside any program. The copy buffer of the week graph
// editor has the same record type.

#include "project/project_records.h"
#include "project/range_array.h"

#include <cstdint>

// Light-sensor fields of a channel.
struct TLichtblock {
    TZeit VE{0, 1, 0};
    TZeit VA{0, 1, 0};
    TLuxWerte L = LuxStandard();
    bool operator==(const TLichtblock&) const = default;
};

// Astro fields of a channel.
struct TKanalAstro {
    int32_t OM = 0;
    int32_t OA = 0;
    int32_t AZ = 0;
    int32_t Mo = 0;
    int32_t IM = 0;
    TZeit IZ{0, 0, 1};
    bool operator==(const TKanalAstro&) const = default;
};

struct TAstroblock {
    TOrt Ort;
    TFav Fav{};
    TAstroTab AstroTab;
    RangeArray<TKanalAstro, 1, MaxKanal> K{};
    bool operator==(const TAstroblock&) const = default;
};

struct TDatenCopy {
    int32_t StartMinute = 0; // copy buffer only: start of the copied range, minutes after midnight
    uint8_t StartTag = 0; // copy buffer only: its day
    TP Programm;
    TLichtblock Lichtblock;
    TAstroblock Astro; // undo ring only
    TFav Favoriten{}; // copy buffer only
    bool operator==(const TDatenCopy&) const = default;
};

inline constexpr int UndoSlots = 10;

extern RangeArray<TDatenCopy, 1, UndoSlots> UndoRing;
extern int32_t UndoStart; // slot of the oldest saved state
extern int32_t UndoPos; // number of the current state, counted from the oldest
extern int32_t UndoTop; // number of the newest saved state
extern TDatenCopy CopyBuffer;

// Ring slot of state number n.
int UndoSlot(int n);

// Empties the ring and saves the current state as state 1.
void UndoReset();
// Saves the current state behind UndoPos; states redo could reach are dropped,
// and a full ring overwrites its oldest state. A state equal to the current
// saved one of the same program is no step: nothing is saved and the answer
// is false (the edit changed nothing); otherwise true.
//
// lauf names a run of changes that make one step (an editor's arrow clicked
// or held, one click after another), 0 for a change of its own. A push of
// the run that saved the newest state, with nothing pushed, undone or redone
// since, replaces that state instead of adding one, so that holding an arrow
// never pushes older states out of the ring; a run that comes back to the
// state before it keeps no step.
bool UndoPush(uint64_t lauf = 0);
// Bring back the state before (while UndoPos > 1) or after (while UndoPos <
// UndoTop) the current one; whether that changed what the user entered.
bool Undo();
bool Redo();
void ClearUndoRing();
void ClearCopyBuffer();
