#include "engine/simulation_run.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "engine/layering.h"
#include "engine/program_periods.h"
#include "engine/period_cutting.h"
#include "engine/period_timelines.h"
#include "engine/program_timelines.h"
#include "engine/result_sink.h"
#include "engine/summer_phases.h"
#include "rules/week_timeline.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t KanalAstro = KindBits::AstroChannel;
constexpr uint32_t KanalEreignisse = KindBits::Points;
constexpr uint32_t KanalPerioden = KindBits::Periods;

constexpr int64_t W = WochenSekunden;
constexpr int64_t Tag = 86400;


int Sonderprogramme()
{
    return std::min<int>(DeviceInfo.Programme, MaxProgramm);
}

bool SegmentGueltig(int k, int segment)
{
    if (!decltype(SimData.K)::Contains(k) || segment < 0)
        return false;
    const TSimK& kanal = SimData.K[k];
    if (static_cast<std::size_t>(segment) >= kanal.Schichten.size())
        return false;
    return decltype(kanal.P)::Contains(kanal.Schichten[static_cast<std::size_t>(segment)].Prog);
}


// Appends the pulses and pauses of a cycle inside [a, b). The origin moves
// on by whole weeks to the last one not after a.
void ZyklusAufteilen(TErgebnisSenke& out, const TSimEreignis& z, int64_t a, int64_t b, int32_t q)
{
    const int64_t s0 = std::max(z.Start, a);
    const int64_t e0 = std::min(z.Ende, b);
    if (s0 >= e0)
        return;
    // A cycle without a pause is one long pulse, one without a pulse one
    // long pause (such projects are refused before a simulation).
    if (z.Impuls <= 0 || z.Pause <= 0) {
        out.Fest({s0, e0, z.Impuls > 0 ? SimZustand::TaktImpuls : SimZustand::TaktPause, q});
        return;
    }
    int64_t o = z.Ursprung;
    if (o + W <= a)
        o += (a - o) / W * W;
    while (o + W <= a)
        o += W;
    const int64_t periode = z.Impuls + z.Pause;
    const int64_t ganze = s0 > o ? (s0 - o) / periode : 0;
    int64_t t = o + ganze * periode;
    bool puls = true;
    int64_t u = t + z.Impuls;
    // Up to the first entry written, which may be cut at s0.
    for (;;) {
        if (u > s0)
            out.Fest({std::max(t, s0), std::min(u, e0), puls ? SimZustand::TaktImpuls : SimZustand::TaktPause, q});
        t = u;
        u += puls ? z.Pause : z.Impuls;
        puls = !puls;
        if (t >= e0)
            return;
        if (t > s0)
            break;
    }
    // From here every entry starts where the one before ended and only the
    // last is cut at e0: they go straight into the list, a pulse and a
    // pause at a time.
    const int64_t dauer[2] = {z.Pause, z.Impuls};
    const TSimZustand zustand[2] = {SimZustand::TaktPause, SimZustand::TaktImpuls};
    TErgebnisSenke::TDirekt schreiben(out);
    if (!puls && u < e0) {
        schreiben({t, u, SimZustand::TaktPause, q});
        t = u;
        puls = true;
        u += z.Impuls;
    }
    // Whole periods, pulse and pause together, while both end before e0.
    if (puls) {
        while (t + periode < e0) {
            const int64_t mitte = t + z.Impuls;
            schreiben({t, mitte, SimZustand::TaktImpuls, q});
            t += periode;
            schreiben({mitte, t, SimZustand::TaktPause, q});
        }
        u = t + z.Impuls;
    }
    while (u < e0) {
        schreiben({t, u, zustand[puls], q});
        t = u;
        puls = !puls;
        u += dauer[puls];
    }
    schreiben.Ende();
    out.Fest({t, e0, zustand[puls], q});
}

