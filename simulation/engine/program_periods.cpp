#include "engine/program_periods.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "rules/entry_spans.h"
#include "project/project_globals.h"
#include "engine/summer_phases.h"

#include <algorithm>
#include <bit>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>

namespace {

int HolidayProgram()
{
    return std::min<int>(DeviceInfo.Programme, MaxProgramm) + 1;
}

bool KanalProgrammGueltig(int k, int p)
{
    return decltype(SimData.K)::Contains(k) && p >= 1 && p <= HolidayProgram();
}

// Occurrences of a series that neither touch each other nor are cut by the
// simulated period: [Start + j * Schritt, Start + j * Schritt + Dauer) for
// j = 0 .. Anzahl - 1, in hours from S. Kept as they are instead of one by
// one: they are most of the periods of a program and need no sorting.
struct TSerienLauf {
    int64_t Start = 0;
    int64_t Dauer = 0;
    int64_t Schritt = 1;
    int64_t Anzahl = 0;
};

// The occurrences of one program's date entries, cut to the simulated period,
// in the order the entries give them.
struct TPeriodenSammler {
    std::vector<TSimPeriode>& roh;
    int64_t S;
    int64_t E;
    int32_t p;
    TSerienLauf* lauf = nullptr; // room for one series kept whole; null once taken

    // Adds one occurrence when it touches the simulated period; returns
    // its end in hours since 2000.
    int64_t Add(const TDatumZeit& begin, const TDatumZeit& end)
    {
        int64_t a = 0;
        int64_t b = 0;
        StundenBereich(begin, end, a, b);
        return Add(a, b);
    }

