#include "rules/week_timeline.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "rules/entry_spans.h"
#include "project/project_globals.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

#include <algorithm>
#include <utility>

TWData WData;

void ClearWeekData()
{
    for (auto& kanal : WData)
        for (auto& ws : kanal) {
            ws.Punkte.clear();
            ws.Impulse.clear();
            ws.Zyklen.clear();
            ws.Perioden.clear();
        }
}

namespace {

// Entries are collected in the order they come and ordered once at the end,
// which a damaged or oversized file must not make quadratic. The order is the
// one of inserting each new element into an ordered list: by time; at equal
// times a larger state first; at equal time and state the later element in
// front. Reversing first and then sorting stably gives exactly that.
template <typename T, typename TimeOf, typename StateOf>
void OrderByTimeAndState(std::vector<T>& list, TimeOf timeOf, StateOf stateOf)
{
    std::reverse(list.begin(), list.end());
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
        return timeOf(a) < timeOf(b) || (timeOf(a) == timeOf(b) && stateOf(a) > stateOf(b));
    });
}

void InsertPunkt(TWS& ws, const TWSPunkt& p)
{
    ws.Punkte.push_back(p);
}

void InsertImpuls(TWS& ws, const TWSImpuls& i)
{
    ws.Impulse.push_back(i);
}

void InsertPeriode(TWS& ws, const TWSPeriode& p)
{
    ws.Perioden.push_back(p);
}

void InsertZyklus(TWS& ws, const TWSZyklus& z)
{
    ws.Zyklen.push_back(z);
}

// Cycles go by start alone, a later one before earlier ones of equal start.
void OrderLists(TWS& ws)
{
    OrderByTimeAndState(ws.Punkte, [](const TWSPunkt& e) { return e.t; }, [](const TWSPunkt& e) { return e.Zu; });
    OrderByTimeAndState(
        ws.Impulse, [](const TWSImpuls& e) { return e.Start; }, [](const TWSImpuls& e) { return e.Zu; });
    OrderByTimeAndState(
        ws.Perioden, [](const TWSPeriode& e) { return e.Start; }, [](const TWSPeriode& e) { return e.Art; });
    OrderByTimeAndState(ws.Zyklen, [](const TWSZyklus& e) { return e.Start; }, [](const TWSZyklus&) { return 0; });
}

int32_t ZyklusEnde(const TSchaltzeit& e, int32_t start)
{
    if (e.Ed == 1)
        return ZyklusEndlos;
    if (e.Ed == 0)
        return start;
    // Wide: a damaged file may put the end anywhere.
    int64_t ende = WochenSekunde(e.En, ErsterWochentag(e.Ed));
    if (ende < start)
        ende += WochenSekunden;
    else if (ende == start)
        ende = ZyklusEndlos;
    return static_cast<int32_t>(std::min<int64_t>(ende, ZyklusEndlos));
}

void AddEntry(TWS& ws, const TSchaltzeit& e, int day)
{
    const int32_t t = WochenSekunde(e.Ze, day);
    switch (e.Ty) {
    case 0:
        InsertPunkt(ws, {t, e.Zu});
        break;
    case 1: {
        // Wide: a damaged file may hold any pulse length.
        int64_t ende = int64_t{t} + ZeitZuSekunden(e.Im);
        if (ende > WochenSekunden)
            ende -= WochenSekunden;
        InsertImpuls(ws, {t, static_cast<int32_t>(ende), e.Zu});
        break;
    }
    case 2:
        InsertZyklus(ws, {t, ZyklusEnde(e, t), ZeitZuSekunden(e.Pu), ZeitZuSekunden(e.Pa)});
        break;
    case 3: {
        int32_t start = 0;
        int32_t ende = 0;
        int state = 0;
        SZEntrySpan(e, day, start, ende, state);
        InsertPeriode(ws, {start, ende, static_cast<uint8_t>(state)});
        break;
    }
    default:
        break;
    }
}

