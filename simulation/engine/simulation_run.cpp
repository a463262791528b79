#include "engine/simulation_run.h"

#include "engine/astro_timeline.h"
#include "devices/device_info.h"
#include "engine/program_periods.h"
#include "engine/program_timelines.h"
#include "engine/summer_phases.h"
#include "rules/week_timeline.h"

#include <algorithm>
#include <array>

namespace {

constexpr int KanalAstro = 32;
constexpr int KanalEreignisse = 1;
constexpr int KanalPerioden = 2;

int Sonderprogramme()
{
    return std::min<int>(DeviceInfo.Programme, MaxProgramm);
}

// Where the previous segment of the same channel left each list. Segments
// follow one another in time, so every search goes on from there instead of
// starting at the head of the list again.
struct TZuschnittCursor {
    std::array<std::size_t, 18> periode{};
    std::array<std::size_t, 18> ereignis{};
    std::array<TSimZustand, 18> zustand{};
    std::size_t astro = 0;
    TZuschnittCursor() { zustand.fill(SimZustand::SchaltAus); }
};

bool SegmentGueltig(int k, int segment)
{
    if (!decltype(SimData.K)::Contains(k) || segment < 0)
        return false;
    const TSimK& kanal = SimData.K[k];
    if (static_cast<std::size_t>(segment) >= kanal.Schichten.size())
        return false;
    return decltype(kanal.P)::Contains(kanal.Schichten[static_cast<std::size_t>(segment)].Prog);
}

// Fills [c, x) from the astro timeline; a channel without one leaves the
// gap empty.
void AstroFuellen(TSimK& kanal, int64_t c, int64_t x, int32_t q, TZuschnittCursor& cur, TSimBudget& budget)
{
    const std::vector<TSimZeitraum>& astro = kanal.AstroZeitraeume;
    std::size_t i = cur.astro;
    while (i < astro.size() && astro[i].Start < c && astro[i].Ende <= c)
        ++i;
    for (; i < astro.size(); ++i) {
        const TSimZeitraum& z = astro[i];
        if (z.Start < c && z.Ende <= c)
            continue;
        cur.astro = i;
        const int64_t s = std::max(z.Start, c);
        const int64_t e = std::min(z.Ende, x);
        if (s < e) {
            if (!budget.Nehmen(1))
                return;
            kanal.Ergebnis.push_back({s, e, z.Zustand, q});
        }
        if (z.Ende >= x)
            return;
    }
}

void PeriodenSchneiden(int k, int segment, TZuschnittCursor& cur, TSimBudget& budget)
{
    TSimK& kanal = SimData.K[k];
    const TSimPeriode seg = kanal.Schichten[static_cast<std::size_t>(segment)];
    const int64_t a = seg.Start * 3600;
    const int64_t b = seg.Ende * 3600;
    const int32_t q = seg.Prog;
    const std::vector<TSimZeitraum>& list = kanal.P[q].Zeitraeume;

    std::size_t i = cur.periode[static_cast<std::size_t>(q)];
    while (i < list.size() && list[i].Start < a && list[i].Ende <= a)
        ++i;
    cur.periode[static_cast<std::size_t>(q)] = i;

    int64_t c = a;
    int64_t x = i < list.size() ? list[i].Start : b;
    for (;;) {
        x = std::min(x, b);
        if (c < x)
            AstroFuellen(kanal, c, x, q, cur, budget);
        if (i >= list.size() || list[i].Start >= b || budget.Erschoepft)
            return;
        // A period starting before the cursor overlaps the one before it:
        // that one stays in force until its end.
        const TSimZeitraum& z = list[i];
        const int64_t s = std::max(z.Start, c);
        const int64_t e = std::min(z.Ende, b);
        if (s < e) {
            if (!budget.Nehmen(1))
                return;
            kanal.Ergebnis.push_back({s, e, z.Zustand, z.Prog});
        }
        c = std::max(c, z.Ende);
        ++i;
        x = i < list.size() ? list[i].Start : b;
    }
}

// Appends the pulses and pauses of a cycle inside [a, b). The origin moves
// on by whole weeks to the last one not after a.
bool ZyklusAufteilen(std::vector<TSimZeitraum>& out, const TSimEreignis& z, int64_t a, int64_t b, int32_t q,
    TSimBudget& budget)
{
    constexpr int64_t W = WochenSekunden;
    const int64_t s0 = std::max(z.Start, a);
    const int64_t e0 = std::min(z.Ende, b);
    if (s0 >= e0)
        return true;
    // A cycle without a pause is one long pulse, one without a pulse one
    // long pause (such projects are refused before a simulation).
    if (z.Impuls <= 0 || z.Pause <= 0) {
        if (!budget.Nehmen(1))
            return false;
        out.push_back({s0, e0, z.Impuls > 0 ? SimZustand::TaktImpuls : SimZustand::TaktPause, q});
        return true;
    }
    int64_t o = z.Ursprung;
    if (o + W <= a)
        o += (a - o) / W * W;
    while (o + W <= a)
        o += W;
    const int64_t periode = z.Impuls + z.Pause;
    const int64_t ganze = s0 > o ? (s0 - o) / periode : 0;
    int64_t t = o + ganze * periode;
    const int64_t hoechstens = 2 * ((e0 - t) / periode + 2);
    if (!budget.Nehmen(hoechstens))
        return false;
    const std::size_t vorher = out.size();
    bool puls = true;
    int64_t u = t + z.Impuls;
    do {
        if (u > s0)
            out.push_back({std::max(t, s0), std::min(u, e0), puls ? SimZustand::TaktImpuls : SimZustand::TaktPause, q});
        t = u;
        u += puls ? z.Pause : z.Impuls;
        puls = !puls;
    } while (t < e0);
    budget.Zurueck(hoechstens - static_cast<int64_t>(out.size() - vorher));
    return true;
}

void EreignisseSchneiden(int k, int segment, TZuschnittCursor& cur, TSimBudget& budget)
{
    TSimK& kanal = SimData.K[k];
    const TSimPeriode seg = kanal.Schichten[static_cast<std::size_t>(segment)];
    const int64_t a = seg.Start * 3600;
    const int64_t b = seg.Ende * 3600;
    const int32_t q = seg.Prog;
    const std::size_t qi = static_cast<std::size_t>(q);
    const std::vector<TSimEreignis>& list = kanal.P[q].Ereignisse;
    std::vector<TSimZeitraum>& out = kanal.Ergebnis;
    const std::size_t m = out.size();

    TSimZustand s = cur.zustand[qi];
    int64_t c = a;
    const auto zustand = [&] {
        if (budget.Nehmen(1))
            out.push_back({c, 0, s, q});
    };

    // The starting point: the first event at or after a, or a pulse or cycle
    // still running at a; state events before it set the state.
    std::size_t i = cur.ereignis[qi];
    for (; i < list.size(); ++i) {
        const TSimEreignis& e = list[i];
        if (e.Start >= c) {
            zustand();
            break;
        }
        if (SimZustand::IstZustandsEreignis(e.Zustand))
            s = e.Zustand;
        else if (e.Ende > c)
            break;
    }
    cur.ereignis[qi] = i;
    cur.zustand[qi] = s;
    if (i == list.size())
        zustand();

    for (; i < list.size() && list[i].Start < b && !budget.Erschoepft; ++i) {
        const TSimEreignis& e = list[i];
        if ((e.Zustand & SimZustand::MaskeTakt) != 0) {
            if (!ZyklusAufteilen(out, e, a, b, q, budget))
                return;
            c = e.Ende;
            if (c <= b)
                zustand();
        } else if ((e.Zustand & SimZustand::MaskeImpuls) != 0) {
            const int64_t ps = std::max(e.Start, a);
            const int64_t pe = std::min(e.Ende, b);
            if (ps < pe && budget.Nehmen(1))
                out.push_back({ps, pe, e.Zustand, q});
            c = e.Ende;
            if (c <= b)
                zustand();
        } else {
            if (e.Start > c)
                c = e.Start;
            s = e.Zustand;
            zustand();
        }
    }

    // Each state lasts until the next entry; a state entry that would begin
    // after its end (a pulse or cycle ran past b) is dropped with the empty
    // ones.
    for (std::size_t j = m; j < out.size(); ++j)
        if (SimZustand::IstZustandsEreignis(out[j].Zustand))
            out[j].Ende = j + 1 < out.size() ? out[j + 1].Start : b;
    const auto leer = std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(m), out.end(),
        [](const TSimZeitraum& z) { return z.Start >= z.Ende; });
    out.erase(leer, out.end());
}

