#include "engine/program_timelines.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "engine/summer_phases.h"
#include "engine/week_walk.h"
#include "rules/week_timeline.h"

#include <algorithm>

bool ProgrammImKanal(int k, int p)
{
    return decltype(SimData.K)::Contains(k) && p >= 0 && p <= std::min<int>(DeviceInfo.Programme, MaxProgramm) + 1;
}

namespace {

constexpr int64_t W = WochenSekunden;
constexpr int64_t Stunde = 3600;

bool NachStart(const TSimEreignis& a, const TSimEreignis& b)
{
    return a.Start < b.Start;
}

// Overlaps are settled as the weekly on-time settles them: a cycle that
// starts while another runs is left out; of overlapping pulses the one that
// started last counts until its own end; a cycle hides the pulses under it,
// and what is left of a pulse runs on around it. Appended to list by start,
// except what ends at or before `unten`: walked only for its overlaps, it
// would be passed over by every cut after `unten`.
void ZyklenUndImpulse(std::vector<TSimEreignis>& zyklen, std::vector<TSimEreignis>& impulse,
    std::vector<TSimEreignis>& list, int64_t unten, bool zyklenGeordnet = false, bool impulseGeordnet = false)
{
    if (!zyklenGeordnet && !std::is_sorted(zyklen.begin(), zyklen.end(), NachStart))
        std::stable_sort(zyklen.begin(), zyklen.end(), NachStart);
    if (!impulseGeordnet && !std::is_sorted(impulse.begin(), impulse.end(), NachStart))
        std::stable_sort(impulse.begin(), impulse.end(), NachStart);

    // Walked by pointer: a push_back onto `list` would make the compiler
    // read the ends of the other two again.
    TSimEreignis* const zAnfang = zyklen.data();
    TSimEreignis* zEnde = zAnfang;
    for (const TSimEreignis& z : zyklen)
        if (zEnde == zAnfang || z.Start >= zEnde[-1].Ende)
            *zEnde++ = z;
    zyklen.resize(static_cast<std::size_t>(zEnde - zAnfang));

    // By index: an empty list's data() may be null, and null + 1 is undefined.
    for (std::size_t n = 1; n < impulse.size(); ++n)
        impulse[n - 1].Ende = std::min(impulse[n - 1].Ende, impulse[n].Start);
    TSimEreignis* const iAnfang = impulse.data();
    const TSimEreignis* const iEnde = iAnfang + impulse.size();

    list.reserve(list.size() + zyklen.size() + impulse.size());
    const TSimEreignis* z = zAnfang;
    const auto anhaengen = [&](const TSimEreignis& e) {
        if (e.Ende > unten)
            list.push_back(e);
    };
    const auto zyklenBis = [&](int64_t t) {
        for (; z != zEnde && z->Start <= t; ++z)
            anhaengen(*z);
    };
    const TSimEreignis* erster = zAnfang; // first cycle that may still cover a pulse
    for (const TSimEreignis* puls = iAnfang; puls != iEnde; ++puls) {
        if (puls->Start >= puls->Ende)
            continue;
        while (erster != zEnde && erster->Ende <= puls->Start)
            ++erster;
        int64_t x = puls->Start;
        for (const TSimEreignis* j = erster; j != zEnde && j->Start < puls->Ende; ++j) {
            if (j->Start > x) {
                zyklenBis(x);
                TSimEreignis teil = *puls;
                teil.Start = x;
                teil.Ende = j->Start;
                anhaengen(teil);
            }
            x = std::max(x, j->Ende);
        }
        if (x < puls->Ende) {
            zyklenBis(x);
            TSimEreignis teil = *puls;
            teil.Start = x;
            anhaengen(teil);
        }
    }
    zyklenBis(INT64_MAX);
}

// Hands the switching points of ws inside the window to ziel (Neu(t, c)
// appends one, Letzter() is the one appended last or null) and returns the
// state in force at `unten`. Of two points in the same second the smaller
// code stays. Inside the period the walk starts at the first point not
// before `unten`; the point before it in list order is the state in force.
template <typename Ziel>
TSimZustand PunkteLaufen(const TWS& ws, const TFenster& f, Ziel& ziel)
{
    const int64_t d = SimData.Dauer;
    TSimZustand r = SimZustand::SchaltAus;
    std::size_t erster = 0;
    int64_t wp = f.w1;
    if (f.unten > 0 && !ws.Punkte.empty()) {
        wp = f.woche;
        const int64_t ab = f.unten - (f.woche * W - SimData.StartWochenSekunde);
        erster = static_cast<std::size_t>(
            std::partition_point(ws.Punkte.begin(), ws.Punkte.end(), [ab](const TWSPunkt& pt) { return pt.t < ab; })
            - ws.Punkte.begin());
        r = SchaltZustand((erster > 0 ? ws.Punkte[erster - 1] : ws.Punkte.back()).Zu);
        if (erster == ws.Punkte.size()) {
            erster = 0;
            ++wp;
        }
    }
    WochenLauf(
        ws.Punkte, erster, wp, f.oben, [](const TWSPunkt& pt) { return pt.t; },
        [&](const TWSPunkt& pt, int64_t offset) {
            const int64_t t = pt.t + offset;
            const TSimZustand c = SchaltZustand(pt.Zu);
            if (t >= d)
                return true;
            if (t < f.unten) {
                r = c;
                return true;
            }
            if (auto* letzter = ziel.Letzter(); letzter != nullptr && letzter->Start == t) {
                letzter->Zustand = std::min(letzter->Zustand, c);
                return true;
            }
            ziel.Neu(t, c);
            return true;
        });
    return r;
}

// What is kept per program of a channel is made anew for another channel.
void KanalWechsel(TEreignisPuffer& puffer, int k)
{
    if (puffer.WochenKanal != k) {
        puffer.WochenKanal = k;
        puffer.WocheBereit.fill(-1);
        puffer.TaktWoche.fill({});
    }
}

template <typename It>
void NachStartOrdnen(It von, It bis)
{
    const auto nachStart = [](const auto& a, const auto& b) { return a.Start < b.Start; };
    if (!std::is_sorted(von, bis, nachStart))
        std::stable_sort(von, bis, nachStart);
}

// The number of week points before week second x. Searched without
// branches: the window's start falls anywhere in the week, and a search
// that guesses at each step mostly guesses wrong.
std::size_t PunkteVor(const std::vector<TWochenpunkt>& woche, int64_t x)
{
    if (woche.empty())
        return 0;
    const TWochenpunkt* basis = woche.data();
    for (std::size_t n = woche.size(); n > 1;) {
        const std::size_t haelfte = n / 2;
        basis = basis[haelfte].t < x ? basis + haelfte : basis;
        n -= haelfte;
    }
    return static_cast<std::size_t>(basis - woche.data()) + (basis->t < x ? 1 : 0);
}

// Points after this moment of the window f are not listed, nor at or after
// the period's end.
int64_t PunkteBis(const TFenster& f)
{
    return std::min(f.oben, SimData.Dauer - 1);
}

// The number of week points SchaltpunkteLaufen hands on after the state in
// force at `unten`: from point i (with `offset`, see PunktAnfang) up to `letzte`.
std::size_t PunkteImFenster(const std::vector<TWochenpunkt>& woche, std::size_t i, int64_t offset, int64_t letzte)
{
    const std::size_t n = woche.size();
    if (n == 0)
        return 0;
    if (woche.front().t >= 0 && woche.back().t < W) {
        // In time order inside one week: whole weeks, then the points of
        // the last one up to x, less those before the first.
        const int64_t x = letzte - offset; // in week seconds of the first week
        if (x < woche[i].t)
            return 0;
        const int64_t q = x / W;
        const int64_t r = x - q * W;
        return static_cast<std::size_t>(q) * n + PunkteVor(woche, r + 1) - i;
    }
    std::size_t m = 0;
    const TWochenpunkt* const anfang = woche.data();
    const TWochenpunkt* const ende = anfang + n;
    for (const TWochenpunkt* pt = anfang + i; pt->t + offset <= letzte; ++m) {
        if (++pt == ende) {
            pt = anfang;
            offset += W;
        }
    }
    return m;
}

// The events WochenprogrammEreignisseIn lists for program p and the window
// f, into `list`: the state in force at `unten` (as SchaltpunkteLaufen
// hands it on first), then the week points with puffer.Takte (from
// TakteBauen) merged in. At equal starts a switching point follows the
// pulse or cycle: it takes effect when that ends. The order is that of the
// times before the summer move, which is made on the way where Bewegen
// (see TakteUnterwegs), else left out: the pulses and cycles are moved by
// `um` seconds (see TakteEinheitlich), or where `um` < 0 taken from
// puffer.TakteBewegt. Their number is known beforehand, so the list is
// written in place: a push_back per event would keep the end of the list
// in memory and cost as much as the event.
template <bool Bewegen>
void TakteUndPunkteSchreiben(const std::vector<TWochenpunkt>& woche, const TFenster& f, int32_t p,
    const TEreignisPuffer& puffer, int64_t um, std::vector<TSimEreignis>& list)
{
    TSimZustand r;
    std::size_t i;
    int64_t offset;
    const bool ersterBeiNull = PunktAnfang(woche, f, i, offset, r);
    const std::size_t punkte = PunkteImFenster(woche, i, offset, PunkteBis(f));
    const std::vector<TSimEreignis>& takte = puffer.Takte;
    list.resize((ersterBeiNull ? 0 : 1) + punkte + takte.size());
    TSimEreignis* out = list.data();
    TSommerLauf sommer(puffer.Phasen, SimData.SommerSek);
    const auto zeit = [&sommer](int64_t t) { return Bewegen ? sommer(t) : t; };
    if (!ersterBeiNull)
        *out++ = {zeit(f.unten), 0, r, p, 0, 0, 0};
    // Ordered by the starts before the move, handed on moved.
    const TSimEreignis* e = takte.data();
    const TSimEreignis* const eEnde = e + takte.size();
    const TSimEreignis* bewegt = Bewegen && um < 0 ? puffer.TakteBewegt.data() : e;
    const auto takt = [&] {
        TSimEreignis x = *bewegt++;
        if (Bewegen && um > 0) {
            x.Start -= um;
            if (x.Ende != 0)
                x.Ende -= um;
            if ((x.Zustand & SimZustand::MaskeTakt) != 0)
                x.Ursprung -= um;
        }
        return x;
    };
    int64_t naechster = e != eEnde ? e->Start : INT64_MAX;
    const TWochenpunkt* const anfang = woche.data();
    const TWochenpunkt* const ende = anfang + woche.size();
    const TWochenpunkt* pt = anfang + i;
    // Week by week: inside one the points need no check for its end.
    for (std::size_t m = punkte; m > 0;) {
        const std::size_t stueck = std::min(m, static_cast<std::size_t>(ende - pt));
        for (const TWochenpunkt* const stop = pt + stueck; pt != stop; ++pt) {
            const int64_t t = pt->t + offset;
            while (naechster <= t) [[unlikely]] {
                *out++ = takt();
                naechster = ++e != eEnde ? e->Start : INT64_MAX;
            }
            *out++ = {zeit(t), 0, pt->Zustand, p, 0, 0, 0};
        }
        m -= stueck;
        if (pt == ende) {
            pt = anfang;
            offset += W;
        }
    }
    for (; e != eEnde; ++e)
        *out++ = takt();
}

// Mostly no summer change lies near a window: then one phase holds at every
// moment of puffer.Takte, found at once, and all move alike. That move (0
// or an hour) where TakteUnterwegs would make it, else -1 (look there).
int64_t TakteEinheitlich(const TEreignisPuffer& puffer)
{
    const std::vector<TSimEreignis>& takte = puffer.Takte;
    if (!puffer.NullOhneSommer)
        return -1;
    if (takte.empty())
        return 0;
    int64_t lo = takte.front().Start;
    int64_t hi = lo;
    for (const TSimEreignis& e : takte) {
        lo = std::min(lo, e.Start);
        hi = std::max({hi, e.Start, e.Ende});
        if ((e.Zustand & SimZustand::MaskeTakt) != 0)
            lo = std::min(lo, e.Ursprung);
    }
    TSommerPhase ph;
    if (!puffer.Phasen.Einheitlich(lo, hi, ph) || (ph.Phase != 0 && ph.Phase != 2))
        return -1;
    return ph.Phase == 2 ? Stunde : 0;
}

} // namespace

