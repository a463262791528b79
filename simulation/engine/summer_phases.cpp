/*
 * Works out where summer time lies on the run's axis, how a moment relates to it, and shifts
 * program events and periods from wall-clock time onto that axis. SommerzeitIntervalle must run
 * first: it stores the intervals in hours and in seconds in SimData, and the phase, status and
 * correction functions on SimData read them. TPhasenTabelle cuts the second intervals once into
 * sorted phase ranges, so that the correction of many lists can classify each moment with a cursor
 * instead of a scan. The corrections shift by one hour, clamp moments in the skipped hour to the
 * interval's begin, and double pulses or periods in the repeated hour.
 */
#include "engine/summer_phases.h"

#include "time/calendar.h"
#include "time/summer_time.h"

#include <algorithm>

namespace {

constexpr int64_t Stunde = 3600;

// Compares calendar dates only, ignoring the time of day; it tells whether summer time begins
// before it ends within one calendar year.
bool DatumVor(const TDatum& a, const TDatum& b)
{
    return std::tie(a.Jahr, a.Monat, a.Tag) < std::tie(b.Jahr, b.Monat, b.Tag);
}

struct TJahrGrenzen {
    int64_t Beginn = 0;
    int64_t Ende = 0;
};

// Begin and end of summer time of a resolved rule in hours on the axis; the
// end is taken one hour later (the clock hour of the change counts in summer
// time).
TJahrGrenzen GrenzenIn(const TSoWiRegel& r, int64_t startHours)
{
    TZeit endeZeit = r.SSSt;
    endeZeit.Stunde += 1;
    return {StundenSeit2000(TDatumZeit{r.SWS, r.SSt}) - startHours,
        StundenSeit2000(TDatumZeit{r.SSW, endeZeit}) - startHours};
}

uint16_t U16(int v)
{
    return static_cast<uint16_t>(v);
}

// The resolved rule of a year has summer time in it (the same test as the
// summer time of a moment).
bool HatSommerzeit(const TSoWiRegel& r)
{
    // Equal begin and end day and month means the year has no summer time, even when a rule is
    // set.
    return r.SRe != SoWiKeine && !(r.SWS.Monat == r.SSW.Monat && r.SWS.Tag == r.SSW.Tag);
}

// Inserts the copies, in their order, each after every element whose Start
// is not greater than its own.
template <typename T>
void KopienEinfuegen(std::vector<T>& list, const std::vector<T>& copies)
{
    if (copies.empty())
        return;
    const auto byStart = [](const T& a, const T& b) { return a.Start < b.Start; };
    // Fast path in O(n+m) when both lists are sorted by Start; on equal starts std::merge takes
    // the list's element first.
    if (std::is_sorted(list.begin(), list.end(), byStart) && std::is_sorted(copies.begin(), copies.end(), byStart)) {
        // A copy goes after the copies made before it with an equal start:
        // a stable merge with the list first gives exactly that.
        std::vector<T> merged;
        merged.reserve(list.size() + copies.size());
        std::merge(list.begin(), list.end(), copies.begin(), copies.end(), std::back_inserter(merged), byStart);
        list.swap(merged);
        return;
    }
    // Fallback for unsorted input: each copy goes before the first element with a greater Start,
    // in O(n·m).
    for (const T& copy : copies) {
        const auto pos = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.Start > copy.Start; });
        list.insert(pos, copy);
    }
}

} // namespace