// The result of segment [a, b) of program q from its events, fed in list
// order: each state lasts until the next entry; a pulse or cycle
// interrupts it, and after it the state in force before it (or one that
// fell inside it) goes on.
class TEreignisSchnitt {
public:
    // davor: the state the events before the first one fed leave.
    TEreignisSchnitt(const TSimPeriode& seg, TErgebnisSenke& out, TSimZustand davor = SimZustand::SchaltAus)
        : a_(seg.Start * 3600)
        , b_(seg.Ende * 3600)
        , q_(seg.Prog)
        , c_(a_)
        , s_(davor)
        , out_(out)
    {
    }

    void Ereignis(const TSimEreignis& e)
    {
        if (suche_) [[unlikely]] {
            // The starting point: the first event at or after a, or a pulse
            // or cycle still running at a; state events before it set the
            // state.
            if (e.Start >= c_) {
                out_.Zustand(c_, s_, q_);
                suche_ = false;
            } else if (SimZustand::IstZustandsEreignis(e.Zustand)) {
                s_ = e.Zustand;
                return;
            } else if (e.Ende > c_) {
                suche_ = false;
            } else {
                return;
            }
        }
        if (e.Start >= b_) {
            fertig_ = true;
            return;
        }
        // A state event is by far the most common; a code is never both
        // a pulse and a cycle.
        if ((e.Zustand & (SimZustand::MaskeTakt | SimZustand::MaskeImpuls)) == 0) [[likely]] {
            if (e.Start > c_)
                c_ = e.Start;
            s_ = e.Zustand;
            out_.Zustand(c_, s_, q_);
            return;
        }
        if ((e.Zustand & SimZustand::MaskeTakt) != 0) {
            ZyklusAufteilen(out_, e, a_, b_, q_);
        } else {
            const int64_t ps = std::max(e.Start, a_);
            const int64_t pe = std::min(e.Ende, b_);
            if (ps < pe)
                out_.Fest({ps, pe, e.Zustand, q_});
        }
        c_ = e.Ende;
        if (c_ <= b_)
            out_.Zustand(c_, s_, q_);
    }

    // The same for a state event given by its start and state.
    void Zustandsereignis(int64_t start, TSimZustand z)
    {
        if (suche_) {
            if (start < c_) {
                s_ = z;
                return;
            }
            out_.Zustand(c_, s_, q_);
            suche_ = false;
        }
        if (start >= b_) {
            fertig_ = true;
            return;
        }
        if (start > c_)
            c_ = start;
        s_ = z;
        out_.Zustand(c_, s_, q_);
    }

    // Every later event starts at or after b.
    bool Fertig() const { return fertig_; }

    void Abschluss()
    {
        if (suche_)
            out_.Zustand(c_, s_, q_);
        // A state entry that would begin after b (a pulse or cycle ran past
        // it) is dropped with the empty ones.
        out_.ZustandBeenden(b_);
    }

private:
    int64_t a_;
    int64_t b_;
    int32_t q_;
    int64_t c_;
    TSimZustand s_;
    bool suche_ = true;
    bool fertig_ = false;
    TErgebnisSenke& out_;
};

void EreignisseSchneiden(const std::vector<TSimEreignis>& list, const TSimPeriode& seg, TErgebnisSenke& out)
{
    TEreignisSchnitt schnitt(seg, out);
    for (std::size_t i = 0; i < list.size() && !schnitt.Fertig(); ++i)
        schnitt.Ereignis(list[i]);
    schnitt.Abschluss();
}

