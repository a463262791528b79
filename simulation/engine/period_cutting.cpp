#include "engine/period_cutting.h"

#include "devices/device_info.h"
#include "engine/program_timelines.h"

#include <algorithm>

namespace {

// The periods of a list from one of them on, as TMusterLauf gives those of
// the week.
struct TListenLauf {
    const TSimZeitraum* z;
    const TSimZeitraum* ende;

    bool Da() const { return z != ende; }
    TSimZeitraum Jetzt() const { return *z; }
    void Weiter() { ++z; }
};

// Segment [a, b) of program q: the periods from `lauf` on (the ones before
// it end before a), the astro timeline in the gaps between them.
template <typename Lauf>
void Schneiden(Lauf& lauf, int64_t a, int64_t b, int32_t q, TAstroZeiger& astro, TSegmentSchreiber& schreiben)
{
    // Fills [c, x) from the astro timeline; a channel without one leaves
    // the gap empty.
    const auto fuellen = [&](int64_t c, int64_t x) {
        for (const TSimZeitraum* z = astro.bei;; ++z) {
            while (z != astro.ende && z->Start < c && z->Ende <= c)
                ++z;
            if (z == astro.ende)
                return;
            astro.bei = z;
            const TSimZeitraum w = *z;
            const int64_t s = std::max(w.Start, c);
            const int64_t e = std::min(w.Ende, x);
            if (s < e)
                schreiben({s, e, w.Zustand, q});
            if (w.Ende >= x)
                return;
        }
    };
    int64_t c = a;
    for (; lauf.Da(); lauf.Weiter()) {
        const TSimZeitraum z = lauf.Jetzt();
        const int64_t x = std::min(z.Start, b);
        if (c < x)
            fuellen(c, x);
        if (z.Start >= b)
            return;
        // A period starting before the cursor overlaps the one before it:
        // that one stays in force until its end.
        const int64_t s = std::max(z.Start, c);
        const int64_t e = std::min(z.Ende, b);
        if (s < e)
            schreiben({s, e, z.Zustand, z.Prog});
        c = std::max(c, z.Ende);
    }
    if (c < b)
        fuellen(c, b);
}

// The same from `list`, from where the segment before left it.
inline void ListeSchneiden(std::span<const TSimZeitraum> list, const TSimPeriode& seg, std::size_t& index,
    TAstroZeiger& astro, TSegmentSchreiber& schreiben)
{
    const int64_t a = seg.Start * 3600;
    const int64_t b = seg.Ende * 3600;
    std::size_t i = index;
    while (i < list.size() && list[i].Start < a && list[i].Ende <= a)
        ++i;
    index = i;
    TListenLauf lauf{list.data() + i, list.data() + list.size()};
    Schneiden(lauf, a, b, seg.Prog, astro, schreiben);
}

} // namespace

TErgebnisSenke::TPlatz TSegmentSchreiber::Nachschub(TErgebnisSenke& senke, TSimZeitraum* ziel, int64_t start)
{
    if (ziel == nullptr)
        senke.ZustandBeenden(start);
    else
        senke.Belegt(ziel);
    return senke.Platz(1);
}

void PeriodenSchneiden(const TSimK& kanal, std::span<const TSimZeitraum> list, const TSimPeriode& seg,
    std::size_t& index, std::size_t& astro, TErgebnisSenke& out)
{
    TSegmentSchreiber schreiben(out);
    TAstroZeiger zeiger(kanal.AstroZeitraeume, astro);
    ListeSchneiden(list, seg, index, zeiger, schreiben);
    astro = zeiger.Index();
    schreiben.Ende();
}

void PeriodenSchneiden(const TSimK& kanal, const TSimPeriode& seg, TZuschnittCursor& cur, TErgebnisSenke& out)
{
    const std::size_t q = static_cast<std::size_t>(seg.Prog);
    PeriodenSchneiden(kanal, kanal.P[seg.Prog].Zeitraeume, seg, cur.periode[q], cur.astro, out);
}

TPeriodenZuschnitt::TPeriodenZuschnitt() = default;

TPeriodenZuschnitt::~TPeriodenZuschnitt() = default;

