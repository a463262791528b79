#include "engine/program_periods.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "rules/entry_spans.h"
#include "project/project_globals.h"
#include "engine/summer_phases.h"

#include <algorithm>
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

struct TPeriodenSammler {
    std::vector<TSimPeriode>& list;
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
            list.push_back({std::max<int64_t>(a - S, 0), std::min(b, E) - S, p});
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
    case DBKindWeekdayRule:
        for (int y = y0; y <= y1; ++y) {
            if (e.Wm != 0) {
                DBEntryRange(e, y, e.Wm, begin, end);
                out.Add(begin, end);
            } else {
                for (int m = 1; m <= 12; ++m) {
                    DBEntryRange(e, y, m, begin, end);
                    out.Add(begin, end);
                }
            }
        }
        break;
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

// laeufe: where the occurrences of each date entry begin. Each entry's
// occurrences mostly come in order already, so the stable sort is a
// stable merge of the entries' runs: equal starts keep list order.
// IstSommerzeit for hours that mostly come in ascending order: on
// intervals that are non-empty, sorted and disjoint, the first one that
// ends after the hour is the only one that can hold it.
class TSommerLauf {
public:
    explicit TSommerLauf(const std::vector<TSommerIntervall>& stunden)
        : iv_(stunden)
    {
        for (std::size_t i = 0; i < iv_.size() && geordnet_; ++i)
            geordnet_ = iv_[i].Beginn < iv_[i].Ende && (i == 0 || iv_[i - 1].Ende <= iv_[i].Beginn);
    }

    bool Ist(int64_t h)
    {
        if (!geordnet_ || h < letzte_)
            return IstSommerzeitIn(iv_, h);
        letzte_ = h;
        while (j_ < iv_.size() && iv_[j_].Ende <= h)
            ++j_;
        return j_ < iv_.size() && iv_[j_].Beginn < h;
    }

private:
    const std::vector<TSommerIntervall>& iv_;
    bool geordnet_ = true;
    std::size_t j_ = 0;
    int64_t letzte_ = INT64_MIN;
};

void SortierenUndVerschmelzen(std::vector<TSimPeriode>& list, const std::vector<std::size_t>& laeufe)
{
    const auto nachStart = [](const TSimPeriode& a, const TSimPeriode& b) { return a.Start < b.Start; };
    if (!std::is_sorted(list.begin(), list.end(), nachStart)) {
        const auto bei = [&](std::size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
        for (std::size_t r = 0; r < laeufe.size(); ++r) {
            const std::size_t von = laeufe[r];
            const std::size_t bis = r + 1 < laeufe.size() ? laeufe[r + 1] : list.size();
            if (!std::is_sorted(bei(von), bei(bis), nachStart))
                std::stable_sort(bei(von), bei(bis), nachStart);
            if (von > 0 && von < bis && list[von].Start < list[von - 1].Start)
                std::inplace_merge(list.begin(), bei(von), bei(bis), nachStart);
        }
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (out > 0 && list[out - 1].Ende >= list[i].Start) {
            list[out - 1].Ende = std::max(list[out - 1].Ende, list[i].Ende);
            continue;
        }
        list[out++] = list[i];
    }
    list.resize(out);
}

} // namespace

void ProgrammPerioden(int k, int p)
{
    if (!KanalProgrammGueltig(k, p))
        return;
    std::vector<TSimPeriode>& list = SimData.K[k].P[p].Perioden;
    TPeriodenSammler out{list, StundenSeit2000(SimData.Start), StundenSeit2000(SimData.Ende), p};
    if (p == HolidayProgram()) {
        const TFerien& f = Data.Setting.Ferien[k];
        if (f.Fu != 0)
            out.Add(TDatumZeit{f.SD, f.SZ}, TDatumZeit{f.ED, f.EZ});
    } else {
        const int y0 = SimData.Start.Datum.Jahr - 1;
        const int y1 = SimData.Ende.Datum.Jahr;
        std::vector<std::size_t> laeufe;
        laeufe.reserve(Data.K[k].P[p].DB.size());
        for (const TDatumsBereich& e : Data.K[k].P[p].DB) {
            laeufe.push_back(list.size());
            EintragErweitern(e, out, y0, y1);
        }
        SortierenUndVerschmelzen(list, laeufe);
    }
    TSommerLauf start(SimData.SommerStd);
    TSommerLauf ende(SimData.SommerStd);
    for (TSimPeriode& per : list) {
        if (start.Ist(per.Start))
            --per.Start;
        if (ende.Ist(per.Ende))
            --per.Ende;
    }
    std::erase_if(list, [](const TSimPeriode& per) { return per.Start == per.Ende; });
}


namespace {

struct TSchichtung {
    const TSimK& kanal;
    int64_t A;
    int64_t T;
    int hoechste; // n+1
    // Per program, where the last search ended. Segments are placed in time
    // order, so the searches move forward; a search that goes back starts
    // over with a binary search.
    mutable std::array<std::size_t, 18> ab{};
    mutable std::array<std::size_t, 18> bis{};
    // The period lists of programs 0..n+1, looked up once: the searches
    // run for every program at every segment.
    std::array<std::span<const TSimPeriode>, 18> listen{};