    // The occurrences [a0, b0) + i * step of a series from index i on, up to
    // and with the first that ends after E, as Add one by one would give
    // them, at once. Only for the plain case: a positive step, occurrences
    // that are not empty, S < E (then touching is overlapping [S, E)) and
    // indices that stay in 32 bits.
    bool SerieAufEinmal(int64_t a0, int64_t b0, int64_t step, int64_t i)
    {
        if (step <= 0 || b0 <= a0 || E <= S)
            return false;
        const auto floorDiv = [](int64_t x, int64_t y) { return x / y - (x % y != 0 && x < 0 ? 1 : 0); };
        const int64_t letzter = std::max(i, floorDiv(E - b0, step) + 1);
        if (letzter > INT32_MAX)
            return false;
        const int64_t von = std::max(i, floorDiv(S - b0, step) + 1); // the first that ends after S
        const int64_t bis = std::min(letzter, floorDiv(E - a0 - 1, step)); // the last that begins before E
        if (von > bis)
            return true;
        // The occurrences between the first and the last are not cut; when
        // they cannot touch, they are kept as a run.
        constexpr int64_t MindestensImLauf = 4;
        if (lauf != nullptr && b0 - a0 < step && bis - von - 1 >= MindestensImLauf) {
            *lauf = {a0 + (von + 1) * step - S, b0 - a0, step, bis - von - 1};
            lauf = nullptr;
            roh.push_back({std::max<int64_t>(a0 + von * step - S, 0), std::min(b0 + von * step, E) - S, p});
            roh.push_back({a0 + bis * step - S, std::min(b0 + bis * step, E) - S, p});
            return true;
        }
        const std::size_t alt = roh.size();
        roh.resize(alt + static_cast<std::size_t>(bis - von + 1));
        TSimPeriode* ziel = roh.data() + alt;
        for (int64_t j = von; j <= bis; ++j) {
            const int64_t verschiebung = j * step;
            *ziel++ = {std::max<int64_t>(a0 + verschiebung - S, 0), std::min(b0 + verschiebung, E) - S, p};
        }
        return true;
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
        // day numbers of a walk over the months: a rule over all months of a
        // few years gives dozens of occurrences per entry.
        const int monatVon = e.Wm != 0 ? std::clamp(e.Wm, 1, 12) : 1;
        const int monatBis = e.Wm != 0 ? monatVon : 12;
        int64_t erster = 0;
        for (int y = y0; y <= y1; ++y) {
            const auto jahr = static_cast<uint16_t>(std::clamp(y, 1, 9999));
            // After all months of the year before (not clamped), the walk
            // stands on 1 January already.
            const bool weiter = y > y0 && monatVon == 1 && monatBis == 12 && y - 1 >= 1 && y <= 9999;
            if (!weiter)
                erster = TagAusDatum(TDatum{jahr, static_cast<uint16_t>(monatVon), 1});
            for (int m = monatVon; m <= monatBis; ++m) {
                const int tage = TageImMonat(jahr, m);
                const int64_t a = StundenAmTag(erster + NthWeekdayImMonat(erster, tage, e.Wt, e.Ww - 1) - 1, e.St.Stunde);
                out.Add(a, StundenBegrenzt(a + e.Dd));
                erster += tage;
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
        if (out.SerieAufEinmal(a0, b0, step, i))
            break;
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
// ranges of hours: the caller keeps the range of the last answer, so that
// hours close to each other cost one comparison.
struct TSommerBereich {
    int64_t Von = 0;
    int64_t Bis = 0; // [Von, Bis); empty at first
    bool Wert = false;
};

class TSommerStunden {
public:
    explicit TSommerStunden(const std::vector<TSommerIntervall>& stunden)
        : iv_(stunden)
    {
        for (std::size_t i = 0; i < iv_.size() && geordnet_; ++i)
            geordnet_ = iv_[i].Beginn < iv_[i].Ende && (i == 0 || iv_[i - 1].Ende <= iv_[i].Beginn);
    }

    // A range of hours around h with the same answer as h.
    TSommerBereich Bereich(int64_t h) const
    {
        if (!geordnet_)
            return {h, h, IstSommerzeitIn(iv_, h)};
        // The first interval that ends after h is the only one that can hold it.
        const auto it = std::upper_bound(
            iv_.begin(), iv_.end(), h, [](int64_t x, const TSommerIntervall& i) { return x < i.Ende; });
        if (it != iv_.end() && it->Beginn < h)
            return {it->Beginn + 1, it->Ende, true};
        return {it == iv_.begin() ? INT64_MIN : std::prev(it)->Ende, it == iv_.end() ? INT64_MAX : it->Beginn + 1, false};
    }

private:
    const std::vector<TSommerIntervall>& iv_;
    bool geordnet_ = true;
};

// What the programs of one channel share while their periods are built.
struct TPeriodenArbeit {
    std::vector<TSimPeriode> roh;
    std::vector<TSimPeriode> hilfs;
    std::vector<std::size_t> laeufe;
    TSerienLauf lauf;
    TSommerStunden sommer{SimData.SommerStd};
    int64_t S = StundenSeit2000(SimData.Start);
    int64_t E = StundenSeit2000(SimData.Ende);
};

bool NachStart(const TSimPeriode& a, const TSimPeriode& b)
{
    return a.Start < b.Start;
}

// laeufe: where the occurrences of each date entry begin. Brings all runs
// but the last into one sorted prefix of roh, as a stable sort by start
// would; returns where the last run begins. Each entry's occurrences
// mostly come in order already, so this is a stable merge of the runs.
std::size_t RunsSortieren(std::vector<TSimPeriode>& roh, const std::vector<std::size_t>& laeufe, std::vector<TSimPeriode>& hilfs)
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
    for (std::size_t r = 0; r < laeufe.size() && laeufe[r] < letzter; ++r) {
        const std::size_t von = laeufe[r];
        const std::size_t bis = r + 1 < laeufe.size() ? laeufe[r + 1] : roh.size();
        if (von > 0 && von < bis && roh[von].Start < roh[von - 1].Start) {
            hilfs.resize(bis);
            std::merge(roh.begin(), bei(von), bei(von), bei(bis), hilfs.begin(), NachStart);
            std::copy(hilfs.begin(), hilfs.begin() + static_cast<std::ptrdiff_t>(bis), roh.begin());
        }
    }
    return letzter;
}

// The periods [start, ende) + i * schritt of a stretch of a run, i counted
// up: a range to copy into a list.
struct TLaufIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = TSimPeriode;
    using difference_type = std::ptrdiff_t;
    using pointer = const TSimPeriode*;
    using reference = TSimPeriode;

    int64_t start;
    int64_t ende;
    int64_t schritt;
    int32_t p;
    int64_t i;

    TSimPeriode operator*() const { return {start, ende, p}; }
    TLaufIterator& operator++()
    {
        start += schritt;
        ende += schritt;
        ++i;
        return *this;
    }
    TLaufIterator operator++(int)
    {
        TLaufIterator vorher = *this;
        ++*this;
        return vorher;
    }
    bool operator==(const TLaufIterator& o) const { return i == o.i; }
};

// Writes the periods of roh and of the run into a program's list in the
// order of a stable sort by start (roh[0, mitte) and roh[mitte, end) each
// sorted, merged on the way): ranges that overlap or touch count as one
// (special programs only), then each bound in summer time counts one hour
// less, and what that leaves empty is dropped. With merging, the order of
// equal starts does not matter: the result is the union of the ranges.
void Ausgeben(const std::vector<TSimPeriode>& roh, std::size_t mitte, const TSerienLauf& lauf, bool verschmelzen,
    const TSommerStunden& sommer, int32_t p, std::vector<TSimPeriode>& list)
{
    // Room for all at once: the stretches of the run are copied in without
    // being set to zero first.
    list.reserve(list.size() + roh.size() + static_cast<std::size_t>(lauf.Anzahl));
    // Plain scalars, so that the loop keeps them in registers.
    int64_t sommerVon = 0;
    int64_t sommerBis = 0;
    bool sommerWert = false;
    const auto sommerzeit = [&](int64_t h) {
        if (h < sommerVon || h >= sommerBis) {
            const TSommerBereich bereich = sommer.Bereich(h);
            sommerVon = bereich.Von;
            sommerBis = bereich.Bis;
            sommerWert = bereich.Wert;
        }
        return sommerWert;
    };
    const auto schliessen = [&](int64_t start, int64_t ende) {
        if (sommerzeit(start))
            --start;
        if (sommerzeit(ende))
            --ende;
        if (start != ende)
            list.push_back({start, ende, p});
    };
    // Occurrences j .. bis - 1 of the run, none touching what follows: in
    // stretches whose starts and ends each stay in one summer range.
    const auto laufSchliessen = [&](int64_t j, int64_t bis) {
        while (j < bis) {
            const int64_t s = lauf.Start + j * lauf.Schritt;
            const int64_t e = s + lauf.Dauer;
            const int64_t vorStart = sommerzeit(s) ? 1 : 0;
            const int64_t startBis = sommerBis;
            const int64_t vorEnde = sommerzeit(e) ? 1 : 0;
            const int64_t endeBis = sommerBis;
            int64_t n = bis - j;
            if (startBis != INT64_MAX)
                n = std::min(n, (startBis - 1 - s) / lauf.Schritt + 1);
            if (endeBis != INT64_MAX)
                n = std::min(n, (endeBis - 1 - e) / lauf.Schritt + 1);
            if (lauf.Dauer != vorEnde - vorStart) {
                const TLaufIterator von{s - vorStart, e - vorEnde, lauf.Schritt, p, 0};
                list.insert(list.end(), von, TLaufIterator{0, 0, 0, 0, n});
            }
            j += n;
        }
    };
    const TSimPeriode* a = roh.data();
    const TSimPeriode* const aEnde = a + mitte;
    const TSimPeriode* b = aEnde;
    const TSimPeriode* const bEnde = roh.data() + roh.size();
    int64_t j = 0; // the next occurrence of the run
    int64_t jStart = lauf.Start;
    int64_t start = 0;
    int64_t ende = 0;
    bool offen = false;
    for (;;) {
        const TSimPeriode* per = nullptr;
        const bool ausB = b != bEnde && (a == aEnde || b->Start < a->Start);
        if (ausB)
            per = b;
        else if (a != aEnde)
            per = a;
        const int64_t x = per != nullptr ? per->Start : INT64_MAX;
        if (j < lauf.Anzahl && jStart <= x) {
            if (offen && ende >= jStart) {
                ende = std::max(ende, jStart + lauf.Dauer);
                ++j;
                jStart += lauf.Schritt;
                continue;
            }
            if (offen)
                schliessen(start, ende);
            // Those that start before x cannot touch anything but their
            // successor, which they do not: all but the last are done.
            int64_t bis = lauf.Anzahl;
            if (x != INT64_MAX)
                bis = std::clamp((x - 1 - lauf.Start) / lauf.Schritt + 1, j + 1, bis);
            laufSchliessen(j, bis - 1);
            start = lauf.Start + (bis - 1) * lauf.Schritt;
            ende = start + lauf.Dauer;
            offen = true;
            j = bis;
            jStart = lauf.Start + j * lauf.Schritt;
            continue;
        }
        if (per == nullptr)
            break;
        if (ausB)
            ++b;
        else
            ++a;
        if (offen && verschmelzen && ende >= per->Start) {
            ende = std::max(ende, per->Ende);
            continue;
        }
        if (offen)
            schliessen(start, ende);
        start = per->Start;
        ende = per->Ende;
        offen = true;
    }
    if (offen)
        schliessen(start, ende);
}

void ProgrammPeriodenIn(int k, int p, TPeriodenArbeit& w)
{
    if (!KanalProgrammGueltig(k, p))
        return;
    std::vector<TSimPeriode>& list = SimData.K[k].P[p].Perioden;
    w.roh.clear();
    w.laeufe.clear();
    w.lauf = {};
    TPeriodenSammler sammler{w.roh, w.S, w.E, p, &w.lauf};
    if (p == HolidayProgram()) {
        const TFerien& f = Data.Setting.Ferien[k];
        if (f.Fu != 0)
            sammler.Add(TDatumZeit{f.SD, f.SZ}, TDatumZeit{f.ED, f.EZ});
        if (!w.roh.empty())
            Ausgeben(w.roh, w.roh.size(), w.lauf, false, w.sommer, p, list);
        return;
    }
    const int y0 = SimData.Start.Datum.Jahr - 1;
    const int y1 = SimData.Ende.Datum.Jahr;
    for (const TDatumsBereich& e : Data.K[k].P[p].DB) {
        w.laeufe.push_back(w.roh.size());
        EintragErweitern(e, sammler, y0, y1);
    }
    if (!w.roh.empty() || w.lauf.Anzahl > 0)
        Ausgeben(w.roh, RunsSortieren(w.roh, w.laeufe, w.hilfs), w.lauf, true, w.sommer, p, list);
}

} // namespace

void ProgrammPerioden(int k, int p)
{
    TPeriodenArbeit w;
    ProgrammPeriodenIn(k, p, w);
}

namespace {

constexpr int ProgrammPlaetze = 18; // programs 0..17
constexpr int64_t StundenJePeriode = 8;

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

// The layering as the searches of TSchichtung give it, in one walk over the
// starts and ends of all periods in time order. In force is program p,
// whose period ends at c.Ende:
//  - when programs above p start at an hour, the highest of them takes over;
//  - else, when p's period ends, the highest program below p running at that
//    hour resumes (the weekly program before T); when p itself starts again
//    at that hour, it then takes over from it at once, which leaves an empty
//    segment.
// Nothing above p can be running meanwhile: it would have taken over when it
// started. That holds for lists as ProgrammPerioden makes them: sorted, not
// overlapping (they may touch), no period empty, all inside [A, T].
class TSchichtenLauf {
public:
    TSchichtenLauf(const TSimK& kanal, int hoechste, int64_t A, int64_t T, std::vector<TSimPeriode>& schichten)
        : plaetze_(std::min(hoechste, ProgrammPlaetze - 1) + 1)
        , A_(A)
        , T_(T)
        , schichten_(schichten)
    {
        for (int q = 1; q < plaetze_; ++q) {
            const std::vector<TSimPeriode>& list = kanal.P[q].Perioden;
            pos_[Platz(q)] = list.data();
            ende_[Platz(q)] = list.data() + list.size();
        }
    }