std::vector<TSommerIntervall> SommerzeitIntervalleAb(const TDatumZeit& start, int letztesJahr)
{
    std::vector<TSommerIntervall> stunden;
    const int y0 = start.Datum.Jahr;
    const int y1 = letztesJahr;
    const TSoWiRegel first = EvalSoWiYear(y0);
    // Only the start year's rule decides whether any interval exists: if it has no summer time,
    // the list stays empty for the whole period, whatever the later years hold.
    if (!HatSommerzeit(first))
        return stunden;
    // The intervals are hours relative to the run's start, so hour 0 is the first hour of the
    // period.
    const int64_t s = StundenSeit2000(start);
    // A year without summer time (an inactive row of the own table) adds
    // no interval: its rule's dates are only the template's. An interval
    // open across New Year then closes at 1 January 00:00, as the summer
    // time of the astro times does.
    const auto neujahr = [s](int y) { return StundenSeit2000(TDatumZeit{TDatum{U16(y), 1, 1}, TZeit{}}) - s; };
    // Summer time begins and ends within the same year: one interval per year that has summer
    // time.
    if (DatumVor(first.SWS, first.SSW)) {
        for (int y = y0; y <= y1; ++y) {
            const TSoWiRegel r = y == y0 ? first : EvalSoWiYear(y);
            if (!HatSommerzeit(r))
                continue;
            const TJahrGrenzen g = GrenzenIn(r, s);
            stunden.push_back({g.Beginn, g.Ende});
        }
    } else {
        // Summer time spans New Year. The first interval opens a day before the start and closes
        // at the start year's end. Each year then opens one that the next year closes. For years
        // 2024 to 2025 this gives [-24, end 2024), [begin 2024, end 2025) and [begin 2025, end
        // 2026).
        stunden.push_back({-24, 0});
        bool offen = true;
        for (int y = y0; y <= y1; ++y) {
            const TSoWiRegel r = y == y0 ? first : EvalSoWiYear(y);
            if (!HatSommerzeit(r)) {
                if (offen)
                    stunden.back().Ende = neujahr(y);
                offen = false;
                continue;
            }
            const TJahrGrenzen g = GrenzenIn(r, s);
            if (!offen)
                stunden.push_back({neujahr(y), 0});
            stunden.back().Ende = g.Ende;
            stunden.push_back({g.Beginn, 0});
            offen = true;
        }
        if (offen) {
            // The last interval is closed by the following year's end, or at its New Year if that
            // year has no summer time.
            const TSoWiRegel danach = EvalSoWiYear(y1 + 1);
            stunden.back().Ende = HatSommerzeit(danach) ? GrenzenIn(danach, s).Ende : neujahr(y1 + 1);
        }
    }
    return stunden;
}

std::vector<TSommerIntervall> InSekunden(const std::vector<TSommerIntervall>& stunden)
{
    std::vector<TSommerIntervall> sek;
    sek.reserve(stunden.size());
    for (const TSommerIntervall& i : stunden)
        sek.push_back({i.Beginn * Stunde, i.Ende * Stunde});
    return sek;
}

void SommerzeitIntervalle()
{
    // Needs the checked SimData.Start and SimData.Ende; the seconds list is derived from the hours
    // list, so the two always match.
    SimData.SommerStd = SommerzeitIntervalleAb(SimData.Start, SimData.Ende.Datum.Jahr);
    SimData.SommerSek = InSekunden(SimData.SommerStd);
}

bool IstSommerzeitIn(const std::vector<TSommerIntervall>& hours, int64_t hour)
{
    // Both bounds are excluded, so the hour at Beginn and the hour at Ende are not summer time.
    return std::any_of(
        hours.begin(), hours.end(), [hour](const TSommerIntervall& i) { return i.Beginn < hour && hour < i.Ende; });
}

TSommerPhase SommerzeitPhaseIn(const std::vector<TSommerIntervall>& seconds, int64_t t)
{
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const TSommerIntervall& s = seconds[i];
        const int index = static_cast<int>(i);
        // Beginn is the skipped hour and the last hour before Ende is the repeated hour, because
        // GrenzenIn put Ende one hour late. With Beginn 7200, moments 7200 to 10799 are phase 1.
        // The first interval containing t wins.
        if (s.Beginn <= t && t < s.Beginn + Stunde)
            return {1, index};
        if (s.Beginn + Stunde <= t && t < s.Ende - Stunde)
            return {2, index};
        if (s.Ende - Stunde <= t && t < s.Ende)
            return {3, index};
    }
    return {};
}

int64_t AchseAusWandzeit(const std::vector<TSommerIntervall>& seconds, int64_t t)
{
    const TSommerPhase ph = SommerzeitPhaseIn(seconds, t);
    // For example, t = Ende - 1800 maps to Ende - 5400, the first pass of the repeated hour, and t
    // = Beginn + 1800 maps to Beginn.
    if (ph.Phase == 2 || ph.Phase == 3)
        return t - Stunde;
    if (ph.Phase == 1)
        return seconds[static_cast<std::size_t>(ph.Intervall)].Beginn;
    return t;
}