void EreignisseSortieren(int k, int p)
{
    if (!ProgrammImKanal(k, p))
        return;
    std::vector<TSimEreignis>& list = SimData.K[k].P[p].Ereignisse;
    std::stable_sort(list.begin(), list.end(), NachStart);
}

bool TakteUnterwegs(TEreignisPuffer& puffer)
{
    puffer.TakteBewegt.clear();
    if (!puffer.NullOhneSommer)
        return false;
    const TPhasenTabelle& phasen = puffer.Phasen;
    std::size_t cursor = 0;
    for (const TSimEreignis& e : puffer.Takte) {
        const int ps = phasen.Phase(e.Start, cursor).Phase;
        const int pe = e.Ende == 0 ? 0 : phasen.Phase(e.Ende, cursor).Phase;
        if ((ps != 0 && ps != 2) || (pe != 0 && pe != 2))
            return false;
        TSimEreignis& neu = puffer.TakteBewegt.emplace_back(e);
        if (ps == 2)
            neu.Start -= Stunde;
        if (pe == 2)
            neu.Ende -= Stunde;
        if ((e.Zustand & SimZustand::MaskeTakt) != 0 && phasen.Phase(e.Ursprung, cursor).Phase != 0)
            neu.Ursprung -= Stunde;
    }
    return true;
}