    // Whether the lists are as the walk needs them.
    bool Wohlgeformt() const
    {
        for (int q = 1; q < plaetze_; ++q) {
            int64_t frei = A_; // the earliest hour the next period may start
            for (const TSimPeriode* per = pos_[Platz(q)]; per != ende_[Platz(q)]; ++per) {
                if (per->Start < frei || per->Ende <= per->Start || per->Ende > T_)
                    return false;
                frei = per->Ende;
            }
        }
        return true;
    }

    int64_t Perioden() const
    {
        int64_t n = 0;
        for (int q = 1; q < plaetze_; ++q)
            n += ende_[Platz(q)] - pos_[Platz(q)];
        return n;
    }

    // The walk in the order of the lists' starts and ends: for few periods.
    void Zeigerweise(TSimPeriode c)
    {
        std::array<int64_t, ProgrammPlaetze> naechste{}; // each program's next start or end
        naechste.fill(INT64_MAX);
        for (int q = 1; q < plaetze_; ++q)
            if (pos_[Platz(q)] != ende_[Platz(q)])
                naechste[Platz(q)] = pos_[Platz(q)]->Start;
        for (;;) {
            int64_t t = INT64_MAX;
            uint32_t dann = 0;
            for (int q = 1; q < plaetze_; ++q) {
                const int64_t n = naechste[Platz(q)];
                if (n < t) {
                    t = n;
                    dann = Bit(q);
                } else if (n == t) {
                    dann |= Bit(q);
                }
            }
            if (t == INT64_MAX)
                return;
            const uint32_t enden = dann & laeuft_;
            uint32_t beginnt = dann & ~laeuft_;
            for (uint32_t m = enden; m != 0; m &= m - 1) {
                const int q = std::countr_zero(m);
                const TSimPeriode* naechster = pos_[Platz(q)] + 1;
                naechste[Platz(q)] = naechster != ende_[Platz(q)] ? naechster->Start : INT64_MAX;
                if (naechste[Platz(q)] == t)
                    beginnt |= Bit(q);
            }
            for (uint32_t m = beginnt & ~enden; m != 0; m &= m - 1)
                naechste[Platz(std::countr_zero(m))] = pos_[Platz(std::countr_zero(m))]->Ende;
            for (uint32_t m = beginnt & enden; m != 0; m &= m - 1)
                naechste[Platz(std::countr_zero(m))] = (pos_[Platz(std::countr_zero(m))] + 1)->Ende;
            if (!Stunde(t, enden, beginnt, c))
                return;
        }
    }

