#include "project/undo_ring.h"

#include "astro/locations.h"

#include "project/favourites.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/user_input.h"

#include <utility>

RangeArray<TDatenCopy, 1, UndoSlots> UndoRing;
int32_t UndoStart = 1;
int32_t UndoPos = 0;
int32_t UndoTop = 0;
TDatenCopy CopyBuffer;

namespace {

// The channel and program each slot's state was taken from.
struct TUndoBesitzer {
    int Kanal = 0;
    int Programm = 0;
    bool operator==(const TUndoBesitzer&) const = default;
};
RangeArray<TUndoBesitzer, 1, UndoSlots> Besitzer;

// The run of changes that saved the newest state, while nothing else was
// pushed, undone or redone since; 0 when none.
uint64_t LaufOben = 0;

// The current program exists only once a channel and a program are chosen.
bool AktuellesProgrammGueltig()
{
    return RangeArray<TK, 1, MaxKanal>::Contains(AktKanal) && RangeArray<TP, 0, MaxProgramm>::Contains(AktProgramm);
}

void AstroSichern(TAstroblock& a)
{
    // A favourites dialog still open leaves gaps that it closes only when it
    // closes, and a location chosen among the favourites follows its
    // favourite only then: the state is kept as the project will hold it.
    a.Fav = CompactedFavourites(Data.Fav);
    a.Ort = OrtUnterFavoriten(Data.Ort, a.Fav);
    a.AstroTab = Data.AstroTab;
    for (int k = 1; k <= MaxKanal; ++k) {
        const TK& kanal = Data.K[k];
        a.K[k] = TKanalAstro{kanal.OM, kanal.OA, kanal.AZ, kanal.Mo, kanal.IM, kanal.IZ};
    }
}

void AstroWiederherstellen(const TAstroblock& a)
{
    Data.Ort = a.Ort;
    Data.Fav = CompactedFavourites(a.Fav);
    Data.AstroTab = a.AstroTab;
    for (int k = 1; k <= MaxKanal; ++k) {
        TK& kanal = Data.K[k];
        const TKanalAstro& s = a.K[k];
        kanal.OM = s.OM;
        kanal.OA = s.OA;
        kanal.AZ = s.AZ;
        kanal.Mo = s.Mo;
        kanal.IM = s.IM;
        kanal.IZ = s.IZ;
    }
}

// What a state holds of the user's input. The marks of a selection or of a
// dragged range and the results of the checks are left out: the page's
// refresh brings them up to date after a state was saved.
TDatenCopy ZustandEingaben(const TDatenCopy& zustand)
{
    TDatenCopy e;
    e.Programm = ProgrammEingaben(zustand.Programm);
    e.Lichtblock = zustand.Lichtblock;
    e.Astro = zustand.Astro;
    e.Astro.AstroTab = AstroTabEingaben(zustand.Astro.AstroTab);
    e.Astro.Fav = FavoritenEingaben(zustand.Astro.Fav);
    return e;
}

void Wiederherstellen(int n)
{
    const TDatenCopy& zustand = UndoRing[UndoSlot(n)];
    TK& kanal = Data.K[AktKanal];
    CopyProgram(zustand.Programm, kanal.P[AktProgramm]);
    kanal.VE = zustand.Lichtblock.VE;
    kanal.VA = zustand.Lichtblock.VA;
    kanal.L = zustand.Lichtblock.L;
    AstroWiederherstellen(zustand.Astro);
}

// The state of the current program as the project holds it now.
TDatenCopy AktuellerZustand()
{
    TDatenCopy zustand;
    const TK& kanal = Data.K[AktKanal];
    CopyProgram(kanal.P[AktProgramm], zustand.Programm);
    zustand.Lichtblock.VE = kanal.VE;
    zustand.Lichtblock.VA = kanal.VA;
    zustand.Lichtblock.L = kanal.L;
    AstroSichern(zustand.Astro);
    return zustand;
}

// Brings back state n; whether that changed what the user entered.
bool Zurueckholen(int n)
{
    const TDatenCopy vorher = ZustandEingaben(AktuellerZustand());
    Wiederherstellen(n);
    return ZustandEingaben(AktuellerZustand()) != vorher;
}

} // namespace

int UndoSlot(int n)
{
    int slot = UndoStart + n - 1;
    if (slot > UndoSlots)
        slot -= UndoSlots;
    return slot;
}

void UndoReset()
{
    LaufOben = 0;
    UndoStart = 1;
    UndoTop = 0;
    UndoPos = 0;
    ClearUndoRing();
    UndoPush();
}

namespace {

bool GleicheEingaben(int n, const TUndoBesitzer& besitzer, const TDatenCopy& zustand)
{
    const int slot = UndoSlot(n);
    return Besitzer[slot] == besitzer && ZustandEingaben(UndoRing[slot]) == ZustandEingaben(zustand);
}

void Speichern(int n, const TUndoBesitzer& besitzer, TDatenCopy&& neu)
{
    const int slot = UndoSlot(n);
    TDatenCopy& zustand = UndoRing[slot];
    zustand.Programm = std::move(neu.Programm);
    zustand.Lichtblock = neu.Lichtblock;
    zustand.Astro = std::move(neu.Astro);
    Besitzer[slot] = besitzer;
}

} // namespace

bool UndoPush(uint64_t lauf)
{
    if (!AktuellesProgrammGueltig())
        return true;
    TDatenCopy neu = AktuellerZustand();
    const TUndoBesitzer besitzer{AktKanal, AktProgramm};
    if (UndoPos >= 1 && GleicheEingaben(UndoPos, besitzer, neu))
        return false;
    if (lauf != 0 && lauf == LaufOben && UndoPos == UndoTop && UndoPos >= 2
        && Besitzer[UndoSlot(UndoPos)] == besitzer) {
        // The run goes on: its step takes the newest state.
        if (GleicheEingaben(UndoPos - 1, besitzer, neu)) {
            // Back where the run started: the run changed nothing.
            --UndoPos;
            UndoTop = UndoPos;
            LaufOben = 0;
            return true;
        }
        Speichern(UndoPos, besitzer, std::move(neu));
        return true;
    }
    if (UndoPos != UndoSlots) {
        ++UndoPos;
    } else {
        ++UndoStart;
        if (UndoStart > UndoSlots)
            UndoStart = 1;
    }
    UndoTop = UndoPos;
    Speichern(UndoPos, besitzer, std::move(neu));
    LaufOben = lauf;
    return true;
}

bool Undo()
{
    if (UndoPos <= 1 || !AktuellesProgrammGueltig())
        return false;
    LaufOben = 0;
    --UndoPos;
    return Zurueckholen(UndoPos);
}

bool Redo()
{
    if (UndoPos >= UndoTop || !AktuellesProgrammGueltig())
        return false;
    LaufOben = 0;
    ++UndoPos;
    return Zurueckholen(UndoPos);
}

void ClearUndoRing()
{
    for (TDatenCopy& zustand : UndoRing) {
        zustand.Programm.SZ.clear();
        zustand.Programm.DB.clear();
    }
}

void ClearCopyBuffer()
{
    CopyBuffer.Programm.SZ.clear();
    CopyBuffer.Programm.DB.clear();
    InitFavourites(CopyBuffer.Favoriten);
}
