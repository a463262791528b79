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

int FerienProgramm()
{
    return std::min<int>(DeviceInfo.Programme, MaxProgramm) + 1;
}

namespace {

bool KanalProgrammGueltig(int k, int p)
{
    return decltype(SimData.K)::Contains(k) && p >= 1 && p <= FerienProgramm();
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
            roh.push_back(TSimPeriode {std::max<int64_t>(a0 + von * step - S, 0), std::min(b0 + von * step, E) - S, p});
            roh.push_back(TSimPeriode {a0 + bis * step - S, std::min(b0 + bis * step, E) - S, p});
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
            roh.push_back(TSimPeriode {std::max<int64_t>(a - S, 0), std::min(b, E) - S, p});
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
        // Away from the ends of the calendar an occurrence lies in its
        // month, from its hour on the first day to that on the last day, and
        // ends Dd hours after it begins: months that end before S or begin
        // after E give nothing and need no weekday search.
        constexpr int32_t GrenzeStunden = 366 * 24;
        const bool begrenzt = y0 >= 2 && y1 <= 9998 && out.S < out.E && e.St.Stunde >= 0 && e.St.Stunde <= 24
            && e.Dd >= -GrenzeStunden && e.Dd <= GrenzeStunden;
        const int64_t stundeAmTag = e.St.Stunde - KalenderTage::Tag2000 * 24;
        // The week and weekday as NthWeekdayImMonat takes them.
        const int woche = std::clamp<int>(e.Wt, 1, 5);
        const int wochentag = std::clamp<int>(e.Ww - 1, 0, 6);
        int64_t erster = 0;
        int wochentagAmErsten = 0; // of day erster, 0 = Monday
        for (int y = y0; y <= y1; ++y) {
            const auto jahr = static_cast<uint16_t>(std::clamp(y, 1, 9999));
            // After all months of the year before (not clamped), the walk
            // stands on 1 January already.
            const bool weiter = y > y0 && monatVon == 1 && monatBis == 12 && y - 1 >= 1 && y <= 9999;
            if (!weiter) {
                erster = TagAusDatum(TDatum{jahr, static_cast<uint16_t>(monatVon), 1});
                wochentagAmErsten = IsoWochentag(erster) - 1;
            }
            for (int m = monatVon; m <= monatBis; ++m) {
                const int tage = TageImMonat(jahr, m);
                if (begrenzt) {
                    const int64_t fruehestens = erster * 24 + stundeAmTag;
                    if (fruehestens >= out.E)
                        return;
                    if (fruehestens + (tage - 1) * 24 + e.Dd > out.S) {
                        // NthWeekdayImMonat, with the weekday of the first
                        // carried from month to month.
                        int tag = wochentag - wochentagAmErsten + 1;
                        if (tag <= 0)
                            tag += 7;
                        tag += 7 * (woche - 1);
                        if (tag > tage)
                            tag -= 7;
                        const int64_t a = fruehestens + (tag - 1) * 24;
                        out.Add(a, a + e.Dd);
                    }
                    erster += tage;
                    constexpr int TageInVierWochen = 28;
                    wochentagAmErsten += tage - TageInVierWochen;
                    if (wochentagAmErsten >= 7)
                        wochentagAmErsten -= 7;
                    continue;
                }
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
            list.push_back(TSimPeriode {start, ende, p});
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
    if (p == FerienProgramm()) {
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

void AlleProgrammPerioden(int k)
{
    TPeriodenArbeit w;
    for (int p = 1; p <= FerienProgramm(); ++p)
        ProgrammPeriodenIn(k, p, w);
}