    // The same walk over a table of the hours from A to T: for many periods.
    // Checks the lists on the way; false when they are not as the walk needs
    // them (nothing placed then).
    //
    // Only the starts go into the table. An end matters to the walk only
    // where the period in force ends, and that hour the walk knows; the
    // other programs' ends are caught up with where they matter (see
    // Beginnen).
    bool Stundenweise(TSimPeriode c)
    {
        // Per hour the programs that start then (an entry is only valid
        // where its bit in belegt is set, so the table needs no clearing),
        // and per 64 hours which of them have any.
        const auto stunden = static_cast<std::size_t>(T_ - A_ + 1);
        const auto tafelSpeicher = std::make_unique_for_overwrite<uint32_t[]>(stunden);
        std::vector<uint64_t> belegtSpeicher((stunden + 63) / 64);
        // Plain pointers: the checked accessors of a debug-checked library
        // would cost more than the rest of an entry.
        uint32_t* const tafel = tafelSpeicher.get();
        uint64_t* const belegt = belegtSpeicher.data();
        const std::size_t worte = belegtSpeicher.size();
        for (int q = 1; q < plaetze_; ++q) {
            // In order and not empty, the periods end no later than the
            // last one: that one alone is held against T.
            if (pos_[Platz(q)] != ende_[Platz(q)] && (ende_[Platz(q)] - 1)->Ende > T_)
                return false;
            int64_t frei = A_; // the earliest hour the next period may start
            for (const TSimPeriode* per = pos_[Platz(q)]; per != ende_[Platz(q)]; ++per) {
                if (per->Start < frei || per->Ende <= per->Start)
                    return false;
                frei = per->Ende;
                const auto i = static_cast<std::size_t>(per->Start - A_);
                uint64_t& wort = belegt[i / 64];
                const uint64_t bitInWort = uint64_t{1} << (i % 64);
                tafel[i] = (wort & bitInWort) != 0 ? tafel[i] | Bit(q) : Bit(q);
                wort |= bitInWort;
            }
        }
        // Mostly a segment or two per such hour: room for them at once
        // spares copying the segments over while they grow.
        // (Counted bit by bit: a few per word, and std::popcount is a
        // library call on the baseline instruction set.)
        std::size_t stundenMitBeginn = 0;
        for (const uint64_t wort : belegtSpeicher)
            for (uint64_t m = wort; m != 0; m &= m - 1)
                ++stundenMitBeginn;
        schichten_.reserve(schichten_.size() + 2 * stundenMitBeginn + 1);
        for (std::size_t w = 0; w < worte; ++w)
            for (uint64_t m = belegt[w]; m != 0; m &= m - 1) {
                const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(m));
                const int64_t t = A_ + static_cast<int64_t>(i);
                // The ends of the periods in force before t.
                while (c.Prog >= 1 && c.Ende < t)
                    if (!Beginnen(c.Ende, 0, c))
                        return true;
                if (!Beginnen(t, tafel[i], c))
                    return true;
            }
        while (c.Prog >= 1)
            if (!Beginnen(c.Ende, 0, c))
                return true;
        return true;
    }

private:
    static std::size_t Platz(int q) { return static_cast<std::size_t>(q); }
    static uint32_t Bit(int q) { return uint32_t{1} << q; }
    static int Hoechstes(uint32_t m) { return 31 - std::countl_zero(m); }

