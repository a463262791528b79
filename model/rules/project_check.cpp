/*
 * Checks the whole project and records its errors at each level: entry codes, the program flags
 * SZFehler and DBFehler, the channel flags, the holiday codes, the summer/winter and astro-table
 * flags, the tariff codes, and finally Data.Fehler. CheckAll runs the levels from the bottom up,
 * because each flag is derived from the level below it. FindFirstError resets the Fehler...
 * positions, reruns CheckAll, and fills the positions of the first error it finds: channels first,
 * then the summer/winter setting, the astro table and the tariff programs.
 */
#include "rules/project_check.h"

#include "astro/astro.h"
#include "time/calendar.h"
#include "rules/db_rules.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "time/summer_time.h"
#include "rules/sz_rules.h"
#include "project/tariff.h"
#include "time/time_of_day.h"

#include <algorithm>

// Positions of the first error found; the start values mean that nothing has been found.
int32_t FehlerKanal = FehlerKanalStart;
int32_t FehlerProgramm = FehlerProgrammStart;
int32_t FehlerSZ = FehlerSZStart;
int32_t FehlerDB = FehlerDBStart;
int32_t FehlerEinstellung = FehlerEinstellungStart;
int32_t FehlerAstroTab = FehlerAstroTabStart;
int32_t FehlerTarif = FehlerTarifStart;

namespace {

constexpr uint8_t ProgrammFehler = 255;

int32_t FerienCode(const TFerien& f)
{
    // A holiday period with Fu = 0 is unused and has no code.
    if (f.Fu == 0)
        return 0;
    // An impossible date gives the same code as DBEntryCode does for a damaged entry.
    if (!DatumGueltig(f.SD) || !DatumGueltig(f.ED))
        return DBCodeEndBeforeBegin;
    const int64_t beginn = SekundenSeit2000(TDatumZeit{f.SD, f.SZ});
    const int64_t ende = SekundenSeit2000(TDatumZeit{f.ED, f.EZ});
    // The end must be strictly later; equal begin and end also give the code.
    return ende > beginn ? 0 : DBCodeEndBeforeBegin;
}

bool TarifHatCode()
{
    return std::any_of(TarifDaten.Prog.begin(), TarifDaten.Prog.end(),
        [](const TTarifProg& prog) { return prog.Code != 0; });
}

void FehlerpositionZuruecksetzen()
{
    FehlerKanal = FehlerKanalStart;
    FehlerProgramm = FehlerProgrammStart;
    FehlerSZ = FehlerSZStart;
    FehlerDB = FehlerDBStart;
    FehlerEinstellung = FehlerEinstellungStart;
    FehlerAstroTab = FehlerAstroTabStart;
    FehlerTarif = FehlerTarifStart;
}

// Fills FehlerProgramm and FehlerSZ or FehlerDB from the first program of
// channel k with an error; false when none has one.
bool ProgrammFehlerSuchen(const TK& kanal)
{
    for (int p = 0; p <= MaxProgramm; ++p) {
        const TP& prog = kanal.P[p];
        if (prog.SZFehler != 0) {
            FehlerProgramm = p;
            const auto it = std::find_if(prog.SZ.begin(), prog.SZ.end(),
                [](const TSchaltzeit& e) { return e.Code >= SZCodeErrorFirst; });
            // If the flag is set but no entry carries an error code, FehlerSZ keeps its start
            // value and the search still succeeds.
            if (it != prog.SZ.end())
                FehlerSZ = static_cast<int32_t>(it - prog.SZ.begin());
            return true;
        }
        if (prog.DBFehler != 0) {
            FehlerProgramm = p;
            const auto it = std::find_if(
                prog.DB.begin(), prog.DB.end(), [](const TDatumsBereich& e) { return e.Code != 0; });
            if (it != prog.DB.end())
                FehlerDB = static_cast<int32_t>(it - prog.DB.begin());
            return true;
        }
    }
    return false;
}

// A range whose start has a time and whose end equals it in minutes covers
// the whole day.
bool BereichUeber24h(const TZeit& start, const TZeit& ende)
{
    // Example: a start of 06:00 and an end of 06:00 give 360 = 360, so the range covers the whole
    // day; a start hour of 24 never does.
    return start.Stunde != 24 && ZeitZuMinuten(start) == ZeitZuMinuten(ende);
}

} // namespace

void CheckDBEntries(int k, int p)
{
    if (!KanalUndProgrammImProjekt(k, p))
        return;
    CheckDBEntries(Data.K[k].P[p]);
}

