#include "project/undo_ring.h"

#include "project/favourites.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"

RangeArray<TDatenCopy, 1, UndoSlots> UndoRing;
int32_t UndoStart = 1;
int32_t UndoPos = 0;
int32_t UndoTop = 0;
TDatenCopy CopyBuffer;

namespace {

// The current program exists only once a channel and a program are chosen.
bool AktuellesProgrammGueltig()
{
    return RangeArray<TK, 1, MaxKanal>::Contains(AktKanal) && RangeArray<TP, 0, MaxProgramm>::Contains(AktProgramm);
}

void AstroSichern(TAstroblock& a)
{
    a.Ort = Data.Ort;
    // A favourites dialog still open leaves gaps that it closes only when it
    // closes: the state is kept as the project will hold it.
    a.Fav = CompactedFavourites(Data.Fav);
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
    UndoStart = 1;
    UndoTop = 0;
    UndoPos = 0;
    ClearUndoRing();
    UndoPush();
}

void UndoPush()
{
    if (!AktuellesProgrammGueltig())
        return;
    if (UndoPos != UndoSlots) {
        ++UndoPos;
    } else {
        ++UndoStart;
        if (UndoStart > UndoSlots)
            UndoStart = 1;
    }
    UndoTop = UndoPos;

    TDatenCopy& zustand = UndoRing[UndoSlot(UndoPos)];
    const TK& kanal = Data.K[AktKanal];
    CopyProgram(kanal.P[AktProgramm], zustand.Programm);
    zustand.Lichtblock.VE = kanal.VE;
    zustand.Lichtblock.VA = kanal.VA;
    zustand.Lichtblock.L = kanal.L;
    AstroSichern(zustand.Astro);
}

void Undo()
{
    if (UndoPos <= 1 || !AktuellesProgrammGueltig())
        return;
    --UndoPos;
    Wiederherstellen(UndoPos);
}

void Redo()
{
    if (UndoPos >= UndoTop || !AktuellesProgrammGueltig())
        return;
    ++UndoPos;
    Wiederherstellen(UndoPos);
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