bool EndloserZyklus(const TWS& ws)
{
    return ws.Zyklen.size() == 1 && ws.Zyklen.front().Ende == ZyklusEndlos;
}

bool OhneTakte(const TWS& ws, int64_t von, int64_t bis)
{
    // What the event list of the window holds of pulses and cycles lies
    // inside one of their occurrences; one that starts after `oben` moves
    // to at most an hour earlier and stays behind `bis`. The window is
    // taken in week seconds from the week that holds `unten`, so that an
    // item [s, e) with e - s <= W meets it in that week, or in the one
    // before or after.
    const TFenster f(von, bis);
    const int64_t u = (f.unten + SimData.StartWochenSekunde) % W;
    const int64_t o = u + (f.oben - f.unten);
    if (o - u >= W)
        return false;
    const auto trifft = [u, o](int64_t s, int64_t e) {
        return e - s > W || e - W > u || (s <= o && e > u) || s + W <= o;
    };
    for (const TWSZyklus& z : ws.Zyklen)
        if (z.Ende == ZyklusEndlos || trifft(z.Start, z.Ende))
            return false;
    for (const TWSImpuls& i : ws.Impulse)
        if (trifft(i.Start, i.Ende < i.Start ? int64_t{i.Ende} + W : int64_t{i.Ende}))
            return false;
    return true;
}

