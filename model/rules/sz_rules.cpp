#include "rules/sz_rules.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "rules/entry_spans.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int64_t SekundenProTag = 86400;
constexpr int64_t SekundenProWoche = 604800;
constexpr uint8_t AlleTage = 0xFE; // bits 7..1; bit 0 is no day

bool ArtErlaubt(const TSchaltzeit& e, uint32_t kanalArt, uint32_t flagsA)
{
    switch (e.Ty) {
    case SZKindPoint:
        return ((kanalArt & KindBits::Points) != 0 && e.Zu < 2) || (flagsA & FlagA::PointPeriodStates) != 0;
    case SZKindPulse:
        return (kanalArt & KindBits::Pulses) != 0;
    case SZKindCycle:
        return (kanalArt & KindBits::Cycles) != 0;
    case SZKindPeriod:
        return (kanalArt & KindBits::Periods) != 0;
    default:
        return false;
    }
}

// A period keeps its end when it joins other days only if its second point
// does not depend on its own day: no second day given (or already several
// days, where the second day is not used), or an end less than a day after
// the start. On several days the end is taken on the start day, or on the
// next day when it is earlier than the start.
bool ZweiterPunktFolgtDemTag(const TSchaltzeit& e)
{
    return e.Fd == 0 || AnzahlWochentage(e.We) > 1 || PeriodeInnerhalbTag(e);
}

bool PeriodenVereinbar(const TSchaltzeit& a, const TSchaltzeit& b)
{
    return (ZweiterPunktFolgtDemTag(a) && ZweiterPunktFolgtDemTag(b)) || (a.We == b.We && a.Fd == b.Fd);
}

bool GleicherEintrag(const TSchaltzeit& a, const TSchaltzeit& b)
{
    if (a.Ty != b.Ty || a.Ty == SZKindCycle || a.Zu != b.Zu)
        return false;
    if (a.Ze != b.Ze)
        return false;
    if (a.Im.Minute != b.Im.Minute || a.Im.Sekunde != b.Im.Sekunde)
        return false;
    if (a.Fe.Stunde != b.Fe.Stunde || a.Fe.Minute != b.Fe.Minute)
        return false;
    return a.Ty != SZKindPeriod || PeriodenVereinbar(a, b);
}

bool Verschmelzbar(const TSchaltzeit& a, const TSchaltzeit& b)
{
    if (a.Ty != b.Ty || a.Ty == SZKindCycle || a.Zu != b.Zu)
        return false;
    if (ZeitZuSekunden(a.Ze) != ZeitZuSekunden(b.Ze) || ZeitZuSekunden(a.Im) != ZeitZuSekunden(b.Im))
        return false;
    if (ZeitZuMinuten(a.Fe) != ZeitZuMinuten(b.Fe))
        return false;
    return a.Ty != SZKindPeriod || PeriodenVereinbar(a, b);
}

int64_t ZyklusBeginn(const TSchaltzeit& e)
{
    return WochenSekunde(e.Ze, ErsterWochentag(e.We));
}

// Sorted order of switching entries: by kind; cycles by their first start in
// the week; all others by time of day, the higher state first.
bool SZVor(const TSchaltzeit& a, const TSchaltzeit& b)
{
    if (a.Ty != b.Ty)
        return a.Ty < b.Ty;
    if (a.Ty == SZKindCycle)
        return ZyklusBeginn(a) < ZyklusBeginn(b);
    const int32_t sa = ZeitZuSekunden(a.Ze);
    const int32_t sb = ZeitZuSekunden(b.Ze);
    if (sa != sb)
        return sa < sb;
    return a.Zu > b.Zu;
}

