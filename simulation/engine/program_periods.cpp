#include "engine/program_periods.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "rules/entry_spans.h"
#include "project/project_globals.h"
#include "engine/summer_phases.h"

#include <algorithm>
#include <bit>
#include <array>
#include <span>
#include <cstdint>

namespace {

int HolidayProgram()
{
    return std::min<int>(DeviceInfo.Programme, MaxProgramm) + 1;
}

bool KanalProgrammGueltig(int k, int p)
{
    return decltype(SimData.K)::Contains(k) && p >= 1 && p <= HolidayProgram();
}

// The occurrences of one program's date entries, cut to the simulated period,
// in the order the entries give them.
struct TPeriodenSammler {
    std::vector<TSimPeriode>& roh;
    int64_t S;
    int64_t E;
    int32_t p;

    // Adds one occurrence when it touches the simulated period; returns
    // its end in hours since 2000.
    int64_t Add(const TDatumZeit& begin, const TDatumZeit& end)
    {
        int64_t a = 0;
        int64_t b = 0;
        StundenBereich(begin, end, a, b);
        return Add(a, b);
    }

    int64_t Add(int64_t a, int64_t b)
    {
        // An occurrence that ends before it begins covers no hour; kept, it
        // would make the layering switch back and forth without end.
        if (b <= a)
            return b;
        const bool touches = (S <= a && a < E) || (S < b && b <= E) || (a <= S && S < b);
        if (touches)
            roh.push_back({std::max<int64_t>(a - S, 0), std::min(b, E) - S, p});
        return b;
    }
};

void EintragErweitern(const TDatumsBereich& e, TPeriodenSammler& out, int y0, int y1)
{
    TDatumZeit begin;
    TDatumZeit end;
    switch (e.Ty) {
    case DBKindEveryYear:
    case DBKindEaster:
    case DBKindChineseNewYear:
        for (int y = y0; y <= y1; ++y) {
            DBEntryRange(e, y, 0, begin, end);
            out.Add(begin, end);
        }
        break;
    case DBKindWeekdayRule: {
        // DBEntryRange of every month, counted in hours straight from the
        // day number: a rule over all months of a few years gives dozens of
        // occurrences per entry.
        const int monatVon = e.Wm != 0 ? std::clamp(e.Wm, 1, 12) : 1;
        const int monatBis = e.Wm != 0 ? monatVon : 12;
        const auto woche = static_cast<uint16_t>(std::clamp(e.Wt, 1, 5));
        for (int y = y0; y <= y1; ++y) {
            const auto jahr = static_cast<uint16_t>(std::clamp(y, 1, 9999));
            for (int m = monatVon; m <= monatBis; ++m) {
                const int64_t tag = NthWeekdayTag(TDatum{jahr, static_cast<uint16_t>(m), woche}, e.Ww - 1);
                const int64_t a = StundenAmTag(tag, e.St.Stunde);
                out.Add(a, StundenBegrenzt(a + e.Dd));
            }
        }
        break;
    }
    case DBKindSeries: {
        // A series without a positive interval (refused by the error search)
        // would repeat the same days for ever: it counts once. Occurrence i
        // is the first one moved by i intervals, whole days, so its hours
        // follow from those of the first.
        const int64_t f = StundenSeit2000(TDatumZeit{e.Sd, e.St});
        const int64_t step = int64_t{e.Dw} * 24;
        int64_t i = step > 0 ? std::max<int64_t>((out.S - f) / step - 1, 0) : 0;
        DBEntryRange(e, 2007, 0, begin, end);
        int64_t a0 = 0;
        int64_t b0 = 0;
        StundenBereich(begin, end, a0, b0);
        for (;;) {
            const int64_t verschiebung = std::min<int64_t>(i, INT32_MAX) * step;
            const int64_t b = out.Add(a0 + verschiebung, b0 + verschiebung);
            ++i;
            if (step <= 0 || b > out.E || i > INT32_MAX)
                break;
        }
        break;
    }
    default:
        DBEntryRange(e, 2007, 0, begin, end);
        out.Add(begin, end);
        break;
    }
}

// IstSommerzeit(h) = some interval has Beginn < h < Ende. On intervals that
// are non-empty, sorted and disjoint the answer is the same over whole
// ranges of hours; the range of the last answer is kept, so that hours
// close to each other cost one comparison.
class TSommerStunden {
public:
    explicit TSommerStunden(const std::vector<TSommerIntervall>& stunden)
        : iv_(stunden)
    {
        for (std::size_t i = 0; i < iv_.size() && geordnet_; ++i)
            geordnet_ = iv_[i].Beginn < iv_[i].Ende && (i == 0 || iv_[i - 1].Ende <= iv_[i].Beginn);
    }