namespace {

// A pulse running past Sunday midnight is stored with its end wrapped to
// the week's start; it ends in the following week.
int64_t WochenEnde(const TWSImpuls& i)
{
    return i.Ende < i.Start ? int64_t{i.Ende} + W : int64_t{i.Ende};
}

// The walk from week to week keeps the order of a week list in time order
// whose items all start inside the week.
template <typename Item>
bool WocheGeordnet(const std::vector<Item>& items)
{
    return std::is_sorted(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.Start < b.Start; })
        && (items.empty() || (items.front().Start >= 0 && items.back().Start < W));
}

TEreignisPuffer::TTaktWoche TaktWocheBauen(const TWS& ws)
{
    TEreignisPuffer::TTaktWoche art;
    art.Bekannt = true;
    if (std::is_sorted(ws.Impulse.begin(), ws.Impulse.end(),
            [](const TWSImpuls& a, const TWSImpuls& b) { return a.Start < b.Start; })) {
        art.LaengsterImpuls = 0;
        for (const TWSImpuls& i : ws.Impulse)
            art.LaengsterImpuls = std::max(art.LaengsterImpuls, WochenEnde(i) - i.Start);
    }
    art.ImpulseGeordnet = WocheGeordnet(ws.Impulse);
    art.ZyklenGeordnet = WocheGeordnet(ws.Zyklen);
    art.ZyklenGetrennt = art.ZyklenGeordnet;
    for (std::size_t j = 0; art.ZyklenGetrennt && j < ws.Zyklen.size(); ++j) {
        const TWSZyklus& z = ws.Zyklen[j];
        const int64_t naechster = j + 1 < ws.Zyklen.size() ? int64_t{ws.Zyklen[j + 1].Start} : ws.Zyklen.front().Start + W;
        art.ZyklenGetrennt = z.Ende >= z.Start && z.Ende <= naechster;
    }
    return art;
}

} // namespace