    TSchichtung(const TSimK& k, int64_t a, int64_t t, int h)
        : kanal(k)
        , A(a)
        , T(t)
        , hoechste(h)
    {
        for (int q = 0; q <= hoechste && q < static_cast<int>(listen.size()); ++q)
            listen[static_cast<std::size_t>(q)] = kanal.P[q].Perioden;
    }

    template <bool mitGleich>
    static std::size_t Suchen(std::span<const TSimPeriode> list, std::size_t& cursor, int64_t t)
    {
        const auto vor = [t](const TSimPeriode& per) {
            if constexpr (mitGleich)
                return per.Start <= t;
            else
                return per.Start < t;
        };
        std::size_t i = std::min(cursor, list.size());
        if (i > 0 && !vor(list[i - 1])) {
            i = static_cast<std::size_t>(std::partition_point(list.begin(), list.end(), vor) - list.begin());
        } else {
            for (int schritte = 0; i < list.size() && vor(list[i]); ++i)
                if (++schritte == 16) {
                    i = static_cast<std::size_t>(
                        std::partition_point(list.begin() + static_cast<std::ptrdiff_t>(i), list.end(), vor)
                        - list.begin());
                    break;
                }
        }
        cursor = i;
        return i;
    }

    // The first period of program q (in list order) whose Start lies in
    // [from, to]. The lists are sorted by Start.
    const TSimPeriode* ErsteAb(int q, int64_t from, int64_t to) const
    {
        const std::span<const TSimPeriode> list = listen[static_cast<std::size_t>(q)];
        const std::size_t i = Suchen<false>(list, ab[static_cast<std::size_t>(q)], from);
        if (i == list.size() || list[i].Start > to)
            return nullptr;
        return &list[i];
    }

    // The period of program q with Start <= t < Ende, if any.
    const TSimPeriode* Laufend(int q, int64_t t) const
    {
        const std::span<const TSimPeriode> list = listen[static_cast<std::size_t>(q)];
        // Merged periods do not overlap (they may touch after the summer-time
        // hour): only the last one starting at or before t can contain it.
        const std::size_t i = Suchen<true>(list, bis[static_cast<std::size_t>(q)], t);
        if (i == 0 || t >= list[i - 1].Ende)
            return nullptr;
        return &list[i - 1];
    }

    bool HoeheresInnerhalb(const TSimPeriode& c, TSimPeriode& cand) const
    {
        int64_t b = c.Ende;
        bool found = false;
        for (int q = c.Prog + 1; q <= hoechste; ++q) {
            if (const TSimPeriode* per = ErsteAb(q, c.Start, b)) {
                cand = *per;
                b = per->Start;
                found = true;
            }
        }
        return found;
    }

    bool NiedrigeresWeiter(const TSimPeriode& c, TSimPeriode& cand) const
    {
        for (int q = c.Prog - 1; q >= 1; --q) {
            if (const TSimPeriode* per = Laufend(q, c.Ende)) {
                cand = {c.Ende, per->Ende, q};
                return true;
            }
        }
        if (c.Prog >= 1 && A <= c.Ende && c.Ende < T) {
            cand = {c.Ende, T, 0};
            return true;
        }
        return false;
    }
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
    for (int p = 1; p <= hoechste; ++p)
        ProgrammPerioden(k, p);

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

    const TSchichtung s(kanal, A, T, hoechste);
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