void SchaltzeitenVerschmelzen(std::vector<TSchaltzeit>& sz)
{
    // Sorted first, so entries that can merge follow each other within the
    // run of one kind and one time; nothing beyond that run can match.
    std::vector<bool> entfernt(sz.size(), false);
    for (size_t i = 0; i < sz.size(); ++i) {
        if (entfernt[i] || sz[i].Ty == SZKindCycle)
            continue;
        const int32_t zeit = ZeitZuSekunden(sz[i].Ze);
        for (size_t j = i + 1; j < sz.size(); ++j) {
            if (sz[j].Ty != sz[i].Ty || ZeitZuSekunden(sz[j].Ze) != zeit)
                break;
            if (entfernt[j] || !Verschmelzbar(sz[i], sz[j]))
                continue;
            sz[i].We = static_cast<uint8_t>(sz[i].We | sz[j].We);
            if (AnzahlWochentage(sz[i].We) > 1)
                sz[i].Fd = 0;
            entfernt[j] = true;
        }
    }
    size_t ziel = 0;
    for (size_t i = 0; i < sz.size(); ++i)
        if (!entfernt[i])
            sz[ziel++] = sz[i];
    sz.resize(ziel);
}

struct DBSchluessel {
    int rang = 0;
    double zeitpunkt = 0;
    int64_t erster = 0;
    int64_t zweiter = 0;
    auto operator<=>(const DBSchluessel&) const = default;
};

int64_t DatumSchluessel(const TDatum& d)
{
    return (int64_t{d.Jahr} << 32) | (int64_t{d.Monat} << 16) | int64_t{d.Tag};
}

DBSchluessel DBSortSchluessel(const TDatumsBereich& e)
{
    DBSchluessel s;
    s.rang = DBKindRank(e.Ty);
    switch (e.Ty) {
    case DBKindFixed:
    case DBKindSeries:
        // A date that is no calendar date has no moment; such entries go
        // first and keep their order.
        s.zeitpunkt = DatumGueltig(e.Sd) ? DatumUndZeitZuDateTime(e.Sd, e.St)
                                         : -std::numeric_limits<double>::infinity();
        if (std::isnan(s.zeitpunkt))
            s.zeitpunkt = -std::numeric_limits<double>::infinity();
        break;
    case DBKindEveryYear:
        s.erster = DatumSchluessel(e.Sd2016);
        s.zweiter = e.St.Stunde;
        break;
    case DBKindEaster:
        s.erster = e.So;
        s.zweiter = e.St.Stunde;
        break;
    case DBKindChineseNewYear:
        s.erster = e.Sc;
        s.zweiter = e.St.Stunde;
        break;
    case DBKindWeekdayRule:
        s.erster = e.Wt;
        s.zweiter = e.Wm;
        break;
    default:
        break;
    }
    return s;
}

// Date entries differ only by the hours of their times (the table sets whole
// hours), so minutes and seconds are not compared.
bool DBDoppelt(const TDatumsBereich& a, const TDatumsBereich& b)
{
    if (a.Ty != b.Ty || a.St.Stunde != b.St.Stunde)
        return false;
    if (a.Ty == DBKindWeekdayRule)
        return a.Wt == b.Wt && a.Ww == b.Ww && a.Wm == b.Wm && a.Dd == b.Dd;
    if (a.Et.Stunde != b.Et.Stunde)
        return false;
    switch (a.Ty) {
    case DBKindFixed:
        return a.Sd == b.Sd && a.Ed == b.Ed;
    case DBKindEveryYear:
        return a.Sd2016 == b.Sd2016 && a.Ed2016 == b.Ed2016;
    case DBKindEaster:
        return a.So == b.So && a.Eo == b.Eo;
    case DBKindChineseNewYear:
        return a.Sc == b.Sc && a.Ec == b.Ec;
    case DBKindSeries:
        return a.Sd == b.Sd && a.Ed == b.Ed && a.Dw == b.Dw;
    default:
        return false; // a kind this program does not know is never dropped
    }
}

void DatumsbereicheBereinigen(std::vector<TDatumsBereich>& db)
{
    std::stable_sort(db.begin(), db.end(), [](const TDatumsBereich& a, const TDatumsBereich& b) {
        return DBSortSchluessel(a) < DBSortSchluessel(b);
    });
    std::vector<bool> entfernt(db.size(), false);
    for (size_t i = 0; i < db.size(); ++i) {
        if (entfernt[i])
            continue;
        for (size_t j = i + 1; j < db.size(); ++j)
            if (!entfernt[j] && DBDoppelt(db[i], db[j]))
                entfernt[j] = true;
    }
    size_t ziel = 0;
    for (size_t i = 0; i < db.size(); ++i)
        if (!entfernt[i])
            db[ziel++] = db[i];
    db.resize(ziel);
}