void AddTimeRange(TWS& ws, const TZeit& start, const TZeit& ende, uint8_t art)
{
    if (start.Stunde == 24)
        return;
    for (int d = 1; d <= 7; ++d) {
        const int32_t s = WochenSekunde(start, d);
        int64_t e = WochenSekunde(ende, d);
        if (e <= s)
            e += TagesSekunden;
        ws.Perioden.push_back({s, static_cast<int32_t>(e), art});
    }
}

} // namespace

void BuildWeekTimeline(int k, int p)
{
    if (!TWData::Contains(k) || !TWK::Contains(p))
        return;
    TWS& ws = WData[k][p];
    ws = TWS{};
    const TP& prog = Data.K[k].P[p];
    for (const TSchaltzeit& e : prog.SZ) {
        if (e.Ze.Stunde >= 24)
            continue;
        for (int d = 1; d <= 7; ++d)
            if (e.We & WochentagBit(d))
                AddEntry(ws, e, d);
    }
    OrderLists(ws);

    const uint32_t b = DeviceInfo.FlagsB;
    if ((b & FlagB::TwoRangesP1P2) || ((b & FlagB::TwoRangesP1) && p == 1)) {
        AddTimeRange(ws, prog.SE, prog.DE, 3);
        AddTimeRange(ws, prog.SA, prog.DA, 2);
        // Stable: equal starts and equal kinds keep their order.
        std::stable_sort(ws.Perioden.begin(), ws.Perioden.end(), [](const TWSPeriode& a, const TWSPeriode& c) {
            return a.Start < c.Start || (a.Start == c.Start && a.Art > c.Art);
        });
    }
}

void BuildAllWeekTimelines()
{
    for (int k = 1; k <= LetzterKanal(); ++k)
        for (int p = 0; p <= MaxProgramm; ++p)
            BuildWeekTimeline(k, p);
}

namespace {

constexpr int64_t W = WochenSekunden;

int64_t InWoche(int64_t t)
{
    return std::clamp<int64_t>(t, 0, W);
}

// Pulse seconds in the first y seconds of a cycle that begins with a pulse.
int64_t PulsSekundenBis(int64_t y, int64_t puls, int64_t periode)
{
    return (y / periode) * puls + std::min(y % periode, puls);
}

// On-seconds of a cycle over `length` seconds that begin `phase` seconds
// after one of its pulses started. A cycle with no pulse time, and so one
// whose pulse and pause are both 0, is off for its whole span.
int64_t ZyklusEin(int64_t phase, int64_t length, int64_t puls, int64_t pause)
{
    puls = std::max<int64_t>(puls, 0);
    pause = std::max<int64_t>(pause, 0);
    if (length <= 0 || puls == 0)
        return 0;
    const int64_t periode = puls + pause;
    return PulsSekundenBis(phase + length, puls, periode) - PulsSekundenBis(phase, puls, periode);
}

// The switching points and pulses of one timeline, ordered for look-ups by
// time; equal times keep the list order, so the later element wins.
struct Schaltplan {
    std::vector<TWSPunkt> punkte;
    std::vector<TWSImpuls> impulse;
    std::vector<int32_t> grenzen; // every time at which the state may change
};

Schaltplan SchaltplanAus(const TWS& ws)
{
    Schaltplan plan;
    for (const TWSPunkt& p : ws.Punkte)
        plan.punkte.push_back({static_cast<int32_t>(InWoche(p.t)), p.Zu});
    std::stable_sort(
        plan.punkte.begin(), plan.punkte.end(), [](const TWSPunkt& a, const TWSPunkt& b) { return a.t < b.t; });
    for (const TWSImpuls& i : ws.Impulse) {
        // A pulse past the week's end was wrapped to its start; here it
        // counts up to the end of the week.
        const int64_t ende = i.Ende < i.Start ? W : InWoche(i.Ende);
        plan.impulse.push_back({static_cast<int32_t>(InWoche(i.Start)), static_cast<int32_t>(ende), i.Zu});
    }
    std::stable_sort(plan.impulse.begin(), plan.impulse.end(),
        [](const TWSImpuls& a, const TWSImpuls& b) { return a.Start < b.Start; });
    for (const TWSPunkt& p : plan.punkte)
        plan.grenzen.push_back(p.t);
    for (const TWSImpuls& i : plan.impulse) {
        plan.grenzen.push_back(i.Start);
        plan.grenzen.push_back(i.Ende);
    }
    std::sort(plan.grenzen.begin(), plan.grenzen.end());
    plan.grenzen.erase(std::unique(plan.grenzen.begin(), plan.grenzen.end()), plan.grenzen.end());
    return plan;
}

// The pulse that started last counts until its own end; otherwise the last
// switching point at or before t, and before the first one the last of the
// week.
bool IstEin(const Schaltplan& plan, int64_t t)
{
    const auto i = std::upper_bound(
        plan.impulse.begin(), plan.impulse.end(), t, [](int64_t x, const TWSImpuls& e) { return x < e.Start; });
    if (i != plan.impulse.begin() && t < std::prev(i)->Ende)
        return std::prev(i)->Zu == 1;
    if (plan.punkte.empty())
        return false;
    const auto p = std::upper_bound(
        plan.punkte.begin(), plan.punkte.end(), t, [](int64_t x, const TWSPunkt& e) { return x < e.t; });
    const TWSPunkt& gilt = p == plan.punkte.begin() ? plan.punkte.back() : *std::prev(p);
    return gilt.Zu == 1;
}

// On-seconds in [a, b), a stretch that no cycle covers.
int64_t EinOhneZyklus(const Schaltplan& plan, int64_t a, int64_t b)
{
    int64_t summe = 0;
    auto g = std::upper_bound(plan.grenzen.begin(), plan.grenzen.end(), a);
    for (int64_t u = a; u < b;) {
        const int64_t v = (g != plan.grenzen.end() && *g < b) ? *g : b;
        if (IstEin(plan, u))
            summe += v - u;
        u = v;
        if (g != plan.grenzen.end())
            ++g;
    }
    return summe;
}

} // namespace