// What TEreignisSchnitt makes of the events list[erster..] of a short
// segment, in one loop: list[erster] is the first event at or after the
// segment's start or a pulse or cycle still running there, and `davor` the
// state the events before it leave.
void VorratSchneiden(const std::vector<TSimEreignis>& list, std::size_t erster, const TSimPeriode& seg,
    TSimZustand davor, TErgebnisSenke& out)
{
    const int64_t a = seg.Start * 3600;
    const int64_t b = seg.Ende * 3600;
    const int32_t q = seg.Prog;
    const TSimEreignis* e = list.data() + erster;
    const TSimEreignis* const ende = list.data() + list.size();
    int64_t c = a;
    TSimZustand s = davor;
    if (e == ende || e->Start >= a)
        out.Zustand(a, s, q);
    for (; e != ende && e->Start < b; ++e) {
        const TSimZustand z = e->Zustand;
        if ((z & (SimZustand::MaskeTakt | SimZustand::MaskeImpuls)) == 0) [[likely]] {
            if (e->Start > c)
                c = e->Start;
            s = z;
            out.Zustand(c, s, q);
            continue;
        }
        if ((z & SimZustand::MaskeTakt) != 0) {
            ZyklusAufteilen(out, *e, a, b, q);
        } else {
            const int64_t ps = std::max(e->Start, a);
            const int64_t pe = std::min(e->Ende, b);
            if (ps < pe)
                out.Fest({ps, pe, z, q});
        }
        c = e->Ende;
        if (c <= b)
            out.Zustand(c, s, q);
    }
    out.ZustandBeenden(b);
}

// The result of segment seg of a program of switching points only: what
// TEreignisSchnitt makes of the events SchaltpunkteIn lists, piece by piece
// as EreignisseStueckweise cuts them, without listing them. Each state
// lasts from its start (or the cursor, if later) until the next one.
void SchaltpunkteSchneiden(const std::vector<TWochenpunkt>& woche, const TSimPeriode& seg,
    const TPhasenTabelle& phasen, int64_t fenster, TErgebnisSenke& out)
{
    const int64_t a = seg.Start * 3600;
    const int64_t b = seg.Ende * 3600;
    const int32_t q = seg.Prog;
    int64_t c = a;
    TSimZustand s = SimZustand::SchaltAus;
    bool fertig = false;
    // Whatever state the segment before left open ends where this one
    // begins; the states of this one are then written as they end.
    out.ZustandBeenden(a);
    TErgebnisSenke::TDirekt schreiben(out);
    for (int64_t von = a; von < b && !fertig;) {
        const int64_t bis = b - von > 2 * fenster ? von + fenster : b;
        // Pieces after the first hand on only their events from their own
        // start on; one ends at the first event at or after its end.
        const int64_t ab = von != a ? von : INT64_MIN;
        const int64_t vor = bis != b ? bis : INT64_MAX;
        const int64_t halt = std::min(vor, b);
        SchaltpunkteLaufen(woche, von, bis, phasen, [&](int64_t start, TSimZustand z) {
            if (start < ab) [[unlikely]]
                return true;
            if (start >= halt) [[unlikely]] {
                fertig = start < vor;
                return false;
            }
            // Before a, and at the cursor, a state only sets the state in
            // force; each later one ends the state before it.
            if (start > c) {
                schreiben({c, start, s, q});
                c = start;
            }
            s = z;
            return true;
        });
        von = bis;
    }
    schreiben.Ende();
    out.Zustand(c, s, q);
    out.ZustandBeenden(b);
}

// Long segments are built and cut this much at a time; a short one's
// events are built at most this far on.
constexpr int64_t Fenster = 4 * W;

// How far on the events of segment i's program are worth building: over
// the following segments of the same program as long as each begins within
// a day of the end of the one before and all end within Fenster of segment
// i's start. Building the events of a gap costs less than building anew.
int64_t VorratBis(const std::vector<TSimPeriode>& schichten, std::size_t i)
{
    const TSimPeriode& seg = schichten[i];
    const int64_t a = seg.Start * 3600;
    int64_t ende = seg.Ende * 3600;
    for (std::size_t j = i + 1; j < schichten.size(); ++j) {
        const TSimPeriode& s = schichten[j];
        if (s.Start * 3600 - ende > Tag)
            break;
        if (s.Prog != seg.Prog || s.Ende <= s.Start)
            continue;
        if (s.Ende * 3600 - a > Fenster)
            break;
        ende = s.Ende * 3600;
    }
    return ende;
}