    // Platzieren, with the test for the first segment only while it can
    // hold; inline, as it runs for every segment.
    [[gnu::always_inline]] void Setzen(const TSimPeriode& neu, TSimPeriode& c)
    {
        c = {neu.Start, std::min(neu.Ende, T_), neu.Prog};
        if (ersetzbar_) {
            ersetzbar_ = schichten_.size() == 1 && schichten_.front().Prog == 0;
            if (ersetzbar_ && c.Start == A_) {
                schichten_.front() = c;
                ersetzbar_ = c.Prog == 0;
                return;
            }
        }
        if (!schichten_.empty())
            schichten_.back().Ende = c.Start;
        schichten_.push_back(c);
    }

    // At hour t the periods of the programs in enden end (ends before
    // starts: a period that touches the one before it runs on), those in
    // beginnt start. Returns false once the segments have reached T. Inline
    // into both walks: it runs once per hour with starts or ends.
    [[gnu::always_inline]] bool Stunde(int64_t t, uint32_t enden, uint32_t beginnt, TSimPeriode& c)
    {
        for (uint32_t m = enden; m != 0; m &= m - 1)
            ++pos_[Platz(std::countr_zero(m))];
        laeuft_ = (laeuft_ & ~enden) | beginnt;
        if (Uebernimmt(beginnt, c))
            return true;
        const int p = c.Prog;
        if (p < 1 || t != c.Ende)
            return true;
        const uint32_t darunter = laeuft_ & (Bit(p) - 1);
        return Weiter(t, darunter != 0 ? Hoechstes(darunter) : 0, p, beginnt, c);
    }

