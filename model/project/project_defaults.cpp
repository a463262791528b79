/*
 * Builds the defaults of a new project, a channel and the single rows, and copies or resets parts
 * of the project instances. InitData and KanalHatDaten share KanalGrundstellung, so a channel
 * counts as holding data when it differs from that reset, apart from the derived fields. Some
 * defaults depend on today's date from Heute, so calls made on different days give different
 * results.
 */
#include "project/project_defaults.h"

#include "time/calendar.h"
#include "io/clock.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/favourites.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "time/summer_time.h"
#include "project/tariff.h"
#include "rules/week_timeline.h"

void NewProject()
{
    // Resets both the edited project and the compiled work copy, then the week data and the
    // evaluation.
    InitData(Data, 0);
    InitData(Data2, 0);
    ClearWeekData();
    AuswertungReset();
}

TSchaltzeit NewSZEntry()
{
    return {};
}

TDatumsBereich NewDBEntry()
{
    const QDate today = Heute();
    // The end is the day after the start. The 2016 copies keep only day and month in the leap year
    // 2016, so a 29 February stays valid there.
    const QDate tomorrow = today.addDays(1);
    TDatumsBereich e;
    e.Sd = DatumAusQDate(today);
    e.Ed = DatumAusQDate(tomorrow);
    e.Sd2016 = TDatum{2016, static_cast<uint16_t>(today.month()), static_cast<uint16_t>(today.day())};
    e.Ed2016 = TDatum{2016, static_cast<uint16_t>(tomorrow.month()), static_cast<uint16_t>(tomorrow.day())};
    return e;
}

TFavorit NewFavorit()
{
    return {};
}

TSoWiZeile NewSoWiRow()
{
    return {};
}

TAstroZeile NewAstroRow()
{
    return {};
}

void DefaultAstroTable(TAstroTab& table)
{
    for (auto& row : table.T)
        row = NewAstroRow();
    table.Na.clear();
    // 13 matches the default time-zone index of TOrt.
    table.Zz = 13;
}

void DefaultAstroTable()
{
    DefaultAstroTable(Data.AstroTab);
}

namespace {
// Resets a channel's programs and head to the values of a new channel. Fields it does not name,
// such as DBFehler, Code24E and Code24A of the programs, keep their values.
void KanalGrundstellung(TK& kanal)
{
    for (auto& prog : kanal.P) {
        prog.SZ.clear();
        prog.DB.clear();
        prog.SZFehler = 0;
        prog.LE = 15;
        prog.LA = 15;
        prog.SE = KeineZeit;
        prog.SA = KeineZeit;
        prog.DE = TZeit{0, 1, 0};
        prog.DA = TZeit{0, 1, 0};
    }
    kanal.Kf = 0;
    kanal.Einschaltzeit = 0;
    kanal.Speicher = 0;
    kanal.Fehler = 0;
    kanal.L = LuxStandard();
    kanal.VE = TZeit{0, 1, 0};
    kanal.VA = TZeit{0, 1, 0};
    kanal.OM = 0;
    kanal.OA = 0;
    kanal.AZ = 0;
    kanal.Mo = 0;
    kanal.IM = 0;
    kanal.IZ = TZeit{0, 0, 1};
}

// Besides the channel record, this resets that channel's holiday period (today to tomorrow,
// function 0) and its per-channel settings.
void InitChannel(TData& data, int k, const TDatum& today, const TDatum& tomorrow)
{
    KanalGrundstellung(data.K[k]);
    TFerien& ferien = data.Setting.Ferien[k];
    ferien.Fu = 0;
    ferien.SD = today;
    ferien.SZ = TZeit{};
    ferien.ED = tomorrow;
    ferien.EZ = TZeit{};
    ferien.Code = 0;
    data.Setting.Se[k] = 0;
    data.Setting.Sk[k] = 0;
    data.Setting.Extern[k] = TExtern{};
}
} // namespace

void InitData(TData& data, int k)
{
    const QDate heute = Heute();
    const TDatum today = DatumAusQDate(heute);
    const TDatum tomorrow = DatumAusQDate(heute.addDays(1));
    // k = 0 resets every channel. A k outside 0..MaxKanal resets no channel, but the tariff is
    // still reset at the end.
    if (k == 0) {
        for (int kanal = 1; kanal <= MaxKanal; ++kanal)
            InitChannel(data, kanal, today, tomorrow);
    } else if (k >= 1 && k <= MaxKanal) {
        InitChannel(data, k, today, tomorrow);
    }

    if (k == 0) {
        TSetting& s = data.Setting;
        s.FZe = 0;
        s.FDa = 0;
        s.EWo = 0;
        s.Osr = 0;
        SetSoWiRule(s.SoWi, 1);
        s.LCD = 0;
        s.Kombi = 0;
        s.UTag = 6;
        s.UZeit = TZeit{12, 0, 0};
        s.Erw = 0;
        data.Ort = TOrt{};
        InitFavourites(data.Fav);
        data.SpeicherGesamt = 0;
        s.SoWiTab.Na.clear();
        for (auto& row : s.SoWiTab.Zeilen)
            row = NewSoWiRow();
        DefaultAstroTable(data.AstroTab);
        // Cleared here because DefaultAstroTable leaves En and Fehler as they were.
        data.AstroTab.En = 0;
        data.AstroTab.Fehler = 0;
        s.SoWiFehler = 0;
    }
    // Runs for every k, including one outside the channel range.
    InitTarif();
}