void CheckDBEntries(TP& program)
{
    // The flag is cleared first, so a program whose entries are now fine loses its mark.
    program.DBFehler = 0;
    for (TDatumsBereich& e : program.DB) {
        e.Code = DBEntryCode(e);
        if (e.Code != 0)
            program.DBFehler = ProgrammFehler;
    }
}

void UpdateChannelErrorFlag(int k)
{
    if (!KanalImProjekt(k))
        return;
    TK& kanal = Data.K[k];
    // The channel flag is rebuilt from its programs' flags, so those must be current.
    kanal.Fehler = 0;
    for (const TP& prog : kanal.P)
        if (prog.SZFehler != 0 || prog.DBFehler != 0)
            kanal.Fehler = ProgrammFehler;
}

void CheckFerien()
{
    for (int k = 1; k <= LetzterKanal(); ++k) {
        TFerien& f = Data.Setting.Ferien[k];
        f.Code = FerienCode(f);
    }
    // A summer/winter error arises only when the device lets the user choose a rule, the chosen
    // rule is the own table, and SoWiActive reports false.
    const bool tabelleGewaehlt = (DeviceInfo.FlagsC & FlagC::RuleChosen) != 0
        && SoWiRuleOfIndex(Data.Setting.SoWi.SRe) == SoWiTabelle;
    Data.Setting.SoWiFehler = tabelleGewaehlt && !SoWiActive() ? 1 : 0;
}

void CheckAstroTab()
{
    TAstroTab& tab = Data.AstroTab;
    tab.Fehler = (DeviceInfo.FlagsA & FlagA::AstroTableNeedsName) != 0 && tab.En != 0 && tab.Na.isEmpty() ? 1 : 0;
}

void UpdateErrorFlag()
{
    bool fehler = false;
    // The loop stops at the first faulty channel or holiday period.
    for (int k = 1; k <= LetzterKanal() && !fehler; ++k)
        fehler = Data.K[k].Fehler != 0 || Data.Setting.Ferien[k].Code != 0;
    fehler = fehler || Data.Setting.SoWiFehler > 0 || Data.AstroTab.Fehler >= 1;
    // The tariff codes are refreshed before they are read.
    CheckTarif();
    fehler = fehler || TarifHatCode();
    Data.Fehler = fehler ? 1 : 0;
}

void CheckAll()
{
    for (int k = 1; k <= LetzterKanal(); ++k) {
        for (int p = 0; p <= MaxProgramm; ++p) {
            CheckSZEntries(k, p);
            CheckDBEntries(k, p);
        }
        UpdateChannelErrorFlag(k);
    }
    CheckFerien();
    CheckAstroTab();
    CheckTarif();
    UpdateErrorFlag();
}

bool FindFirstError()
{
    FehlerpositionZuruecksetzen();
    CheckAll();

    for (int k = 1; k <= LetzterKanal(); ++k) {
        const TK& kanal = Data.K[k];
        // A channel without program errors can still report its holiday period, with
        // FehlerEinstellung naming the channel.
        if (kanal.Fehler == 0) {
            if (Data.Setting.Ferien[k].Code != 0) {
                FehlerKanal = k;
                FehlerEinstellung = k;
                return true;
            }
            continue;
        }
        // Program errors come first, even when the holiday period is faulty too.
        FehlerKanal = k;
        if (ProgrammFehlerSuchen(kanal))
            return true;
    }
    if (Data.Setting.SoWiFehler != 0) {
        // FehlerEinstellung 0 stands for the summer/winter setting; holiday periods use channel
        // numbers from 1.
        FehlerEinstellung = 0;
        return true;
    }
    if (Data.AstroTab.Fehler != 0) {
        FehlerAstroTab = 0;
        return true;
    }
    // Tariff programs are searched from 1 to MaxTarifProg.
    for (int t = 1; t <= MaxTarifProg; ++t) {
        if (TarifDaten.Prog[t].Code != 0) {
            FehlerTarif = t;
            return true;
        }
    }
    return false;
}

void SetRange24hCodes(int k, int p)
{
    if (!KanalUndProgrammImProjekt(k, p))
        return;
    TP& prog = Data.K[k].P[p];
    // Astro mode 1 switches off at sunset and on at sunrise: its ranges carry
    // the other pair of names.
    const bool gegenlaeufig = AstroModus(k) == 1;
    // Each code is reset first and set again only when its range covers the whole day.
    prog.Code24E = 0;
    if (BereichUeber24h(prog.SE, prog.DE))
        prog.Code24E = gegenlaeufig ? Code24NightOn : Code24LightOn;
    prog.Code24A = 0;
    if (BereichUeber24h(prog.SA, prog.DA))
        prog.Code24A = gegenlaeufig ? Code24LightOff : Code24NightBreak;
}