    bool Ist(int64_t h)
    {
        if (von_ <= h && h < bis_)
            return wert_;
        if (!geordnet_)
            return IstSommerzeitIn(iv_, h);
        // The first interval that ends after h is the only one that can hold it.
        const auto it = std::upper_bound(
            iv_.begin(), iv_.end(), h, [](int64_t x, const TSommerIntervall& i) { return x < i.Ende; });
        if (it != iv_.end() && it->Beginn < h) {
            von_ = it->Beginn + 1;
            bis_ = it->Ende;
            wert_ = true;
        } else {
            von_ = it == iv_.begin() ? INT64_MIN : std::prev(it)->Ende;
            bis_ = it == iv_.end() ? INT64_MAX : it->Beginn + 1;
            wert_ = false;
        }
        return wert_;
    }

private:
    const std::vector<TSommerIntervall>& iv_;
    bool geordnet_ = true;
    int64_t von_ = 0;
    int64_t bis_ = 0; // empty at first
    bool wert_ = false;
};

// What the programs of one channel share while their periods are built:
// the buffers and the summer-time look-up.
struct TPeriodenArbeit {
    std::vector<TSimPeriode> roh;
    std::vector<TSimPeriode> hilfs;
    std::vector<std::size_t> laeufe;
    TSommerStunden sommer{SimData.SommerStd};
};

bool NachStart(const TSimPeriode& a, const TSimPeriode& b)
{
    return a.Start < b.Start;
}

// Writes periods given in order of their starts into a program's list:
// ranges that overlap or touch count as one (special programs only), then
// each bound in summer time counts one hour less, and what that leaves
// empty is dropped.
class TPeriodenAusgabe {
public:
    TPeriodenAusgabe(std::vector<TSimPeriode>& list, TSommerStunden& sommer, bool verschmelzen)
        : list_(list)
        , sommer_(sommer)
        , verschmelzen_(verschmelzen)
    {
    }

    void Weiter(const TSimPeriode& per)
    {
        if (offen_ && verschmelzen_ && cur_.Ende >= per.Start) {
            cur_.Ende = std::max(cur_.Ende, per.Ende);
            return;
        }
        Schliessen();
        cur_ = per;
        offen_ = true;
    }