// A long segment's events are built a few weeks at a time, so that each
// piece of the list is still in the cache when it is cut. Piece j hands on
// only its events from its own start on: the ones before came with the
// pieces before.
//
// A short segment takes its events from a list built on to the following
// segments of the same program that come soon after it (VorratBis): a list
// built from further back holds the same events from the segment's start
// on, and what lies before it only sets the state in force at the start or
// is over by then. Those events are passed over once for all segments.
void EreignisseStueckweise(int k, const std::vector<TSimPeriode>& schichten, std::size_t i, TEreignisPuffer& puffer,
    TErgebnisSenke& out)
{
    const TSimPeriode& seg = schichten[i];
    const int64_t a = seg.Start * 3600;
    const int64_t b = seg.Ende * 3600;
    int8_t& bekannt = puffer.NurPunkte[static_cast<std::size_t>(seg.Prog)];
    if (bekannt < 0)
        bekannt = NurSchaltpunkte(k, seg.Prog) ? 1 : 0;
    const bool nurPunkte = bekannt == 1;
    if (nurPunkte) {
        if (const std::vector<TWochenpunkt>* woche = Wochenpunkte(k, seg.Prog, puffer); woche != nullptr) {
            SchaltpunkteSchneiden(*woche, seg, puffer.Phasen, Fenster, out);
            return;
        }
    }
    if (!nurPunkte && b - a <= 2 * Fenster) {
        TEreignisPuffer::TVorrat& v = puffer.Vorrat[static_cast<std::size_t>(seg.Prog)];
        if (v.k != k || a < v.von || b > v.bis || a < v.a) {
            // A short segment that no pulse or cycle reaches is cut from
            // the program's points without listing its events.
            if (!DauerProgramm(seg.Prog) && OhneTakte(WData[k][seg.Prog], a, b)) {
                if (const std::vector<TWochenpunkt>* woche = Wochenpunkte(k, seg.Prog, puffer); woche != nullptr) {
                    SchaltpunkteSchneiden(*woche, seg, puffer.Phasen, Fenster, out);
                    return;
                }
            }
            // A permanent program's one event serves every later segment.
            const bool dauer = DauerProgramm(seg.Prog);
            const int64_t bis = dauer ? b : std::max(b, VorratBis(schichten, i));
            WochenprogrammEreignisseIn(k, seg.Prog, a, bis, v.list, puffer);
            v.k = k;
            v.von = a;
            v.bis = dauer ? INT64_MAX : bis;
            v.erster = 0;
            v.zustand = SimZustand::SchaltAus;
        }
        v.a = a;
        // What the search for the segment's starting point passes over (in
        // locals: stored into the record at every event, they would be
        // loaded again at the next).
        std::size_t erster = v.erster;
        TSimZustand zustand = v.zustand;
        const TSimEreignis* const liste = v.list.data();
        for (const std::size_t n = v.list.size(); erster < n; ++erster) {
            const TSimEreignis& e = liste[erster];
            if (e.Start >= a)
                break;
            if (SimZustand::IstZustandsEreignis(e.Zustand))
                zustand = e.Zustand;
            else if (e.Ende > a)
                break;
        }
        v.erster = erster;
        v.zustand = zustand;
        VorratSchneiden(v.list, erster, seg, zustand, out);
        return;
    }
    TEreignisSchnitt schnitt(seg, out);
    for (int64_t von = a; von < b && !schnitt.Fertig();) {
        const int64_t bis = b - von > 2 * Fenster ? von + Fenster : b;
        const auto weiter = [&](const auto& e) {
            return !(von != a && e.Start < von);
        };
        const auto genug = [&](const auto& e) { return (bis != b && e.Start >= bis) || schnitt.Fertig(); };
        if (nurPunkte) {
            // The common program needs only starts and states.
            for (const TSchaltpunkt& e : SchaltpunkteIn(k, seg.Prog, von, bis, puffer.Schaltpunkte, puffer.Phasen)) {
                if (!weiter(e))
                    continue;
                if (genug(e))
                    break;
                schnitt.Zustandsereignis(e.Start, e.Zustand);
            }
        } else {
            WochenprogrammEreignisseIn(k, seg.Prog, von, bis, puffer.Ereignisse, puffer);
            for (const TSimEreignis& e : puffer.Ereignisse) {
                if (!weiter(e))
                    continue;
                if (genug(e))
                    break;
                schnitt.Ereignis(e);
            }
        }
        von = bis;
    }
    schnitt.Abschluss();
}

