#include "project/settings_undo.h"

#include "project/project_globals.h"
#include "project/user_input.h"

#include <utility>
#include <vector>

namespace {

constexpr size_t MaxStaende = 10;

struct TRing {
    std::vector<TEinstellungsStand> Staende; // oldest first
    size_t Pos = 0; // index of the current state
    // The run of changes that saved the newest state, while nothing else
    // was pushed, undone or redone since; 0 when none.
    uint64_t LaufOben = 0;
};

TRing& Ring()
{
    static TRing ring;
    return ring;
}

TEinstellungsStand Jetzt()
{
    TEinstellungsStand s;
    s.Setting = Data.Setting;
    s.K = Data.K;
    s.Info = ProjektInfo;
    s.Impuls = TarifDaten.Impuls;
    return s;
}

void Wiederherstellen(const TEinstellungsStand& s)
{
    Data.Setting = s.Setting;
    Data.K = s.K;
    ProjektInfo = s.Info;
    TarifDaten.Impuls = s.Impuls;
}

// What a state holds of the user's input: the checks and the selections
// the pages' refresh brings up to date are no change.
TEinstellungsStand StandEingaben(const TEinstellungsStand& s)
{
    TEinstellungsStand e;
    e.Setting = EinstellungsEingaben(s.Setting);
    for (int k = 1; k <= MaxKanal; ++k)
        e.K[k] = KanalEingaben(s.K[k]);
    e.Info = s.Info;
    e.Impuls = s.Impuls;
    return e;
}

bool GleicheEingaben(const TEinstellungsStand& a, const TEinstellungsStand& b)
{
    return StandEingaben(a) == StandEingaben(b);
}

bool AktuellGueltig()
{
    const TRing& r = Ring();
    return r.Pos < r.Staende.size() && GleicheEingaben(r.Staende[r.Pos], Jetzt());
}

// Brings back the state at pos, which becomes the current one; whether that
// changed what the user entered.
bool Zurueckholen(size_t pos)
{
    TRing& r = Ring();
    const TEinstellungsStand vorher = Jetzt();
    r.LaufOben = 0;
    r.Pos = pos;
    Wiederherstellen(r.Staende[pos]);
    return !GleicheEingaben(vorher, Jetzt());
}

} // namespace

void EinstellungenUndoReset()
{
    TRing& r = Ring();
    r.Staende.clear();
    r.Staende.push_back(Jetzt());
    r.Pos = 0;
    r.LaufOben = 0;
}

void EinstellungenVorAenderung()
{
    if (!AktuellGueltig())
        EinstellungenUndoReset();
}

bool EinstellungenUndoPush(uint64_t lauf)
{
    TRing& r = Ring();
    if (r.Staende.empty()) {
        // No state to tell a change by: counted as one.
        EinstellungenUndoReset();
        return true;
    }
    TEinstellungsStand neu = Jetzt();
    // A choice that changed nothing is no step to undo.
    if (r.Pos < r.Staende.size() && GleicheEingaben(r.Staende[r.Pos], neu))
        return false;
    if (lauf != 0 && lauf == r.LaufOben && r.Pos + 1 == r.Staende.size() && r.Pos >= 1) {
        // The run goes on: its step takes the newest state, and a run back
        // where it started changed nothing.
        if (GleicheEingaben(r.Staende[r.Pos - 1], neu)) {
            r.Staende.pop_back();
            --r.Pos;
            r.LaufOben = 0;
        } else {
            r.Staende[r.Pos] = std::move(neu);
        }
        return true;
    }
    r.LaufOben = lauf;
    r.Staende.resize(r.Pos + 1);
    r.Staende.push_back(std::move(neu));
    if (r.Staende.size() > MaxStaende)
        r.Staende.erase(r.Staende.begin());
    r.Pos = r.Staende.size() - 1;
    return true;
}

bool EinstellungenUndoMoeglich()
{
    return Ring().Pos > 0 && AktuellGueltig();
}

bool EinstellungenRedoMoeglich()
{
    return Ring().Pos + 1 < Ring().Staende.size() && AktuellGueltig();
}

bool EinstellungenUndo()
{
    return EinstellungenUndoMoeglich() && Zurueckholen(Ring().Pos - 1);
}

bool EinstellungenRedo()
{
    return EinstellungenRedoMoeglich() && Zurueckholen(Ring().Pos + 1);
}