void TPeriodenZuschnitt::Beginnen(int k, const TPhasenTabelle& phasen)
{
    k_ = k;
    phasen_ = &phasen;
    cur_ = {};
    for (TProgramm& p : programme_)
        p = {};
}

void TPeriodenZuschnitt::Segment(TSimK& kanal, std::size_t index, TErgebnisSenke& out)
{
    Abschnitte(kanal, index, index + 1, out);
}

void TPeriodenZuschnitt::Segmente(TSimK& kanal, TErgebnisSenke& out)
{
    Abschnitte(kanal, 0, kanal.Schichten.size(), out);
}

void TPeriodenZuschnitt::Abschnitte(TSimK& kanal, std::size_t von, std::size_t bis, TErgebnisSenke& out)
{
    // One writer and one astro cursor for all of them: nothing else takes
    // entries in between.
    TSegmentSchreiber schreiben(out);
    TAstroZeiger astro(kanal.AstroZeitraeume, cur_.astro);
    // Nothing below changes the segments.
    const TSimPeriode* const schichten = kanal.Schichten.data();
    bis = std::min(bis, kanal.Schichten.size());
    for (std::size_t i = von; i < bis; ++i) {
        const TSimPeriode& seg = schichten[i];
        if (!decltype(kanal.P)::Contains(seg.Prog) || seg.Ende <= seg.Start)
            continue;
        const std::size_t q = static_cast<std::size_t>(seg.Prog);
        TPeriodenFenster* const fenster = Fenster(seg);
        std::span<const TSimZeitraum> list;
        if (fenster == nullptr) {
            list = kanal.P[seg.Prog].Zeitraeume;
        } else {
            const int64_t a = seg.Start * 3600;
            const int64_t b = seg.Ende * 3600;
            TMusterLauf lauf;
            if (fenster->AusMuster(a, b, *phasen_, lauf)) {
                Schneiden(lauf, a, b, seg.Prog, astro, schreiben);
                continue;
            }
            if (!fenster->Deckt(a, b)) {
                fenster->Abdecken(a, b, Weiter(kanal, i), *phasen_, arbeit_);
                cur_.periode[q] = 0;
            }
            list = fenster->Liste();
        }
        ListeSchneiden(list, seg, cur_.periode[q], astro, schreiben);
    }
    cur_.astro = astro.Index();
    schreiben.Ende();
}

TPeriodenFenster* TPeriodenZuschnitt::FensterAnlegen(const TSimPeriode& seg)
{
    TProgramm& p = programme_[static_cast<std::size_t>(seg.Prog)];
    p.geprueft = true;
    const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    // The holiday period and the permanent programs are one period each.
    if (seg.Prog <= n && !DauerProgramm(seg.Prog)) {
        p.fenster = std::make_unique<TPeriodenFenster>(k_, seg.Prog, arbeit_);
        if (!p.fenster->Moeglich())
            p.fenster.reset();
    }
    if (p.fenster == nullptr)
        PeriodenEreignisse(k_, seg.Prog, *phasen_);
    return p.fenster.get();
}

int64_t TPeriodenZuschnitt::Weiter(const TSimK& kanal, std::size_t index) const
{
    // A program in force again soon after takes its next segments into the
    // same build: a build costs more than the day of ranges between them.
    // Not across a change of summer time, which a build wholly in standard
    // time or wholly in one summer need not look at.
    constexpr int64_t Luecke = 86400;
    constexpr int64_t Hoechstens = 28 * 86400;
    const TSimPeriode& seg = kanal.Schichten[index];
    const int64_t a = seg.Start * 3600;
    int64_t bis = seg.Ende * 3600;
    const int64_t grenze = TPeriodenFenster::GleicheVerschiebungBis(*phasen_, a, bis + 3600);
    for (std::size_t j = index + 1; j < kanal.Schichten.size(); ++j) {
        const TSimPeriode& s = kanal.Schichten[j];
        if (s.Start * 3600 - bis > Luecke)
            break;
        if (s.Prog != seg.Prog || s.Ende <= s.Start)
            continue;
        const int64_t e = s.Ende * 3600;
        if (e - a > Hoechstens || e + 3600 >= grenze)
            break;
        bis = e;
    }
    return bis;
}