// One channel: its programs expanded segment by segment, the event-type
// ones only over the segment (with a little before it), the period-type
// ones once over the whole period when first in force.
void KanalBerechnen(int k, const TAstroJahre* jahre, TErgebnisSenke& out, TEreignisPuffer& puffer)
{
    TSimK& kanal = SimData.K[k];
    const uint32_t art = DeviceInfo.KanalArt[k];
    const int n = Sonderprogramme();
    if (art & KanalAstro) {
        if (jahre != nullptr)
            AstroEreignisse(k, *jahre);
        else
            AstroEreignisse(k);
    }
    if ((art & (KanalEreignisse | KanalPerioden)) == 0)
        return;
    for (TEreignisPuffer::TVorrat& v : puffer.Vorrat)
        v.k = 0;
    puffer.NurPunkte.fill(-1);
    puffer.WochenKanal = 0;
    // The period state lives in the buffer: an object with a destructor
    // here would slow the event loop below.
    TPeriodenZuschnitt& perioden = puffer.Perioden;
    perioden.Beginnen(k, puffer.Phasen);
    if (art & KanalPerioden)
        return perioden.Segmente(kanal, out);
    for (std::size_t i = 0; i < kanal.Schichten.size(); ++i) {
        const int segment = static_cast<int>(i);
        if (!SegmentGueltig(k, segment))
            continue;
        const TSimPeriode seg = kanal.Schichten[i];
        if (seg.Ende <= seg.Start)
            continue;
        if ((art & KanalPerioden) || seg.Prog == n + 1) {
            perioden.Segment(kanal, i, out);
        } else {
            EreignisseStueckweise(k, kanal.Schichten, i, puffer, out);
        }
    }
}

// The bound of a channel's result, and about as many entries as the
// segments' whole weeks give.
struct TKanalMass {
    int64_t hoechstens = 0;
    int64_t ungefaehr = 0;
};
TKanalMass KanalEintraege(int k);

// The channels whose astro timeline needs sunrise and sunset.
std::vector<int> AstroKanaele()
{
    std::vector<int> kanaele;
    const int letzter = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = 1; k <= letzter; ++k)
        if ((DeviceInfo.KanalArt[k] & KanalAstro) && KanalGueltig(k) && AstroModus(k) != 2)
            kanaele.push_back(k);
    return kanaele;
}

// What the bound needs of a program's week: looked up once per channel,
// not at every segment.
struct TWochenMass {
    bool zaehlt = false; // a program of the week lists (not a permanent one)
    int64_t einzeln = 0; // entries a week's points, pulses and periods may make
    const std::vector<TWSZyklus>* zyklen = nullptr;
    // The cycles' share for the last segment asked for (its length and where
    // in the week it starts): segments of one program mostly repeat, and
    // each cycle costs a few divisions.
    int64_t zyklenLaenge = -1;
    int64_t zyklenWoche = -1;
    int64_t zyklenMal = -1;
    int64_t zyklenAnteil = 0;
};

// Summer time moves a cycle by up to an hour against the week of the
// segments: the time a cycle may run is widened by as much on both sides.
constexpr int64_t ZyklusSpielraum = 3600;