bool TakteBauen(int k, int p, int64_t von, int64_t bis, TEreignisPuffer& puffer)
{
    const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    if (!ProgrammImKanal(k, p) || p > n || DauerProgramm(p))
        return false;
    const TWS& ws = WData[k][p];
    if (EndloserZyklus(ws))
        return false;
    const int64_t d = SimData.Dauer;
    const TFenster f(von, bis);
    const int64_t unten = f.unten;
    KanalWechsel(puffer, k);
    TEreignisPuffer::TTaktWoche& art = puffer.TaktWoche[static_cast<std::size_t>(p)];
    if (!art.Bekannt)
        art = TaktWocheBauen(ws);
    const int64_t laengster = art.LaengsterImpuls;
    // A pulse ends when the next one starts, and a cycle starting under it
    // hides the rest: the pulses and cycles that start after the window but
    // before the end of the longest pulse decide how the window's pulses end.
    const int64_t oben = std::min(d, f.oben + (laengster >= 0 ? laengster : int64_t{W}));

    // The pulse walk begins a week early so that one running past Sunday
    // midnight reaches into the period; in a sorted week list it begins at
    // the first pulse that, as long as the longest one, could still run at
    // `unten`. One starting earlier ends before `unten` and cuts none after
    // it: it would be walked only to be left out.
    std::size_t ersterImpuls = 0;
    int64_t impulsWoche = f.w1;
    if (unten > 0 && !ws.Impulse.empty() && laengster >= 0) {
        const int64_t g = unten - laengster - 1;
        const int64_t woche = g + SimData.StartWochenSekunde >= 0 ? (g + SimData.StartWochenSekunde) / W : -1;
        if (woche >= f.w1) {
            const int64_t ab = g - (woche * W - SimData.StartWochenSekunde);
            ersterImpuls = static_cast<std::size_t>(std::partition_point(ws.Impulse.begin(), ws.Impulse.end(),
                                                        [ab](const TWSImpuls& i) { return i.Start < ab; })
                - ws.Impulse.begin());
            impulsWoche = woche;
            if (ersterImpuls == ws.Impulse.size()) {
                ersterImpuls = 0;
                ++impulsWoche;
            }
        }
    }
    std::vector<TSimEreignis>& impulse = puffer.Impulse;
    impulse.clear();
    int64_t frueh = unten; // no walked pulse starts before it
    WochenLauf(
        ws.Impulse, ersterImpuls, impulsWoche, oben, [](const TWSImpuls& i) { return i.Start; },
        [&](const TWSImpuls& i, int64_t offset) {
            const int64_t s = i.Start + offset;
            const int64_t e = WochenEnde(i) + offset;
            if (e >= 1 && s < d) {
                const TSimZustand zu = i.Zu == 1 ? SimZustand::ImpulsEin : SimZustand::ImpulsAus;
                impulse.push_back({std::max<int64_t>(s, 0), std::min(e, d), zu, p, 0, 0, 0});
                frueh = std::min(frueh, std::max<int64_t>(s, 0));
            }
            return true;
        });

    // Cycles are walked from two weeks early, for their overlaps. Where no
    // cycle of the week starts while another runs, none is ever left out
    // for one: then one that ends before `unten` and before every walked
    // pulse settles nothing and is passed over.
    const int64_t vorbei = art.ZyklenGetrennt ? frueh : INT64_MIN;
    std::vector<TSimEreignis>& zyklen = puffer.Zyklen;
    zyklen.clear();
    WochenLauf(
        ws.Zyklen, 0, f.w2, oben, [](const TWSZyklus& z) { return z.Start; },
        [&](const TWSZyklus& z, int64_t offset) {
            const int64_t s = z.Start + offset;
            const int64_t e = int64_t{z.Ende} + offset;
            if (e >= 1 && s < d && std::min(e, d) > vorbei)
                zyklen.push_back(
                    {std::max<int64_t>(s, 0), std::min(e, d), SimZustand::TaktImpuls, p, z.Puls, z.Pause, s});
            return true;
        });

    puffer.Takte.clear();
    ZyklenUndImpulse(zyklen, impulse, puffer.Takte, unten, art.ZyklenGeordnet, art.ImpulseGeordnet);
    return true;
}