// An off period gives every on period that starts inside it the hint that
// the night break wins.
void NachtpauseHinweise(std::vector<TSchaltzeit>& sz, const TSchaltzeit pause)
{
    for (int tag = 1; tag <= 7; ++tag) {
        if ((pause.We & WochentagBit(tag)) == 0)
            continue;
        int32_t start = 0;
        int32_t ende = 0;
        int zustand = 0;
        SZEntrySpan(pause, tag, start, ende, zustand);
        for (auto& an : sz) {
            if (an.Ty != SZKindPeriod || an.Zu != 3 || an.Code >= SZCodeErrorFirst)
                continue;
            for (int anTag = 1; anTag <= 7; ++anTag) {
                if ((an.We & WochentagBit(anTag)) == 0)
                    continue;
                int64_t s = WochenSekunde(an.Ze, anTag);
                if (s < start)
                    s += SekundenProWoche;
                if (s >= start && s < ende) {
                    an.Code = SZCodeNightBreakPriority;
                    break;
                }
            }
        }
    }
}

void PeriodePruefen(TSchaltzeit& e, uint32_t flagsA)
{
    const int tage = AnzahlWochentage(e.We);
    const bool gleich = ZeitZuMinuten(e.Ze) == ZeitZuMinuten(e.Fe);
    if (tage > 1) {
        if (gleich)
            e.Code = SZCodeStartEqualsEnd;
    } else if (tage == 1) {
        if (e.Fd != 0) {
            if (gleich && e.We == e.Fd && (flagsA & FlagA::CoincidentPeriodError) != 0)
                e.Code = SZCodeStartEqualsEnd;
        } else {
            e.Code = SZCodeWeekdayMissing; // the day of the second point is missing
        }
    }
}

void ZyklusPruefen(std::vector<TSchaltzeit>& sz, size_t i)
{
    for (size_t j = 0; j < sz.size(); ++j) {
        if (j == i || sz[j].Ty != SZKindCycle)
            continue;
        TSchaltzeit& a = sz[i];
        TSchaltzeit& b = sz[j];
        bool ueberlappt = false;
        if (a.Ed != 1 && b.Ed != 1) {
            const int64_t sa = ZyklusBeginn(a);
            int64_t ea = WochenSekunde(a.En, ErsterWochentag(a.Ed));
            int64_t sb = ZyklusBeginn(b);
            if (ea <= sa)
                ea += SekundenProWoche;
            if (sb < sa)
                sb += SekundenProWoche;
            ueberlappt = sa <= sb && sb < ea && a.We != 0 && a.Ed != 0 && b.We != 0 && b.Ed != 0;
        } else {
            ueberlappt = true; // an endless cycle leaves no room for another
        }
        if (ueberlappt) {
            a.Code = SZCodeOverlap;
            b.Code = SZCodeOverlap;
        }
    }
    TSchaltzeit& e = sz[i];
    if (e.Ed == 0)
        e.Code = SZCodeCycleEndDay;
    if (ZeitZuSekunden(e.Pa) == 0)
        e.Code = SZCodeCyclePauseMissing;
    if (ZeitZuSekunden(e.Pu) == 0)
        e.Code = SZCodeCyclePulseMissing;
}