// Seconds of [0, t) (t >= 0, in week time) that a span of `laenge` seconds
// starting at week second `a` (0 <= a < W) covers when repeated every week.
int64_t WochenAnteilBis(int64_t a, int64_t laenge, int64_t t)
{
    const auto schnitt = [](int64_t s1, int64_t e1, int64_t s2, int64_t e2) {
        return std::max<int64_t>(std::min(e1, e2) - std::max(s1, s2), 0);
    };
    const int64_t r = t % W;
    return t / W * laenge + schnitt(0, r, a, a + laenge) + schnitt(0, r, a - W, a + laenge - W);
}

// Seconds of the segment [von, von + laenge) (week time) in which a cycle
// may run: an endless one all of it, another one only within its week span.
int64_t ZyklusZeitImSegment(const TWSZyklus& z, int64_t von, int64_t laenge)
{
    if (z.Ende == ZyklusEndlos)
        return laenge;
    const int64_t ende = z.Ende < z.Start ? int64_t{z.Ende} + W : int64_t{z.Ende};
    const int64_t dauer = ende - z.Start + 2 * ZyklusSpielraum;
    if (dauer >= W)
        return laenge;
    const int64_t a = ((int64_t{z.Start} - ZyklusSpielraum) % W + W) % W;
    return WochenAnteilBis(a, dauer, von + laenge) - WochenAnteilBis(a, dauer, von);
}

TWochenMass WochenMass(int k, int p)
{
    const TWS& ws = WData[k][p];
    return {!DauerProgramm(p),
        static_cast<int64_t>(ws.Punkte.size()) + 3 * static_cast<int64_t>(ws.Impulse.size())
            + 3 * static_cast<int64_t>(ws.Perioden.size()),
        &ws.Zyklen};
}

// The most result entries a program can make in a segment of `laenge`
// seconds that starts at `von` (week time): each week entry occurs at most
// once per started week, each pulse may be split by a cycle, each pulse and
// cycle is followed by a state entry, and summer time may double a pulse or
// period in the repeated hour of each interval. A cycle's pulses count only
// in the time the cycle may run within the segment. Knapp: as many as the
// segment's whole weeks give.
int64_t EintraegeImSegment(TWochenMass& m, int64_t von, int64_t laenge, int64_t sommer, bool knapp)
{
    const int64_t mal = laenge / W + (knapp ? 0 : 2);
    const int64_t n = m.einzeln * (mal + sommer);
    // Without a whole week a cycle adds nothing.
    if (mal == 0 || m.zyklen->empty())
        return n;
    const int64_t woche = von % W;
    if (laenge != m.zyklenLaenge || woche != m.zyklenWoche || mal != m.zyklenMal) {
        int64_t anteil = 0;
        for (const TWSZyklus& z : *m.zyklen) {
            const int64_t periode = std::max<int64_t>(int64_t{z.Puls} + z.Pause, 1);
            anteil += 2 * (ZyklusZeitImSegment(z, woche, laenge) / periode) + 5 * mal;
        }
        m.zyklenLaenge = laenge;
        m.zyklenWoche = woche;
        m.zyklenMal = mal;
        m.zyklenAnteil = anteil;
    }
    return n + m.zyklenAnteil;
}

// Empties a list and gives its memory back (clear() keeps it).
template <typename T>
void Freigeben(std::vector<T>& list)
{
    std::vector<T>().swap(list);
}

void KanalFreigeben(TSimK& kanal)
{
    Freigeben(kanal.Ergebnis);
    Freigeben(kanal.Schichten);
    Freigeben(kanal.AstroZeitraeume);
    for (TSimP& p : kanal.P) {
        Freigeben(p.Perioden);
        Freigeben(p.Zeitraeume);
        Freigeben(p.Ereignisse);
    }
}

} // namespace

int64_t KanalEintraegeHoechstens(int k)
{
    return KanalEintraege(k).hoechstens;
}