void WochenprogrammEreignisseIn(
    int k, int p, int64_t von, int64_t bis, std::vector<TSimEreignis>& list, TEreignisPuffer& puffer)
{
    const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    if (!ProgrammImKanal(k, p) || p > n) {
        list.clear();
        return;
    }
    const int64_t d = SimData.Dauer;
    const TWS& ws = WData[k][p];
    const auto korrektur = [&] { SommerzeitKorrekturListe(list, SimData.SommerSek, puffer.Phasen); };

    if (DauerProgramm(p)) {
        // The summer move of a state event does not depend on its state:
        // the one event over the whole period is moved once for the run.
        if (!puffer.DauerBekannt) {
            puffer.Dauer.assign(1, {0, d, SimZustand::SchaltAus, 0, 0, 0, 0});
            SommerzeitKorrekturListe(puffer.Dauer, SimData.SommerSek, puffer.Phasen);
            puffer.DauerBekannt = true;
        }
        list = puffer.Dauer;
        for (TSimEreignis& e : list) {
            e.Zustand = p == n - 1 ? SimZustand::SchaltEin : SimZustand::SchaltAus;
            e.Prog = p;
        }
        return;
    }

    const auto zyklusHinzu = [&](std::vector<TSimEreignis>& to, const TWSZyklus& z, int64_t s, int64_t e) {
        if (e >= 1 && s < d)
            to.push_back({std::max<int64_t>(s, 0), std::min(e, d), SimZustand::TaktImpuls, p, z.Puls, z.Pause, s});
    };

    if (EndloserZyklus(ws)) {
        // An endless cycle covers everything: pulses and switching points
        // of the program never take effect.
        const TWSZyklus& z = ws.Zyklen.front();
        int64_t s = int64_t{z.Start} - SimData.StartWochenSekunde;
        if (s > 0)
            s -= W;
        list.clear();
        zyklusHinzu(list, z, s, d);
        korrektur();
        return;
    }

    TakteBauen(k, p, von, bis, puffer);
    if (const std::vector<TWochenpunkt>* woche = Wochenpunkte(k, p, puffer); woche != nullptr) {
        const int64_t um = TakteEinheitlich(puffer);
        if (um >= 0 || TakteUnterwegs(puffer)) {
            TakteUndPunkteSchreiben<true>(*woche, TFenster(von, bis), p, puffer, um, list);
        } else {
            TakteUndPunkteSchreiben<false>(*woche, TFenster(von, bis), p, puffer, -1, list);
            korrektur();
        }
        return;
    }
    const bool unterwegs = TakteUnterwegs(puffer);

    // Week points out of time order: gathered and ordered apart, then
    // merged in as above.
    list.clear();
    const TFenster f(von, bis);
    const int64_t unten = f.unten;
    const int64_t oben = f.oben;
    const std::vector<TSimEreignis>& takte = puffer.Takte;
    const std::vector<TSimEreignis>& bewegt = unterwegs ? puffer.TakteBewegt : puffer.Takte;
    TSommerLauf sommer(puffer.Phasen, SimData.SommerSek);
    const auto punkt = [&](int64_t t) { return unterwegs ? sommer(t) : t; };
    std::vector<TSchaltpunkt>& puffer_ = puffer.Schaltpunkte;
    const std::size_t platz = ws.Punkte.size() * static_cast<std::size_t>((oben - unten) / W + 3);
    if (puffer_.size() < platz)
        puffer_.resize(platz);
    struct {
        TSchaltpunkt* anfang;
        TSchaltpunkt* ende;
        TSchaltpunkt* Letzter() { return ende > anfang ? ende - 1 : nullptr; }
        void Neu(int64_t t, TSimZustand c) { *ende++ = {t, c}; }
    } ziel{puffer_.data(), puffer_.data()};
    const TSimZustand r = PunkteLaufen(ws, f, ziel);
    NachStartOrdnen(ziel.anfang, ziel.ende);
    const std::span<const TSchaltpunkt> punkte(ziel.anfang, ziel.ende);

    // At equal starts a switching point follows the pulse or cycle: it
    // takes effect when that ends. The order is that of the times before
    // the move.
    list.reserve(1 + takte.size() + punkte.size());
    list.push_back({punkt(unten), 0, SimZustand::SchaltAus, p, 0, 0, 0});
    const TSchaltpunkt* pt = punkte.data();
    const TSchaltpunkt* const ptEnde = pt + punkte.size();
    for (std::size_t i = 0; i < takte.size(); ++i) {
        for (; pt != ptEnde && pt->Start < takte[i].Start; ++pt)
            list.push_back({punkt(pt->Start), 0, pt->Zustand, p, 0, 0, 0});
        list.push_back(bewegt[i]);
    }
    for (; pt != ptEnde; ++pt)
        list.push_back({punkt(pt->Start), 0, pt->Zustand, p, 0, 0, 0});

    // From the period's start the slot holds the state before it, unless a
    // state event at 0 sets it anyway.
    bool zustandBeiNull = false;
    for (std::size_t m = 1; unten == 0 && m < list.size() && list[m].Start == 0 && !zustandBeiNull; ++m)
        zustandBeiNull = SimZustand::IstZustandsEreignis(list[m].Zustand);
    if (zustandBeiNull)
        list.erase(list.begin());
    else
        list.front().Zustand = r;
    if (!unterwegs)
        korrektur();
}