TSommerStatus SommerzeitStatusIn(const std::vector<TSommerIntervall>& seconds, int64_t t)
{
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const TSommerIntervall& s = seconds[i];
        if (!(s.Beginn <= t && t < s.Ende))
            continue;
        const int index = static_cast<int>(i);
        if (t == s.Beginn)
            return {4, index};
        // Unlike the phases, the skipped hour after Beginn counts as status 2; only the exact
        // moment Beginn is status 4.
        if (t < s.Ende - 2 * Stunde)
            return {2, index};
        if (t < s.Ende - Stunde)
            return {5, index};
        return {6, index};
    }
    return {};
}

TPhasenTabelle::TPhasenTabelle(const std::vector<TSommerIntervall>& seconds)
{
    // The phase changes only at the bounds of some phase range; between two
    // neighbouring bounds it is that of the lower one.
    std::vector<int64_t> grenzen;
    // Four bounds per interval; every moment between two neighbouring bounds shares one phase.
    for (const TSommerIntervall& s : seconds)
        for (const int64_t g : {s.Beginn, s.Beginn + Stunde, s.Ende - Stunde, s.Ende})
            grenzen.push_back(g);
    std::sort(grenzen.begin(), grenzen.end());
    // Duplicate bounds go, so ranges of zero length are never stored, for example the phase 2
    // range of a two-hour interval.
    grenzen.erase(std::unique(grenzen.begin(), grenzen.end()), grenzen.end());
    for (std::size_t i = 0; i + 1 < grenzen.size(); ++i) {
        const TSommerPhase ph = SommerzeitPhaseIn(seconds, grenzen[i]);
        if (ph.Phase == 0)
            continue;
        // Neighbouring ranges merge only when phase and interval index are both equal, because
        // operator== compares both.
        if (!bereiche_.empty() && bereiche_.back().Bis == grenzen[i] && bereiche_.back().Phase == ph)
            bereiche_.back().Bis = grenzen[i + 1];
        else
            bereiche_.push_back({grenzen[i], grenzen[i + 1], ph});
    }
}

TSommerPhase TPhasenTabelle::Suchen(int64_t t, std::size_t& i) const
{
    const auto it = std::upper_bound(
        bereiche_.begin(), bereiche_.end(), t, [](int64_t x, const TBereich& r) { return x < r.Von; });
    if (it == bereiche_.begin())
        return {};
    // The cursor moves to the last range starting at or before t, even when t falls in the gap
    // after it; a t before every range leaves the cursor as it was.
    i = static_cast<std::size_t>(it - bereiche_.begin()) - 1;
    return t < bereiche_[i].Bis ? bereiche_[i].Phase : TSommerPhase{};
}

bool TPhasenTabelle::Einheitlich(int64_t lo, int64_t hi, TSommerPhase& phase) const
{
    // The first range that ends after lo: lo lies in it or in the gap
    // before it, and so must hi.
    const auto it = std::upper_bound(
        bereiche_.begin(), bereiche_.end(), lo, [](int64_t x, const TBereich& r) { return x < r.Bis; });
    // lo lies after every range, so phase 0 is reported for any hi; callers pass hi >= lo.
    if (it == bereiche_.end()) {
        phase = {};
        return true;
    }
    if (lo >= it->Von) {
        phase = it->Phase;
        return hi < it->Bis;
    }
    phase = {};
    return hi < it->Von;
}

bool IstSommerzeit(int64_t hour)
{
    return IstSommerzeitIn(SimData.SommerStd, hour);
}

TSommerPhase SommerzeitPhase(int64_t t)
{
    return SommerzeitPhaseIn(SimData.SommerSek, t);
}

TSommerStatus SommerzeitStatus(int64_t t)
{
    return SommerzeitStatusIn(SimData.SommerSek, t);
}

void SommerzeitKorrekturListe(std::vector<TSimEreignis>& events, const std::vector<TSommerIntervall>& seconds)
{
    // No intervals: nothing moves, and no table is built.
    if (seconds.empty())
        return;
    SommerzeitKorrekturListe(events, seconds, TPhasenTabelle(seconds));
}

