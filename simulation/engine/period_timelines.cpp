#include "engine/period_timelines.h"

#include "devices/device_info.h"
#include "engine/program_timelines.h"
#include "engine/summer_phases.h"
#include "engine/week_walk.h"
#include "project/project_globals.h"
#include "rules/week_timeline.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int64_t W = WochenSekunden;

// The start of the week of t, with t counted from a week start.
int64_t Abrunden(int64_t t)
{
    return (t >= 0 ? t / W : -((-t + W - 1) / W)) * W;
}

// On and off periods of one program: equal states merged where they overlap
// or touch, then an off period cuts the on periods it overlaps.
void ZustaendeVerschmelzen(std::vector<TSimZeitraum>& list, TPeriodenArbeit& arbeit)
{
    const auto nachStart = [](const TSimZeitraum& a, const TSimZeitraum& b) { return a.Start < b.Start; };
    if (!std::is_sorted(list.begin(), list.end(), nachStart))
        std::stable_sort(list.begin(), list.end(), nachStart);
    auto& offen = arbeit.offen; // per state: the period that absorbs
    offen.clear();
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TSimZeitraum z = list[i];
        auto it = std::find_if(offen.begin(), offen.end(), [&](const auto& o) { return o.first == z.Zustand; });
        if (it != offen.end() && z.Start <= list[it->second].Ende) {
            list[it->second].Ende = std::max(list[it->second].Ende, z.Ende);
            continue;
        }
        list[out] = z;
        if (it != offen.end())
            it->second = out;
        else
            offen.emplace_back(z.Zustand, out);
        ++out;
    }
    list.resize(out);
}

void AusSchlaegtEin(std::vector<TSimZeitraum>& list, int32_t p, TPeriodenArbeit& arbeit)
{
    if (list.size() < 2)
        return;
    // Element i is done.back(), element i+1 is rest.back(): removing i+1,
    // inserting at i+2 and moving on are all O(1).
    std::vector<TSimZeitraum>& rest = arbeit.rest;
    rest.assign(list.rbegin(), list.rend() - 1);
    std::vector<TSimZeitraum>& done = arbeit.fertig;
    done.clear();
    done.push_back(list.front());
    while (!rest.empty()) {
        TSimZeitraum& i = done.back();
        TSimZeitraum& j = rest.back();
        const bool innen = i.Start <= j.Start && j.Start < i.Ende;
        if (innen && i.Zustand == SimZustand::FestAus && j.Zustand == SimZustand::FestEin) {
            if (i.Ende < j.Ende)
                j.Start = i.Ende;
            else
                rest.pop_back();
        } else if (innen && i.Zustand == SimZustand::FestEin && j.Zustand == SimZustand::FestAus) {
            if (i.Ende < j.Ende) {
                i.Ende = j.Start;
            } else {
                const TSimZeitraum tail{j.Ende, i.Ende, SimZustand::FestEin, p};
                const TSimZeitraum aus = j;
                i.Ende = j.Start;
                rest.pop_back();
                rest.push_back(tail);
                rest.push_back(aus);
            }
        } else {
            done.push_back(j);
            rest.pop_back();
        }
    }
    list.swap(done);
}

TSimZustand ZustandVon(const TWSPeriode& r)
{
    return r.Art == 3 ? SimZustand::FestEin : SimZustand::FestAus;
}

// The ranges of the week before the period's start, and those of its first
// week that already run at the start, as they reach into the period.
template <typename Hinzu>
void InDenAnfang(const std::vector<TWSPeriode>& ranges, int64_t ws, Hinzu hinzu)
{
    for (const TWSPeriode& r : ranges)
        if (r.Ende - W > ws)
            hinzu(r, r.Start - W - ws, r.Ende - W - ws);
    for (const TWSPeriode& r : ranges)
        if (r.Start <= ws && ws < r.Ende)
            hinzu(r, r.Start - ws, r.Ende - ws);
}

} // namespace

void PeriodenEreignisse(int k, int p)
{
    PeriodenEreignisse(k, p, TPhasenTabelle(SimData.SommerSek));
}