    void Schliessen()
    {
        if (!offen_)
            return;
        offen_ = false;
        if (sommer_.Ist(cur_.Start))
            --cur_.Start;
        if (sommer_.Ist(cur_.Ende))
            --cur_.Ende;
        if (cur_.Start != cur_.Ende)
            list_.push_back(cur_);
    }

private:
    std::vector<TSimPeriode>& list_;
    TSommerStunden& sommer_;
    bool verschmelzen_;
    bool offen_ = false;
    TSimPeriode cur_;
};

// laeufe: where the occurrences of each date entry begin. The periods go
// out in the order of a stable sort by start; as each entry's occurrences
// mostly come in order already, that is a stable merge of the entries'
// runs, the last one merged on the way out.
void SortiertAusgeben(std::vector<TSimPeriode>& roh, const std::vector<std::size_t>& laeufe,
    std::vector<TSimPeriode>& hilfs, TPeriodenAusgabe& out)
{
    const auto bei = [&](std::size_t i) { return roh.begin() + static_cast<std::ptrdiff_t>(i); };
    std::size_t letzter = 0; // the last run that is not empty
    for (std::size_t r = 0; r < laeufe.size(); ++r) {
        const std::size_t von = laeufe[r];
        const std::size_t bis = r + 1 < laeufe.size() ? laeufe[r + 1] : roh.size();
        if (von == bis)
            continue;
        if (!std::is_sorted(bei(von), bei(bis), NachStart))
            std::stable_sort(bei(von), bei(bis), NachStart);
        letzter = von;
    }
    // All runs but the last merged into one sorted prefix.
    for (std::size_t r = 0; r < laeufe.size() && laeufe[r] < letzter; ++r) {
        const std::size_t von = laeufe[r];
        const std::size_t bis = r + 1 < laeufe.size() ? laeufe[r + 1] : roh.size();
        if (von > 0 && von < bis && roh[von].Start < roh[von - 1].Start) {
            hilfs.resize(bis);
            std::merge(roh.begin(), bei(von), bei(von), bei(bis), hilfs.begin(), NachStart);
            std::copy(hilfs.begin(), hilfs.begin() + static_cast<std::ptrdiff_t>(bis), roh.begin());
        }
    }
    const TSimPeriode* a = roh.data();
    const TSimPeriode* const aEnde = a + letzter;
    const TSimPeriode* b = aEnde;
    const TSimPeriode* const bEnde = roh.data() + roh.size();
    while (a != aEnde && b != bEnde)
        out.Weiter(b->Start < a->Start ? *b++ : *a++);
    for (; a != aEnde; ++a)
        out.Weiter(*a);
    for (; b != bEnde; ++b)
        out.Weiter(*b);
    out.Schliessen();
}

void ProgrammPeriodenIn(int k, int p, TPeriodenArbeit& w)
{
    if (!KanalProgrammGueltig(k, p))
        return;
    std::vector<TSimPeriode>& list = SimData.K[k].P[p].Perioden;
    w.roh.clear();
    w.laeufe.clear();
    TPeriodenSammler sammler{w.roh, StundenSeit2000(SimData.Start), StundenSeit2000(SimData.Ende), p};
    const bool sonderprogramm = p != HolidayProgram();
    if (!sonderprogramm) {
        const TFerien& f = Data.Setting.Ferien[k];
        if (f.Fu != 0)
            sammler.Add(TDatumZeit{f.SD, f.SZ}, TDatumZeit{f.ED, f.EZ});
    } else {
        const int y0 = SimData.Start.Datum.Jahr - 1;
        const int y1 = SimData.Ende.Datum.Jahr;
        for (const TDatumsBereich& e : Data.K[k].P[p].DB) {
            w.laeufe.push_back(w.roh.size());
            EintragErweitern(e, sammler, y0, y1);
        }
    }
    if (w.roh.empty())
        return;
    list.reserve(list.size() + w.roh.size());
    TPeriodenAusgabe out(list, w.sommer, sonderprogramm);
    if (!sonderprogramm) {
        for (const TSimPeriode& per : w.roh)
            out.Weiter(per);
        out.Schliessen();
        return;
    }
    SortiertAusgeben(w.roh, w.laeufe, w.hilfs, out);
}

} // namespace

void ProgrammPerioden(int k, int p)
{
    TPeriodenArbeit w;
    ProgrammPeriodenIn(k, p, w);
}

namespace {

constexpr int ProgrammPlaetze = 18; // programs 0..17

// The searches of the layering on the sorted period lists of programs
// 1..n+1. Segments are placed in time order, so the hours asked for only
// grow: each list keeps, per kind of search, where the last one ended and
// the start of the period found there; a search that goes back starts over.
class TSchichtung {
public:
    TSchichtung(const TSimK& kanal, int64_t a, int64_t t, int hoechste)
        : A(a)
        , T(t)
        , hoechste_(hoechste)
    {
        for (int q = 1; q <= hoechste_ && q < ProgrammPlaetze; ++q) {
            const std::vector<TSimPeriode>& list = kanal.P[q].Perioden;
            listen_[Platz(q)] = {list.data(), list.data() + list.size()};
            if (!list.empty())
                belegt_ |= Bit(q);
        }
        AbVonVorn(INT64_MIN);
        BisVonVorn(INT64_MIN);
    }