// Which pulses overlap another pulse on a common day: one starts within the
// other's span [start, start + duration), an empty span holding nothing.
// Sorted by start per day, so that a file with thousands of pulses is
// checked in n log n rather than comparing every pair.
std::vector<bool> PulsUeberlappungen(const std::vector<TSchaltzeit>& sz)
{
    std::vector<bool> ueberlappt(sz.size(), false);
    struct Puls {
        int64_t start;
        int64_t ende;
        size_t index;
    };
    std::vector<Puls> tag;
    std::vector<int64_t> starts;
    for (int d = 1; d <= 7; ++d) {
        tag.clear();
        for (size_t i = 0; i < sz.size(); ++i)
            if (sz[i].Ty == SZKindPulse && (sz[i].We & WochentagBit(d) & AlleTage) != 0) {
                const int64_t start = ZeitZuSekunden(sz[i].Ze);
                tag.push_back({start, start + ZeitZuSekunden(sz[i].Im), i});
            }
        if (tag.size() < 2)
            continue;
        std::sort(tag.begin(), tag.end(), [](const Puls& a, const Puls& b) { return a.start < b.start; });
        starts.clear();
        for (const Puls& p : tag)
            starts.push_back(p.start);
        // The two latest ends among the pulses up to each position, with
        // their positions, to ask whether another pulse holds a start.
        std::vector<std::pair<int64_t, size_t>> erstes(tag.size());
        std::vector<int64_t> zweites(tag.size());
        std::pair<int64_t, size_t> a {std::numeric_limits<int64_t>::min(), 0};
        int64_t b = std::numeric_limits<int64_t>::min();
        for (size_t n = 0; n < tag.size(); ++n) {
            if (tag[n].ende > a.first) {
                b = a.first;
                a = {tag[n].ende, n};
            } else {
                b = std::max(b, tag[n].ende);
            }
            erstes[n] = a;
            zweites[n] = b;
        }
        for (size_t n = 0; n < tag.size(); ++n) {
            const Puls& p = tag[n];
            // Another pulse starts within this one.
            bool treffer = false;
            if (p.ende > p.start) {
                const auto von = std::lower_bound(starts.begin(), starts.end(), p.start);
                const auto bis = std::lower_bound(starts.begin(), starts.end(), p.ende);
                treffer = bis - von > 1;
            }
            // This one starts within another that starts no later.
            if (!treffer) {
                const size_t letzte
                    = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), p.start) - starts.begin()) - 1;
                const int64_t ende = erstes[letzte].second != n ? erstes[letzte].first : zweites[letzte];
                treffer = ende > p.start;
            }
            if (treffer)
                ueberlappt[p.index] = true;
        }
    }
    return ueberlappt;
}

void ImpulsPruefen(std::vector<TSchaltzeit>& sz, size_t i, bool ueberlappt)
{
    const int64_t zi = ZeitZuSekunden(sz[i].Ze);
    const int64_t di = ZeitZuSekunden(sz[i].Im);
    if (ueberlappt)
        sz[i].Code = SZCodeOverlap;
    if (zi + di > SekundenProTag)
        sz[i].Code = SZCodePulseOverMidnight;
    if (di == 0)
        sz[i].Code = SZCodePulseDurationMissing;
}

} // namespace

TSchaltzeit* AddSZEntry(uint8_t kind, uint8_t state)
{
    if (!KanalUndProgrammImProjekt(AktKanal, AktProgramm))
        return nullptr;
    TSchaltzeit e = NewSZEntry();
    e.Ty = kind;
    e.Zu = state;
    return &Data.K[AktKanal].P[AktProgramm].SZ.emplace_back(e);
}

bool SZEntryAccepted(const TSchaltzeit& entry, int k)
{
    if (!RangeArray<TK, 1, MaxKanal>::Contains(k) || KanalIstSignalZiel(k))
        return false;
    return ArtErlaubt(entry, DeviceInfo.KanalArt[k], DeviceInfo.FlagsA);
}

bool SZEntryFitsProgram(const TSchaltzeit& entry, int p)
{
    return entry.Ty != SZKindPeriod || !ProgrammHatZeitbereiche(p);
}

bool TryAddSZEntry(const TSchaltzeit& entry, int k, int p)
{
    if (!KanalUndProgrammImProjekt(k, p) || !SZEntryAccepted(entry, k) || !SZEntryFitsProgram(entry, p))
        return false;
    AddOrMergeSZEntry(entry, k, p);
    return true;
}