void PeriodenEreignisse(int k, int p, const TPhasenTabelle& phasen)
{
    const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    if (!ProgrammImKanal(k, p))
        return;
    std::vector<TSimZeitraum>& list = SimData.K[k].P[p].Zeitraeume;
    const int64_t d = SimData.Dauer;
    const int64_t ws = SimData.StartWochenSekunde;

    if (p == n + 1) {
        const int v = FerienListValue(Data.Setting.Ferien[k].Fu);
        TSimZustand z = 0;
        if (v == 1)
            z = SimZustand::FestAus;
        else if (v == 2)
            z = SimZustand::FestEin;
        else if (v == 4 || v == 5)
            z = SimZustand::Zufall;
        if (z != 0)
            list.push_back({0, d, z, p});
        SommerzeitKorrekturPeriodenListe(list, SimData.SommerSek, phasen);
        return;
    }
    if (DauerProgramm(p)) {
        list.push_back({0, d, p == n - 1 ? SimZustand::FestEin : SimZustand::FestAus, p});
        SommerzeitKorrekturPeriodenListe(list, SimData.SommerSek, phasen);
        return;
    }

    const std::vector<TWSPeriode>& ranges = WData[k][p].Perioden;
    const auto hinzu = [&](const TWSPeriode& r, int64_t s, int64_t e) {
        list.push_back({std::max<int64_t>(s, 0), std::min(e, d), ZustandVon(r), p});
    };
    InDenAnfang(ranges, ws, hinzu);
    if (!ranges.empty()) {
        const auto first
            = std::find_if(ranges.begin(), ranges.end(), [ws](const TWSPeriode& r) { return r.Start >= ws; });
        const std::size_t index = first == ranges.end() ? 0 : static_cast<std::size_t>(first - ranges.begin());
        WochenLauf(
            ranges, index, first == ranges.end() ? 1 : 0, d, [](const TWSPeriode& r) { return r.Start; },
            [&](const TWSPeriode& r, int64_t offset) {
                const int64_t s = r.Start + offset;
                if (s < d)
                    hinzu(r, s, r.Ende + offset);
                return true;
            });
    }
    TPeriodenArbeit arbeit;
    ZustaendeVerschmelzen(list, arbeit);
    AusSchlaegtEin(list, p, arbeit);
    SommerzeitKorrekturPeriodenListe(list, SimData.SommerSek, phasen);
}

int64_t TPeriodenFenster::GemeinsameVerschiebung(const TPhasenTabelle& phasen, int64_t von, int64_t bis)
{
    const auto& bereiche = phasen.Bereiche();
    const auto it = std::upper_bound(bereiche.begin(), bereiche.end(), von,
        [](int64_t t, const TPhasenTabelle::TBereich& b) { return t < b.Bis; });
    if (it == bereiche.end() || it->Von > bis)
        return 0;
    if (it->Phase.Phase == 2 && it->Von <= von && bis < it->Bis)
        return Stunde;
    return -1;
}

int64_t TPeriodenFenster::GleicheVerschiebungBis(const TPhasenTabelle& phasen, int64_t von, int64_t bis)
{
    const auto& bereiche = phasen.Bereiche();
    const auto it = std::upper_bound(bereiche.begin(), bereiche.end(), von,
        [](int64_t t, const TPhasenTabelle::TBereich& b) { return t < b.Bis; });
    if (it == bereiche.end())
        return INT64_MAX;
    if (it->Von > bis)
        return it->Von;
    if (it->Phase.Phase == 2 && it->Von <= von && bis < it->Bis)
        return it->Bis;
    return INT64_MAX;
}

TPeriodenFenster::TPeriodenFenster(int k, int p)
    : k_(k)
    , p_(p)
{
    TPeriodenArbeit arbeit;
    Anlegen(arbeit);
}

TPeriodenFenster::TPeriodenFenster(int k, int p, TPeriodenArbeit& arbeit)
    : k_(k)
    , p_(p)
{
    Anlegen(arbeit);
}

void TPeriodenFenster::Anlegen(TPeriodenArbeit& arbeit)
{
    const int k = k_;
    const int p = p_;
    if (!ProgrammImKanal(k, p))
        return; // no list at all: every moment is free
    const std::vector<TWSPeriode>& ranges = WData[k][p].Perioden;
    // The walk below relies on ranges in time order, each starting in the
    // week and shorter than a week; a damaged list takes the long way.
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const TWSPeriode& r = ranges[i];
        if (r.Start < 0 || r.Start >= W || r.Ende < r.Start || int64_t{r.Ende} - r.Start >= W
            || (i > 0 && r.Start < ranges[i - 1].Start)) {
            moeglich_ = false;
            return;
        }
    }
    // A moment of [-W, 2W) can only be covered by the ranges of the weeks
    // -2 to 1; taken week by week they come in time order.
    abgedeckt_.reserve(4 * ranges.size());
    for (int64_t m = -2; m <= 1; ++m)
        for (const TWSPeriode& r : ranges) {
            if (r.Ende == r.Start)
                continue; // covers nothing
            const TAbgedeckt x{r.Start + m * W, r.Ende + m * W};
            if (!abgedeckt_.empty() && x.Von <= abgedeckt_.back().Bis)
                abgedeckt_.back().Bis = std::max(abgedeckt_.back().Bis, x.Bis);
            else
                abgedeckt_.push_back(x);
        }
    // A chain as long as a week goes on for ever.
    for (const TAbgedeckt& x : abgedeckt_) {
        if (x.Bis - x.Von >= W) {
            moeglich_ = false;
            return;
        }
        kette_ = std::max(kette_, x.Bis - x.Von);
    }

    // Between two free moments a week apart, away from the period's start
    // and end, the periods of every week are the same: those of the ranges
    // starting from the first free moment of the week on, merged and cut
    // once here.
    int64_t woche = 0;
    const TAbgedeckt* a = Abdeckung(-SimData.StartWochenSekunde, woche);
    frei_ = a == nullptr ? 0 : a->Bis + 1;
    muster_.reserve(ranges.size());
    for (const TWSPeriode& r : ranges)
        if (r.Start >= frei_)
            muster_.push_back({r.Start, r.Ende, ZustandVon(r), p});
    for (const TWSPeriode& r : ranges)
        if (r.Start < frei_)
            muster_.push_back({r.Start + W, r.Ende + W, ZustandVon(r), p});
    ZustaendeVerschmelzen(muster_, arbeit);
    AusSchlaegtEin(muster_, p, arbeit);
    wochen_.reserve(muster_.size());
    for (const TSimZeitraum& z : muster_)
        if (z.Start != z.Ende)
            wochen_.push_back(z);
}