    // The first period (in list order) of a program above c.Prog whose start
    // lies in [c.Start, B], B moving to each start found: the earliest start
    // wins, on equal starts the higher program.
    bool HoeheresInnerhalb(const TSimPeriode& c, TSimPeriode& cand)
    {
        if (c.Start < ab_)
            AbVonVorn(c.Start);
        ab_ = c.Start;
        int64_t b = c.Ende;
        const TSimPeriode* found = nullptr;
        for (uint32_t m = abOffen_ & Ueber(c.Prog); m != 0; m &= m - 1) {
            const int q = std::countr_zero(m);
            const std::size_t i = Platz(q);
            if (abStart_[i] < c.Start)
                AbWeiter(q, c.Start);
            if (abStart_[i] <= b) {
                found = abPos_[i];
                b = abStart_[i];
            }
        }
        if (found == nullptr)
            return false;
        cand = *found;
        return true;
    }

    // The highest program below c.Prog with a period running at c.Ende (the
    // last one that starts at or before it, ending after it) resumes until
    // that period ends; the weekly program runs everywhere from A to T.
    bool NiedrigeresWeiter(const TSimPeriode& c, TSimPeriode& cand)
    {
        const int64_t t = c.Ende;
        if (t < bis_)
            BisVonVorn(t);
        bis_ = t;
        for (uint32_t m = belegt_ & Unter(c.Prog); m != 0;) {
            const int q = 31 - std::countl_zero(m);
            m ^= Bit(q);
            const std::size_t i = Platz(q);
            while (bisStart_[i] <= t)
                BisWeiter(q);
            if (t < laufEnde_[i]) {
                cand = {t, laufEnde_[i], q};
                return true;
            }
        }
        if (c.Prog >= 1 && A <= t && t < T) {
            cand = {t, T, 0};
            return true;
        }
        return false;
    }

    const int64_t A;
    const int64_t T;

private:
    struct TListe {
        const TSimPeriode* anfang = nullptr;
        const TSimPeriode* ende = nullptr;
    };

    static std::size_t Platz(int q) { return static_cast<std::size_t>(q); }
    static uint32_t Bit(int q) { return uint32_t{1} << q; }
    // Programs above p, and programs 1 up to below p.
    static uint32_t Ueber(int p) { return p < 0 ? ~uint32_t{0} : p >= 31 ? 0 : ~((Bit(p) << 1) - 1); }
    static uint32_t Unter(int p) { return p <= 0 ? 0 : p >= 32 ? ~uint32_t{1} : (Bit(p) - 1) & ~uint32_t{1}; }
    static int64_t StartBei(const TSimPeriode* pos, const TListe& l) { return pos != l.ende ? pos->Start : INT64_MAX; }

    // The first period with Start >= from; a long way is taken by a binary search.
    static const TSimPeriode* Erste(const TSimPeriode* i, const TListe& l, int64_t from)
    {
        for (int schritte = 0; i != l.ende && i->Start < from; ++i)
            if (++schritte == 16)
                return std::partition_point(i, l.ende, [from](const TSimPeriode& per) { return per.Start < from; });
        return i;
    }

    void AbWeiter(int q, int64_t from)
    {
        const std::size_t i = Platz(q);
        const TListe& l = listen_[i];
        abPos_[i] = Erste(abPos_[i], l, from);
        abStart_[i] = StartBei(abPos_[i], l);
        if (abPos_[i] == l.ende)
            abOffen_ &= ~Bit(q);
    }