void KanalBerechnen(int k, const TAstroJahre* jahre, TSimBudget& budget)
{
    TSimK& kanal = SimData.K[k];
    const uint32_t art = DeviceInfo.KanalArt[k];
    const int n = Sonderprogramme();
    for (int p = 0; p <= n && !budget.Erschoepft; ++p) {
        if (art & KanalEreignisse)
            WochenprogrammEreignisse(k, p, budget);
        else if (art & KanalPerioden)
            PeriodenEreignisse(k, p, budget);
    }
    PeriodenEreignisse(k, n + 1, budget);
    if (art & KanalAstro) {
        if (jahre != nullptr)
            AstroEreignisse(k, *jahre, budget);
        else
            AstroEreignisse(k);
    }
    if (budget.Erschoepft || (art & (KanalEreignisse | KanalPerioden)) == 0)
        return;
    TZuschnittCursor cur;
    for (std::size_t i = 0; i < kanal.Schichten.size() && !budget.Erschoepft; ++i) {
        const int segment = static_cast<int>(i);
        if (!SegmentGueltig(k, segment))
            continue;
        if ((art & KanalPerioden) || kanal.Schichten[i].Prog == n + 1)
            PeriodenSchneiden(k, segment, cur, budget);
        else
            EreignisseSchneiden(k, segment, cur, budget);
    }
}