bool KanalHatDaten(const TData& data, int k)
{
    if (!KanalImProjekt(k))
        return false;
    const TK& kanal = data.K[k];
    // The reset copy takes back the derived fields from the channel, so the comparison sees only
    // what the user set.
    TK grund = kanal;
    KanalGrundstellung(grund);
    // What the refresh derives, and the function itself, are no data of
    // their own.
    grund.Kf = kanal.Kf;
    grund.Einschaltzeit = kanal.Einschaltzeit;
    grund.Speicher = kanal.Speicher;
    grund.Fehler = kanal.Fehler;
    for (int p = 0; p <= MaxProgramm; ++p) {
        grund.P[p].SZFehler = kanal.P[p].SZFehler;
        grund.P[p].DBFehler = kanal.P[p].DBFehler;
        grund.P[p].Code24E = kanal.P[p].Code24E;
        grund.P[p].Code24A = kanal.P[p].Code24A;
    }
    const TSetting& s = data.Setting;
    // The holiday dates alone do not count, because InitChannel sets them from today; only a
    // holiday function, Se, Sk or a changed external input counts.
    return !(grund == kanal) || s.Ferien[k].Fu != 0 || s.Se[k] != 0 || s.Sk[k] != 0 || !(s.Extern[k] == TExtern{});
}

void ImpossibleDatesToDefaults(TData& data)
{
    // A single default entry from today supplies every replacement, so all dates replaced in one
    // call agree.
    const TDatumsBereich db = NewDBEntry();
    for (auto& kanal : data.K)
        for (auto& prog : kanal.P)
            for (auto& e : prog.DB) {
                if (!DatumGueltig(e.Sd)) {
                    // The 2016 copy is replaced together with its date so the two stay a pair.
                    e.Sd = db.Sd;
                    e.Sd2016 = db.Sd2016;
                }
                if (!DatumGueltig(e.Ed)) {
                    e.Ed = db.Ed;
                    e.Ed2016 = db.Ed2016;
                }
            }
    for (auto& ferien : data.Setting.Ferien) {
        if (!DatumGueltig(ferien.SD))
            ferien.SD = db.Sd;
        if (!DatumGueltig(ferien.ED))
            ferien.ED = db.Ed;
    }
    // Built with the same call InitData uses, so the replaced rule dates match a new project's.
    TSoWiRegel rule;
    SetSoWiRule(rule, 1);
    TSoWiRegel& soWi = data.Setting.SoWi;
    if (!DatumGueltig(soWi.SWS))
        soWi.SWS = rule.SWS;
    if (!DatumGueltig(soWi.SSW))
        soWi.SSW = rule.SSW;
    const TSoWiZeile row = NewSoWiRow();
    for (auto& z : data.Setting.SoWiTab.Zeilen) {
        if (!DatumGueltig(z.WD))
            z.WD = row.WD;
        if (!DatumGueltig(z.SD))
            z.SD = row.SD;
    }
}

void CopyProgram(const TP& source, TP& destination)
{
    destination = source;
}

// Copies only VE, VA and the light values; the function, the counters and the other head fields of
// destination stay as they were.
void CopyChannelHead(const TK& source, TK& destination)
{
    destination.VE = source.VE;
    destination.VA = source.VA;
    destination.L = source.L;
}

// Copies programs and heads only, so the settings, holiday periods, location and tables of
// destination are kept.
void CopyAllPrograms(const TData& source, TData& destination)
{
    for (int k = 1; k <= MaxKanal; ++k) {
        for (int p = 0; p <= MaxProgramm; ++p)
            CopyProgram(source.K[k].P[p], destination.K[k].P[p]);
        CopyChannelHead(source.K[k], destination.K[k]);
    }
}

// k > 0 clears the name and device of that one channel, doing nothing above MaxKanal. k = 0 clears
// all channel names and devices plus the project texts. A negative k clears the names and texts
// but keeps every channel's device.
void ClearProjektInfo(int k)
{
    if (k > 0) {
        if (k <= MaxKanal) {
            ProjektInfo.Kanalname[k].clear();
            ProjektInfo.KanalGeraet[k].clear();
        }
        return;
    }
    for (int i = 1; i <= MaxKanal; ++i) {
        ProjektInfo.Kanalname[i].clear();
        if (k == 0)
            ProjektInfo.KanalGeraet[i].clear();
    }
    ProjektInfo.Na.clear();
    ProjektInfo.Ku.clear();
    ProjektInfo.Er.clear();
    ProjektInfo.Be.clear();
    ProjektInfo.KuAd.clear();
    ProjektInfo.ErAd.clear();
}

void ResetChannelKf(bool keep)
{
    // When keep is set and the device has the channel-function flag, the functions stay. Otherwise
    // Kf is zeroed on the device's channels, capped at MaxKanal.
    if ((DeviceInfo.FlagsA & FlagA::ChannelFunction) && keep)
        return;
    for (int k = 1; k <= DeviceInfo.Kanaele && k <= MaxKanal; ++k)
        Data.K[k].Kf = 0;
}

void ToggleNaechsterZustand()
{
    // Switches between 0 and 1; any other value wraps in uint8_t, so 2 gives 255.
    NaechsterZustand = static_cast<uint8_t>(1 - NaechsterZustand);
}

void EveryYearDatesFrom2016(TDatumsBereich& e)
{
    // 2016 is a leap year, so a 29 February taken from Sd2016 remains a valid date.
    constexpr uint16_t LeapYear = 2016;
    e.Sd = TDatum{LeapYear, e.Sd2016.Monat, e.Sd2016.Tag};
    e.Ed = TDatum{LeapYear, e.Ed2016.Monat, e.Ed2016.Tag};
}