void WochenprogrammEreignisse(int k, int p)
{
    if (!ProgrammImKanal(k, p))
        return;
    TEreignisPuffer puffer(SimData.SommerSek);
    WochenprogrammEreignisseIn(k, p, 0, SimData.Dauer, SimData.K[k].P[p].Ereignisse, puffer);
}

bool NurSchaltpunkte(int k, int p)
{
    const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    if (!ProgrammImKanal(k, p) || p > n)
        return false;
    if (DauerProgramm(p))
        return false;
    const TWS& ws = WData[k][p];
    return ws.Impulse.empty() && ws.Zyklen.empty();
}

std::span<const TSchaltpunkt> SchaltpunkteIn(
    int k, int p, int64_t von, int64_t bis, std::vector<TSchaltpunkt>& puffer, const TPhasenTabelle& phasen)
{
    if (!NurSchaltpunkte(k, p))
        return {};
    const TWS& ws = WData[k][p];
    const TFenster f(von, bis);
    // A slot for the state in force at `unten`, then each point at most
    // once in every week the window touches. The buffer only grows and is
    // written in place: a push_back would cost as much as the point.
    const std::size_t platz = ws.Punkte.size() * static_cast<std::size_t>((f.oben - f.unten) / W + 3) + 1;
    if (puffer.size() < platz)
        puffer.resize(platz);
    struct {
        TSchaltpunkt* anfang;
        TSchaltpunkt* ende;
        TSchaltpunkt* Letzter() { return ende > anfang + 1 ? ende - 1 : nullptr; }
        void Neu(int64_t t, TSimZustand c) { *ende++ = {t, c}; }
    } ziel{puffer.data(), puffer.data() + 1};
    ziel.anfang[0] = {f.unten, SimZustand::SchaltAus};
    const TSimZustand r = PunkteLaufen(ws, f, ziel);
    NachStartOrdnen(ziel.anfang + 1, ziel.ende);
    std::span<TSchaltpunkt> list(ziel.anfang, ziel.ende);
    if (f.unten == 0 && list.size() > 1 && list[1].Start == 0)
        list = list.subspan(1);
    else
        list.front().Zustand = r;

    // The list is in time order.
    TSommerLauf sommer(phasen, SimData.SommerSek);
    for (TSchaltpunkt& e : list)
        e.Start = sommer(e.Start);
    return list;
}

const std::vector<TWochenpunkt>* Wochenpunkte(int k, int p, TEreignisPuffer& puffer)
{
    KanalWechsel(puffer, k);
    const std::size_t q = static_cast<std::size_t>(p);
    if (puffer.WocheBereit[q] < 0)
        puffer.WocheBereit[q] = WochenpunkteBauen(WData[k][p], puffer.Wochen[q]) ? 1 : 0;
    return puffer.WocheBereit[q] == 1 ? &puffer.Wochen[q] : nullptr;
}

bool WochenpunkteBauen(const TWS& ws, std::vector<TWochenpunkt>& woche)
{
    woche.clear();
    for (const TWSPunkt& pt : ws.Punkte) {
        const TSimZustand c = SchaltZustand(pt.Zu);
        if (!woche.empty() && woche.back().t == pt.t) {
            woche.back().Zustand = std::min(woche.back().Zustand, c);
            woche.back().Letzter = c;
        } else if (!woche.empty() && woche.back().t > pt.t) {
            return false;
        } else {
            woche.push_back({pt.t, c, c});
        }
    }
    return true;
}