namespace {

// The bound of KanalEintraegeHoechstens, and (ungefaehr) about as many
// entries as whole weeks of the segments give, without what a segment may
// add at its ends: close to the bound only where the segments are long.
// Both in one pass over the segments.
TKanalMass KanalEintraege(int k)
{
    if (!decltype(SimData.K)::Contains(k))
        return {};
    const TSimK& kanal = SimData.K[k];
    const uint32_t art = DeviceInfo.KanalArt[k];
    if ((art & (KanalEreignisse | KanalPerioden)) == 0)
        return {};
    const int n = Sonderprogramme();
    // Summer time may double what lies in the repeated hour once a year.
    const int64_t sommer = static_cast<int64_t>(SimData.SommerSek.size()) + 1;
    std::array<TWochenMass, MaxProgramm + 2> mass{};
    std::array<TWochenMass, MaxProgramm + 2> knapp{};
    for (int q = 0; q <= n; ++q) {
        mass[static_cast<std::size_t>(q)] = WochenMass(k, q);
        knapp[static_cast<std::size_t>(q)] = mass[static_cast<std::size_t>(q)];
    }
    TKanalMass summe;
    for (const TSimPeriode& seg : kanal.Schichten) {
        if (seg.Ende <= seg.Start || !decltype(kanal.P)::Contains(seg.Prog))
            continue;
        const int64_t laenge = (seg.Ende - seg.Start) * 3600;
        const int64_t von = seg.Start * 3600 + SimData.StartWochenSekunde;
        int64_t h = 8;
        int64_t u = 0;
        if (art & KanalAstro) {
            h += 4 * (laenge / Tag + 3);
            u += 4 * (laenge / Tag);
        }
        const std::size_t q = static_cast<std::size_t>(seg.Prog);
        if (seg.Prog <= n && mass[q].zaehlt) {
            h += EintraegeImSegment(mass[q], von, laenge, sommer, false);
            u += EintraegeImSegment(knapp[q], von, laenge, 0, true);
        }
        summe.hoechstens += h;
        summe.ungefaehr += u;
    }
    return summe;
}

// Room for the channel's result before it is made, where the bound is
// close to what it will hold: growing the list step by step would copy
// every entry once more. With many short segments the bound says little,
// and the list grows as it fills.
void ErgebnisVorbereiten(int k, const TKanalMass& m)
{
    if (m.hoechstens > 0 && m.hoechstens - m.ungefaehr <= m.ungefaehr / 8)
        SimData.K[k].Ergebnis.reserve(static_cast<std::size_t>(m.hoechstens));
}

} // namespace

void KanalLoeschen(int k)
{
    if (!decltype(SimData.K)::Contains(k))
        return;
    TSimK& kanal = SimData.K[k];
    kanal.Ergebnis.clear();
    kanal.Schichten.clear();
    kanal.AstroZeitraeume.clear();
    const int n = Sonderprogramme();
    for (int p = 0; p <= n + 1; ++p) {
        kanal.P[p].Perioden.clear();
        kanal.P[p].Zeitraeume.clear();
        kanal.P[p].Ereignisse.clear();
    }
}

void KanalSimulieren(int k)
{
    if (!decltype(SimData.K)::Contains(k))
        return;
    TErgebnisSenke out(SimData.K[k].Ergebnis);
    TEreignisPuffer puffer(SimData.SommerSek);
    KanalBerechnen(k, nullptr, out, puffer);
    out.Abgeben();
}

void PeriodenZuschneiden(int k, int segment)
{
    if (!SegmentGueltig(k, segment))
        return;
    TSimK& kanal = SimData.K[k];
    TZuschnittCursor cur;
    TErgebnisSenke out(kanal.Ergebnis);
    PeriodenSchneiden(kanal, kanal.Schichten[static_cast<std::size_t>(segment)], cur, out);
    out.Abgeben();
}