    void AbVonVorn(int64_t from)
    {
        abOffen_ = belegt_;
        for (int q = 1; q <= hoechste_ && q < ProgrammPlaetze; ++q) {
            const std::size_t i = Platz(q);
            abPos_[i] = listen_[i].anfang;
            abStart_[i] = StartBei(abPos_[i], listen_[i]);
            if (abStart_[i] < from)
                AbWeiter(q, from);
        }
    }

    // Steps over the next period of program q: it starts at or before the
    // hour asked for.
    void BisWeiter(int q)
    {
        const std::size_t i = Platz(q);
        laufEnde_[i] = bisPos_[i]->Ende;
        ++bisPos_[i];
        bisStart_[i] = StartBei(bisPos_[i], listen_[i]);
    }

    void BisVonVorn(int64_t t)
    {
        for (int q = 1; q <= hoechste_ && q < ProgrammPlaetze; ++q) {
            const std::size_t i = Platz(q);
            const TListe& l = listen_[i];
            bisPos_[i] = std::partition_point(l.anfang, l.ende, [t](const TSimPeriode& per) { return per.Start <= t; });
            laufEnde_[i] = bisPos_[i] != l.anfang ? std::prev(bisPos_[i])->Ende : INT64_MIN;
            bisStart_[i] = StartBei(bisPos_[i], l);
        }
    }

    int hoechste_; // n+1
    uint32_t belegt_ = 0; // programs with periods
    uint32_t abOffen_ = 0; // programs with a period at or after ab_
    int64_t ab_ = INT64_MIN;
    int64_t bis_ = INT64_MIN;
    std::array<TListe, ProgrammPlaetze> listen_{};
    std::array<const TSimPeriode*, ProgrammPlaetze> abPos_{};
    std::array<int64_t, ProgrammPlaetze> abStart_{};
    std::array<const TSimPeriode*, ProgrammPlaetze> bisPos_{};
    std::array<int64_t, ProgrammPlaetze> bisStart_{};
    std::array<int64_t, ProgrammPlaetze> laufEnde_{};
};

void Platzieren(std::vector<TSimPeriode>& schichten, TSimPeriode& c, int64_t A, int64_t T)
{
    c.Ende = std::min(c.Ende, T);
    if (schichten.size() == 1 && schichten.front().Prog == 0 && c.Start == A) {
        schichten.front() = c;
        return;
    }
    if (!schichten.empty())
        schichten.back().Ende = c.Start;
    schichten.push_back(c);
}

} // namespace

void ProgrammPrioritaet(int k)
{
    if (!decltype(SimData.K)::Contains(k))
        return;
    const int hoechste = HolidayProgram();
    {
        TPeriodenArbeit w;
        for (int p = 1; p <= hoechste; ++p)
            ProgrammPeriodenIn(k, p, w);
    }

    TSimK& kanal = SimData.K[k];
    int64_t T = DauerStunden(SimData.Start, SimData.Ende);
    int64_t A = 0;
    if (IstSommerzeit(0))
        A = -1;
    if (IstSommerzeit(T))
        T -= 1;
    std::vector<TSimPeriode>& schichten = kanal.Schichten;
    schichten.assign(1, {A, T, 0});
    TSimPeriode c{A, T, 0};
    Platzieren(schichten, c, A, T);

    TSchichtung s(kanal, A, T, hoechste);
    // Each step moves to a later segment or to a higher program, so the
    // count of steps is bounded by the periods; the cap only guards damaged
    // lists.
    int64_t perioden = 0;
    for (int p = 1; p <= hoechste; ++p)
        perioden += static_cast<int64_t>(kanal.P[p].Perioden.size());
    int64_t schritte = 4 * (perioden + 1) * (hoechste + 1);
    TSimPeriode cand;
    bool changed = true;
    while (changed && schritte > 0) {
        changed = false;
        while (schritte-- > 0 && s.HoeheresInnerhalb(c, cand)) {
            c = cand;
            Platzieren(schichten, c, A, T);
            changed = true;
        }
        if (s.NiedrigeresWeiter(c, cand)) {
            c = cand;
            Platzieren(schichten, c, A, T);
            changed = true;
        }
    }
}