bool BrauchtAstroJahre()
{
    const int letzter = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = 1; k <= letzter; ++k)
        if ((DeviceInfo.KanalArt[k] & KanalAstro) && KanalGueltig(k) && AstroModus(k) != 2)
            return true;
    return false;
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
    TSimBudget budget;
    KanalBerechnen(k, nullptr, budget);
}

void PeriodenZuschneiden(int k, int segment)
{
    if (!SegmentGueltig(k, segment))
        return;
    TZuschnittCursor cur;
    TSimBudget budget;
    PeriodenSchneiden(k, segment, cur, budget);
}

void EreignisseZuschneiden(int k, int segment)
{
    if (!SegmentGueltig(k, segment))
        return;
    TZuschnittCursor cur;
    TSimBudget budget;
    EreignisseSchneiden(k, segment, cur, budget);
}

void SimulationBerechnen()
{
    SimData.Status = SimZeitraumPruefen();
    if (SimData.Status != SimStatus::Gueltig)
        return;
    SommerzeitIntervalle();
    const int letzter = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    TSimBudget budget;
    TAstroJahre jahre;
    if (BrauchtAstroJahre())
        jahre = AstroJahreBerechnen();
    for (int k = 1; k <= letzter; ++k) {
        KanalLoeschen(k);
        if (!KanalGueltig(k))
            continue;
        ProgrammPrioritaet(k, budget);
        if (!budget.Erschoepft)
            KanalBerechnen(k, &jahre, budget);
        if (budget.Erschoepft)
            break;
    }
    if (budget.Erschoepft) {
        // Nothing half-done stays behind, and the memory goes back.
        for (int k = 1; k <= MaxKanal; ++k) {
            TSimK& kanal = SimData.K[k];
            kanal.Ergebnis = {};
            kanal.Schichten = {};
            kanal.AstroZeitraeume = {};
            for (TSimP& p : kanal.P) {
                p.Perioden = {};
                p.Zeitraeume = {};
                p.Ereignisse = {};
            }
        }
        SimData.Status = SimStatus::ZuVieleEintraege;
    }
}