bool TPeriodenFenster::Verschiebung(int64_t von, int64_t bis, const TPhasenTabelle& phasen)
{
    if (wochen_.empty())
        return false;
    if (von <= 0 || bis >= SimData.Dauer)
        return false;
    // The segments come in time order: the stretch of one shift found
    // last mostly holds the next one too.
    if (von < gleichVon_ || bis >= gleichBis_) {
        const int64_t v = GemeinsameVerschiebung(phasen, von, bis);
        if (v < 0)
            return false;
        gleichVon_ = von;
        gleichBis_ = GleicheVerschiebungBis(phasen, von, bis);
        gleich_ = v;
    }
    gleichBisDauer_ = std::min(gleichBis_, SimData.Dauer);
    return true;
}

void TPeriodenFenster::MusterSuchen(int64_t ab)
{
    const int64_t ws = SimData.StartWochenSekunde;
    const TSimZeitraum* const anfang = wochen_.data();
    const TSimZeitraum* const ende = anfang + wochen_.size();
    const int64_t erste = Abrunden(ab + ws - frei_);
    const int64_t inWoche = ab - (erste - ws);
    const TSimZeitraum* z
        = std::lower_bound(anfang, ende, inWoche, [](const TSimZeitraum& x, int64_t t) { return x.Start < t; });
    int64_t woche = erste - ws; // the week's start on the axis
    if (z == ende) {
        z = anfang;
        woche += W;
    }
    if (!musterGesetzt_ || lauf_.offset < woche || (lauf_.offset == woche && lauf_.z < z)) {
        musterGesetzt_ = true;
        lauf_ = {anfang, ende, z, woche};
    }
}

const TPeriodenFenster::TAbgedeckt* TPeriodenFenster::Abdeckung(int64_t t, int64_t& woche) const
{
    const int64_t u = t + SimData.StartWochenSekunde;
    const int64_t w = u >= 0 ? u / W : -((-u + W - 1) / W);
    woche = w * W - SimData.StartWochenSekunde;
    const int64_t u0 = u - w * W;
    // The last stretch beginning before u0; u0 lies in [0, W) and every
    // stretch is shorter than a week, so it is among those listed.
    const auto it = std::upper_bound(abgedeckt_.begin(), abgedeckt_.end(), u0,
        [](int64_t x, const TAbgedeckt& a) { return x <= a.Von; });
    if (it == abgedeckt_.begin())
        return nullptr;
    const TAbgedeckt* a = &*(it - 1);
    return u0 <= a->Bis ? a : nullptr;
}

int64_t TPeriodenFenster::FreiBis(int64_t t) const
{
    int64_t woche = 0;
    const TAbgedeckt* a = Abdeckung(t, woche);
    return a == nullptr ? t : a->Von + woche;
}

int64_t TPeriodenFenster::FreiAb(int64_t t) const
{
    int64_t woche = 0;
    const TAbgedeckt* a = Abdeckung(t, woche);
    return a == nullptr ? t : a->Bis + 1 + woche;
}

bool TPeriodenFenster::Deckt(int64_t a, int64_t b) const
{
    return gebaut_ && a >= von_ && b + Stunde <= bis_;
}

void TPeriodenFenster::Abdecken(
    int64_t a, int64_t b, int64_t weiter, const TPhasenTabelle& phasen, TPeriodenArbeit& arbeit)
{
    const int64_t d = SimData.Dauer;
    int64_t von = a <= 0 ? INT64_MIN : FreiBis(a);
    if (von <= 0)
        von = INT64_MIN;
    weiter = std::max(weiter, b);
    int64_t bis = weiter + Stunde >= d ? INT64_MAX : FreiAb(weiter + Stunde);
    if (bis >= d)
        bis = INT64_MAX;
    Bauen(von, bis, phasen, arbeit);
}