int AddOrMergeSZEntry(const TSchaltzeit& entry, int k, int p)
{
    if (!KanalUndProgrammImProjekt(k, p))
        return -1;
    std::vector<TSchaltzeit>& sz = Data.K[k].P[p].SZ;
    for (size_t i = 0; i < sz.size(); ++i) {
        if (GleicherEintrag(sz[i], entry)) {
            sz[i].We = static_cast<uint8_t>(sz[i].We | entry.We);
            return static_cast<int>(i);
        }
    }
    sz.push_back(entry);
    return static_cast<int>(sz.size() - 1);
}

void OptimizeProgram(TP& program)
{
    std::vector<TSchaltzeit>& sz = program.SZ;
    for (auto& e : sz)
        if (e.Ty == SZKindPeriod && AnzahlWochentage(e.We) > 1)
            e.Fd = 0;
    std::erase_if(sz, [](const TSchaltzeit& e) { return e.Ze.Stunde == 24; });
    // Stable, so entries that compare equal keep their order, as repeated
    // neighbour exchanges would leave them.
    std::stable_sort(sz.begin(), sz.end(), SZVor);
    SchaltzeitenVerschmelzen(sz);
    DatumsbereicheBereinigen(program.DB);
}

void OptimizeAll(TData& project)
{
    const int kanaele = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = 1; k <= kanaele; ++k)
        for (int p = 0; p <= MaxProgramm; ++p)
            OptimizeProgram(project.K[k].P[p]);
}

void CheckSZEntries(int k, int p)
{
    if (!KanalUndProgrammImProjekt(k, p))
        return;
    CheckSZEntries(Data.K[k].P[p]);
}

void CheckSZEntries(TP& program)
{
    std::vector<TSchaltzeit>& sz = program.SZ;
    for (auto& e : sz)
        e.Code = 0;
    program.SZFehler = 0;
    const uint32_t flagsA = DeviceInfo.FlagsA;
    // Only pulses mark pulses, so their overlaps may be found beforehand.
    const std::vector<bool> pulsUeberlappt = PulsUeberlappungen(sz);
    for (size_t i = 0; i < sz.size(); ++i) {
        if (sz[i].Ty != SZKindPulse)
            sz[i].Ze.Sekunde = 0; // only pulses keep seconds
        if (sz[i].Ty == SZKindPeriod && sz[i].Zu == 2)
            NachtpauseHinweise(sz, sz[i]);
        switch (sz[i].Ty) {
        case SZKindPeriod:
            PeriodePruefen(sz[i], flagsA);
            break;
        case SZKindCycle:
            ZyklusPruefen(sz, i);
            break;
        case SZKindPulse:
            ImpulsPruefen(sz, i, pulsUeberlappt[i]);
            break;
        default:
            break;
        }
        if (sz[i].We == 0)
            sz[i].Code = SZCodeWeekdayMissing;
        if (sz[i].Code >= SZCodeErrorFirst)
            program.SZFehler = 255;
    }
}

void SZEntryEnd(const TSchaltzeit& e, int32_t& minutes, uint8_t& mask)
{
    switch (e.Ty) {
    case SZKindPulse: {
        const int64_t ende = int64_t{ZeitZuMinuten(e.Ze)} + ZeitZuMinuten(e.Im);
        minutes = static_cast<int32_t>(std::clamp<int64_t>(ende, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max()));
        mask = e.We;
        return;
    }
    case SZKindCycle:
        minutes = ZeitZuMinuten(e.En);
        mask = e.Ed;
        return;
    case SZKindPeriod:
        minutes = ZeitZuMinuten(e.Fe);
        mask = e.Fd;
        if (AnzahlWochentage(e.We) > 1) {
            mask = e.We;
            if (ZeitZuMinuten(e.Fe) < ZeitZuMinuten(e.Ze))
                WochentagMaskeRotieren(mask, 1);
        }
        return;
    default:
        minutes = 0;
        mask = 0;
        return;
    }
}

int DBKindRank(uint8_t kind)
{
    switch (kind) {
    case DBKindSeries:
        return 1;
    case DBKindFixed:
        return 2;
    case DBKindEveryYear:
        return 3;
    case DBKindWeekdayRule:
        return 4;
    case DBKindEaster:
        return 5;
    case DBKindChineseNewYear:
        return 6;
    default:
        return 99;
    }
}