void SommerzeitKorrekturListe(
    std::vector<TSimEreignis>& events, const std::vector<TSommerIntervall>& seconds, const TPhasenTabelle& phasen)
{
    if (seconds.empty())
        return;
    const auto beginn = [&](int i) { return seconds[static_cast<std::size_t>(i)].Beginn; };
    const auto ende = [&](int i) { return seconds[static_cast<std::size_t>(i)].Ende; };
    // The ends of state events are all 0: their phase is looked up once,
    // and the other ends keep a cursor of their own.
    std::size_t cs = 0;
    std::size_t ce = 0;
    std::size_t cu = 0;
    std::size_t c0 = 0;
    // Events with Ende 0 take the phase of moment 0 as their end phase, whatever their start.
    const TSommerPhase null = phasen.Phase(0, c0);
    // The fast path ignores Ende 0. That matches the per-event path only when moment 0 is itself
    // in phase 0.
    if (null.Phase == 0 && !events.empty()) {
        // A short list mostly lies wholly in standard or wholly in summer
        // time: then every moment of it moves alike, nothing is doubled
        // and nothing goes.
        int64_t lo = INT64_MAX;
        int64_t hi = INT64_MIN;
        for (const TSimEreignis& e : events) {
            lo = std::min(lo, e.Start);
            hi = std::max(hi, e.Start);
            if (e.Ende != 0) {
                lo = std::min(lo, e.Ende);
                hi = std::max(hi, e.Ende);
            }
            // Events with bit 16 set carry an Ursprung moment that moves too, so it widens the
            // range.
            if ((e.Zustand & 16u) != 0) {
                lo = std::min(lo, e.Ursprung);
                hi = std::max(hi, e.Ursprung);
            }
        }
        TSommerPhase ph;
        // Only a uniform phase 0 (nothing moves) or phase 2 (everything moves one hour) is handled
        // here; a list wholly in the skipped or repeated hour takes the per-event path.
        if (phasen.Einheitlich(lo, hi, ph) && (ph.Phase == 0 || ph.Phase == 2)) {
            if (ph.Phase == 2) {
                for (TSimEreignis& e : events) {
                    e.Start -= Stunde;
                    if (e.Ende != 0)
                        e.Ende -= Stunde;
                    if ((e.Zustand & 16u) != 0)
                        e.Ursprung -= Stunde;
                }
            }
            return;
        }
    }
    std::vector<TSimEreignis> copies;
    bool removals = false;
    std::vector<char> remove;
    for (std::size_t n = 0; n < events.size(); ++n) {
        TSimEreignis& e = events[n];
        const auto [ps, is] = phasen.Phase(e.Start, cs);
        const auto [pe, ie] = e.Ende == 0 ? null : phasen.Phase(e.Ende, ce);
        if (ps == 0 && pe == 0) {
        } else if (ps == 2 && pe == 2) {
            e.Start -= Stunde;
            e.Ende -= Stunde;
        } else if (ps == 2 && pe == 0) {
            e.Start -= Stunde;
        } else if (pe == 2 && ps == 0) {
            e.Ende -= Stunde;
        } else if (ps == 1) {
            // A start in the skipped hour snaps to the interval's begin, where the clock jumps.
            e.Start = beginn(is);
            if (pe == 2) {
                e.Ende -= Stunde;
            } else if (pe == 1) {
                e.Ende = e.Start;
                // Start and end both in the skipped hour leave a zero-length event; one with bit
                // 16 or 32 set is marked for removal.
                if ((e.Zustand & 48u) != 0) {
                    // The mask is only allocated at the first removal; the list does not grow in
                    // the loop, so the size fits all later indices.
                    remove.resize(events.size(), 0);
                    remove[n] = 1;
                    removals = true;
                }
            }
        } else if (pe == 1) {
            e.Ende = beginn(ie);
            if (ps == 2)
                e.Start -= Stunde;
        } else if (ps == 3 && pe == 3) {
            e.Start -= Stunde;
            e.Ende -= Stunde;
        } else if (ps == 3) {
            // Without bit 32 an event starting in the repeated hour goes to its first pass. With
            // bit 32 the event stays at the second pass, and a copy runs in the first pass until
            // the first pass ends at Ende - Stunde.
            if ((e.Zustand & 32u) == 0) {
                e.Start -= Stunde;
            } else {
                // A pulse starting in the repeated hour runs in both passes.
                TSimEreignis copy = e;
                copy.Start -= Stunde;
                copy.Ende = ende(is) - Stunde;
                copies.push_back(copy);
            }
            if (pe == 2)
                e.Ende -= Stunde;
        } else if (pe == 3) {
            e.Ende -= Stunde;
            if (ps == 2)
                e.Start -= Stunde;
        }
        // Ursprung moves one hour in any non-zero phase, the skipped hour included, where starts
        // snap instead.
        if ((e.Zustand & 16u) != 0 && phasen.Phase(e.Ursprung, cu).Phase != 0)
            e.Ursprung -= Stunde;
    }
    if (removals) {
        // Compaction in place keeps the order of the remaining events.
        std::size_t out = 0;
        for (std::size_t n = 0; n < events.size(); ++n)
            if (!remove[n])
                events[out++] = events[n];
        events.resize(out);
    }
    // Copies are only inserted after the removals, so the mask's indices still refer to the
    // original list.
    KopienEinfuegen(events, copies);
}