void TPeriodenFenster::Bauen(int64_t von, int64_t bis, const TPhasenTabelle& phasen, TPeriodenArbeit& arbeit)
{
    gebaut_ = true;
    von_ = von;
    bis_ = bis;
    liste_.clear();
    if (!ProgrammImKanal(k_, p_))
        return;
    const std::vector<TWSPeriode>& ranges = WData[k_][p_].Perioden;
    if (ranges.empty())
        return;
    const int64_t ws = SimData.StartWochenSekunde;
    // Wholly inside the period, every period lies in [von, bis) and is one
    // of the week's periods as they repeat: the chains of ranges between
    // two free moments are merged and cut alone.
    const bool innen = von != INT64_MIN && bis != INT64_MAX;
    const int64_t verschiebung = innen ? GemeinsameVerschiebung(phasen, von, bis) : -1;
    if (verschiebung < 0) {
        if (innen)
            AusDerWoche(von, bis, ws, -1);
        else
            RohBauen(von, bis, arbeit);
        Verschieben(phasen);
        return;
    }
    // Moved by summer time at once (a period of no length goes, as it
    // would there).
    AusDerWoche(von, bis, ws, verschiebung);
}

void TPeriodenFenster::AusDerWoche(int64_t von, int64_t bis, int64_t ws, int64_t verschiebung)
{
    const int64_t erste = Abrunden(von + ws - frei_);
    for (int64_t w = erste;; w += W) {
        const int64_t offset = w - ws;
        if (frei_ + offset >= bis)
            break;
        for (const TSimZeitraum& z : muster_) {
            const int64_t s = z.Start + offset;
            if (s < von)
                continue;
            if (s >= bis)
                break;
            if (verschiebung < 0)
                liste_.push_back({s, z.Ende + offset, z.Zustand, z.Prog});
            else if (z.Start != z.Ende)
                liste_.push_back({s - verschiebung, z.Ende + offset - verschiebung, z.Zustand, z.Prog});
        }
    }
}

void TPeriodenFenster::RohBauen(int64_t von, int64_t bis, TPeriodenArbeit& arbeit)
{
    const std::vector<TWSPeriode>& ranges = WData[k_][p_].Perioden;
    const int64_t d = SimData.Dauer;
    const int64_t ws = SimData.StartWochenSekunde;
    const int32_t p = p_;
    const auto hinzu = [&](const TWSPeriode& r, int64_t s, int64_t e) {
        liste_.push_back({std::max<int64_t>(s, 0), std::min(e, d), ZustandVon(r), p});
    };
    // From the start of the period: what runs into it, as over the whole
    // period.
    if (von == INT64_MIN)
        InDenAnfang(ranges, ws, hinzu);
    // Then the ranges starting from `von` on, week after week.
    const int64_t ab = std::max<int64_t>(von, 0);
    const int64_t ende = std::min(bis, d);
    const int64_t u = ab + ws;
    int64_t w = u / W;
    auto it = std::lower_bound(ranges.begin(), ranges.end(), u - w * W,
        [](const TWSPeriode& r, int64_t x) { return r.Start < x; });
    std::size_t i = static_cast<std::size_t>(it - ranges.begin());
    if (i == ranges.size()) {
        i = 0;
        ++w;
    }
    for (;;) {
        const TWSPeriode& r = ranges[i];
        const int64_t offset = w * W - ws;
        const int64_t s = r.Start + offset;
        if (s >= ende)
            break;
        hinzu(r, s, r.Ende + offset);
        if (++i == ranges.size()) {
            i = 0;
            ++w;
        }
    }
    ZustaendeVerschmelzen(liste_, arbeit);
    AusSchlaegtEin(liste_, p, arbeit);
}

void TPeriodenFenster::Verschieben(const TPhasenTabelle& phasen)
{
    if (liste_.empty())
        return;
    int64_t kleinster = liste_.front().Start;
    int64_t groesster = liste_.front().Ende;
    for (const TSimZeitraum& z : liste_) {
        kleinster = std::min(kleinster, z.Start);
        groesster = std::max(groesster, z.Ende);
    }
    const int64_t verschiebung = GemeinsameVerschiebung(phasen, kleinster, groesster);
    if (verschiebung < 0) {
        SommerzeitKorrekturPeriodenListe(liste_, SimData.SommerSek, phasen);
        return;
    }
    std::size_t n = 0;
    for (const TSimZeitraum& z : liste_)
        if (z.Start != z.Ende)
            liste_[n++] = {z.Start - verschiebung, z.Ende - verschiebung, z.Zustand, z.Prog};
    liste_.resize(n);
}