    // Stunde for a walk that learns only the starts: at hour t the programs
    // in beginnt start, and t is the end of the period in force or an hour
    // with starts. A program's bit in laeuft_ stays set after its period
    // ended until it starts again or a resume asks for it: then its position
    // moves on (its periods do not overlap, so the old one has ended by
    // then). Places the same segments as Stunde with all ends given.
    [[gnu::always_inline]] bool Beginnen(int64_t t, uint32_t beginnt, TSimPeriode& c)
    {
        for (uint32_t m = beginnt & laeuft_; m != 0; m &= m - 1)
            ++pos_[Platz(std::countr_zero(m))];
        laeuft_ |= beginnt;
        if (Uebernimmt(beginnt, c))
            return true;
        const int p = c.Prog;
        if (p < 1 || t != c.Ende)
            return true;
        // The highest program below p whose period runs on past t; those
        // above it whose periods have ended are done with on the way.
        const uint32_t unter = Bit(p) - 1;
        uint32_t m = laeuft_ & unter;
        int q = 0;
        while (m != 0) {
            const int kandidat = Hoechstes(m);
            const TSimPeriode* const per = pos_[Platz(kandidat)];
            if (per->Ende > t) {
                q = kandidat;
                break;
            }
            pos_[Platz(kandidat)] = per + 1;
            m &= ~Bit(kandidat);
        }
        laeuft_ = (laeuft_ & ~unter) | m;
        return Weiter(t, q, p, beginnt, c);
    }