void SommerzeitKorrekturPeriodenListe(
    std::vector<TSimZeitraum>& periods, const std::vector<TSommerIntervall>& seconds)
{
    // An empty interval list gives a table without ranges, so every period stays as it is.
    SommerzeitKorrekturPeriodenListe(periods, seconds, TPhasenTabelle(seconds));
}

void SommerzeitKorrekturPeriodenListe(
    std::vector<TSimZeitraum>& periods, const std::vector<TSommerIntervall>& seconds, const TPhasenTabelle& phasen)
{
    const auto beginn = [&](int i) { return seconds[static_cast<std::size_t>(i)].Beginn; };
    const auto ende = [&](int i) { return seconds[static_cast<std::size_t>(i)].Ende; };
    std::size_t cs = 0;
    std::size_t ce = 0;
    std::vector<TSimZeitraum> copies;
    for (TSimZeitraum& z : periods) {
        const auto [ps, is] = phasen.Phase(z.Start, cs);
        const auto [pe, ie] = phasen.Phase(z.Ende, ce);
        if (ps == 0 && pe == 0) {
        } else if (ps == 2 && pe == 2) {
            z.Start -= Stunde;
            z.Ende -= Stunde;
        } else if (ps == 2 && pe == 0) {
            z.Start -= Stunde;
        } else if (pe == 2 && ps == 0) {
            z.Ende -= Stunde;
        } else if (ps == 1) {
            z.Start = beginn(is);
            if (pe == 2)
                z.Ende -= Stunde;
            else if (pe == 1)
                z.Ende = z.Start;
        } else if (pe == 1) {
            z.Ende = beginn(ie);
            if (ps == 2)
                z.Start -= Stunde;
        } else if (ps == 3 && pe == 3) {
            // A period inside the repeated hour runs in both passes.
            copies.push_back({z.Start - Stunde, z.Ende - Stunde, z.Zustand, z.Prog});
        } else if (ps == 3) {
            copies.push_back({z.Start - Stunde, ende(is) - Stunde, z.Zustand, z.Prog});
            if (pe == 2)
                z.Ende -= Stunde;
        } else if (pe == 3) {
            TSimZeitraum copy = z;
            // The copy covers the repeated hour's second pass up to the unshifted end; the
            // original now ends in the first pass.
            copy.Start = ende(ie) - Stunde;
            copies.push_back(copy);
            z.Ende -= Stunde;
            if (ps == 2)
                z.Start -= Stunde;
        }
    }
    // Drops every zero-length period, both those emptied by the skipped hour and any that were
    // already empty.
    std::erase_if(periods, [](const TSimZeitraum& z) { return z.Start == z.Ende; });
    KopienEinfuegen(periods, copies);
}

void SommerzeitKorrektur(int k, int p)
{
    // An out-of-range channel or program changes nothing; each call builds a fresh phase table
    // from SimData.SommerSek.
    if (!decltype(SimData.K)::Contains(k) || !decltype(SimData.K[k].P)::Contains(p))
        return;
    SommerzeitKorrekturListe(SimData.K[k].P[p].Ereignisse, SimData.SommerSek);
}

void SommerzeitKorrekturPerioden(int k, int p)
{
    if (!decltype(SimData.K)::Contains(k) || !decltype(SimData.K[k].P)::Contains(p))
        return;
    SommerzeitKorrekturPeriodenListe(SimData.K[k].P[p].Zeitraeume, SimData.SommerSek);
}