int32_t WeeklyOnTimeOf(const TWS& ws)
{
    int64_t ein = 0;

    // The last cycle may still run when the week begins again: from second 0
    // to its tail end it goes on in the phase it had reached at the week's end.
    int64_t belegtBis = 0;
    if (!ws.Zyklen.empty() && ws.Zyklen.back().Ende >= W) {
        const TWSZyklus& z = ws.Zyklen.back();
        belegtBis = std::min<int64_t>(int64_t{z.Ende} - W, W);
        const int64_t periode = std::max(z.Puls, 0) + int64_t{std::max(z.Pause, 0)};
        const int64_t phase = periode > 0 ? ((W - z.Start) % periode + periode) % periode : 0;
        ein += ZyklusEin(phase, belegtBis, z.Puls, z.Pause);
    }

    const Schaltplan plan = SchaltplanAus(ws);
    for (const TWSZyklus& z : ws.Zyklen) {
        const int64_t start = InWoche(z.Start);
        if (start < belegtBis)
            continue; // starts while another cycle runs
        const int64_t ende = std::max(start, InWoche(z.Ende));
        ein += EinOhneZyklus(plan, belegtBis, start);
        ein += ZyklusEin(0, ende - start, z.Puls, z.Pause);
        belegtBis = ende;
    }
    ein += EinOhneZyklus(plan, belegtBis, W);
    return static_cast<int32_t>(std::min(ein, W));
}

void WeeklyOnTime(int k)
{
    if (!TWData::Contains(k))
        return;
    Data2.K[k].Einschaltzeit = Data.K[k].Fehler != 0 ? 0 : WeeklyOnTimeOf(WData[k][0]);
}

void AllWeeklyOnTimes()
{
    for (int k = 1; k <= LetzterKanal(); ++k)
        WeeklyOnTime(k);
}

void SwapZeit(TZeit& a, TZeit& b)
{
    std::swap(a, b);
}