void EreignisseZuschneiden(int k, int segment)
{
    if (!SegmentGueltig(k, segment))
        return;
    TSimK& kanal = SimData.K[k];
    const TSimPeriode seg = kanal.Schichten[static_cast<std::size_t>(segment)];
    TErgebnisSenke out(kanal.Ergebnis);
    EreignisseSchneiden(kanal.P[seg.Prog].Ereignisse, seg, out);
    out.Abgeben();
}

void SimulationBerechnen()
{
    SimData.Status = SimZeitraumPruefen();
    if (SimData.Status != SimStatus::Gueltig)
        return;
    SommerzeitIntervalle();
    const int letzter = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    // The layering is cheap and tells which program is in force when: from
    // it and the week timelines the size of the result is bounded before
    // anything is expanded.
    int64_t hoechstens = 0;
    std::array<TKanalMass, MaxKanal + 1> kanalMass{};
    for (int k = 1; k <= letzter; ++k) {
        KanalLoeschen(k);
        if (!KanalGueltig(k))
            continue;
        ProgrammPrioritaet(k);
        kanalMass[static_cast<std::size_t>(k)] = KanalEintraege(k);
        hoechstens += kanalMass[static_cast<std::size_t>(k)].hoechstens;
    }
    if (hoechstens > MaxSimEintraege) {
        for (int k = 1; k <= MaxKanal; ++k)
            KanalFreigeben(SimData.K[k]);
        SimData.Status = SimStatus::ZuVieleEintraege;
        return;
    }
    TAstroJahre jahre;
    if (std::vector<int> astro = AstroKanaele(); !astro.empty())
        jahre = AstroJahreBerechnen(std::move(astro));
    TEreignisPuffer puffer(SimData.SommerSek);
    for (int k = 1; k <= letzter; ++k) {
        if (!KanalGueltig(k))
            continue;
        ErgebnisVorbereiten(k, kanalMass[static_cast<std::size_t>(k)]);
        TErgebnisSenke out(SimData.K[k].Ergebnis);
        KanalBerechnen(k, &jahre, out, puffer);
        out.Abgeben();
    }
}

TSimulationsLauf::TSimulationsLauf()
{
    SimData.Status = SimZeitraumPruefen();
    if (SimData.Status != SimStatus::Gueltig)
        return;
    SommerzeitIntervalle();
    puffer_ = std::make_unique<TEreignisPuffer>(SimData.SommerSek);
    if (std::vector<int> astro = AstroKanaele(); !astro.empty())
        jahre_ = AstroJahreBerechnen(std::move(astro));
}

void TSimulationsLauf::Begrenzen()
{
    if (!Gueltig())
        return;
    int64_t hoechstens = 0;
    const int letzter = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = 1; k <= letzter; ++k) {
        KanalLoeschen(k);
        if (!KanalGueltig(k))
            continue;
        ProgrammPrioritaet(k);
        hoechstens += KanalEintraege(k).hoechstens;
    }
    begrenzt_ = true;
    if (hoechstens > MaxSimEintraege)
        SimData.Status = SimStatus::ZuVieleEintraege;
}

void TSimulationsLauf::Kanal(int k, const TErgebnisTeil& teil, const std::function<void(TSimK&)>& fertig)
{
    if (!Gueltig() || puffer_ == nullptr || !decltype(SimData.K)::Contains(k))
        return;
    TSimK& kanal = SimData.K[k];
    if (!begrenzt_)
        KanalFreigeben(kanal);
    if (!KanalGueltig(k))
        return;
    if (!begrenzt_)
        ProgrammPrioritaet(k);
    {
        TErgebnisSenke out(teil);
        KanalBerechnen(k, &jahre_, out, *puffer_);
        out.Abgeben();
    }
    if (fertig)
        fertig(kanal);
    if (begrenzt_)
        KanalLoeschen(k);
    else
        KanalFreigeben(kanal);
}

TSimulationsLauf::~TSimulationsLauf() = default;