    // A program above the one in force that starts now takes over.
    [[gnu::always_inline]] bool Uebernimmt(uint32_t beginnt, TSimPeriode& c)
    {
        const int p = c.Prog;
        const uint32_t darueber = p >= 31 ? 0 : ~((Bit(p) << 1) - 1);
        if ((beginnt & darueber) == 0)
            return false;
        Setzen(*pos_[Platz(Hoechstes(beginnt & darueber))], c);
        return true;
    }

    // The period of program p ended at t: program q below it runs on (0:
    // the weekly program up to T), and p again if it starts anew at t.
    // Returns false once the segments have reached T.
    [[gnu::always_inline]] bool Weiter(int64_t t, int q, int p, uint32_t beginnt, TSimPeriode& c)
    {
        if (q != 0)
            Setzen({t, pos_[Platz(q)]->Ende, q}, c);
        else if (A_ <= t && t < T_)
            Setzen({t, T_, 0}, c);
        else
            return false;
        if ((beginnt & Bit(p)) != 0)
            Setzen(*pos_[Platz(p)], c);
        return true;
    }

    int plaetze_;
    int64_t A_;
    int64_t T_;
    std::vector<TSimPeriode>& schichten_;
    // Plain arrays: they are read per hour, where the checked accessors of
    // a debug-checked library would cost as much as the step itself.
    const TSimPeriode* pos_[ProgrammPlaetze]{}; // running or next period
    const TSimPeriode* ende_[ProgrammPlaetze]{};
    uint32_t laeuft_ = 0;
    bool ersetzbar_ = true; // the segments may be the first one of program 0 alone
};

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

    TSchichtenLauf lauf(kanal, hoechste, A, T, schichten);
    // A table of the hours pays once there are starts and ends in a good
    // share of them.
    if (lauf.Perioden() * StundenJePeriode >= T - A) {
        if (lauf.Stundenweise(c))
            return;
    } else if (lauf.Wohlgeformt()) {
        lauf.Zeigerweise(c);
        return;
    }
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

