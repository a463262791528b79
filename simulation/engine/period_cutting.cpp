#include "engine/period_cutting.h"

#include "devices/device_info.h"
#include "engine/program_timelines.h"

#include <algorithm>

namespace {

// Fills [c, x) from the astro timeline; a channel without one leaves the
// gap empty.
void AstroFuellen(const TSimK& kanal, int64_t c, int64_t x, int32_t q, std::size_t& cursor, TErgebnisSenke& out)
{
    const std::vector<TSimZeitraum>& astro = kanal.AstroZeitraeume;
    std::size_t i = cursor;
    while (i < astro.size() && astro[i].Start < c && astro[i].Ende <= c)
        ++i;
    for (; i < astro.size(); ++i) {
        const TSimZeitraum& z = astro[i];
        if (z.Start < c && z.Ende <= c)
            continue;
        cursor = i;
        const int64_t s = std::max(z.Start, c);
        const int64_t e = std::min(z.Ende, x);
        if (s < e)
            out.Fest({s, e, z.Zustand, q});
        if (z.Ende >= x)
            return;
    }
}

} // namespace

void PeriodenSchneiden(const TSimK& kanal, std::span<const TSimZeitraum> list, const TSimPeriode& seg,
    std::size_t& index, std::size_t& astro, TErgebnisSenke& out)
{
    const int64_t a = seg.Start * 3600;
    const int64_t b = seg.Ende * 3600;
    const int32_t q = seg.Prog;

    std::size_t i = index;
    while (i < list.size() && list[i].Start < a && list[i].Ende <= a)
        ++i;
    index = i;

    int64_t c = a;
    int64_t x = i < list.size() ? list[i].Start : b;
    for (;;) {
        x = std::min(x, b);
        if (c < x)
            AstroFuellen(kanal, c, x, q, astro, out);
        if (i >= list.size() || list[i].Start >= b)
            return;
        // A period starting before the cursor overlaps the one before it:
        // that one stays in force until its end.
        const TSimZeitraum& z = list[i];
        const int64_t s = std::max(z.Start, c);
        const int64_t e = std::min(z.Ende, b);
        if (s < e)
            out.Fest({s, e, z.Zustand, z.Prog});
        c = std::max(c, z.Ende);
        ++i;
        x = i < list.size() ? list[i].Start : b;
    }
}

void PeriodenSchneiden(const TSimK& kanal, const TSimPeriode& seg, TZuschnittCursor& cur, TErgebnisSenke& out)
{
    const std::size_t q = static_cast<std::size_t>(seg.Prog);
    PeriodenSchneiden(kanal, kanal.P[seg.Prog].Zeitraeume, seg, cur.periode[q], cur.astro, out);
}

TPeriodenZuschnitt::TPeriodenZuschnitt(int k, const TPhasenTabelle& phasen)
    : k_(k)
    , phasen_(phasen)
{
}

TPeriodenZuschnitt::~TPeriodenZuschnitt() = default;

void TPeriodenZuschnitt::Segment(TSimK& kanal, const TSimPeriode& seg, TErgebnisSenke& out)
{
    const std::size_t q = static_cast<std::size_t>(seg.Prog);
    const int n = std::min<int>(DeviceInfo.Programme, MaxProgramm);
    // The holiday period and the permanent programs are one period each.
    const bool wochen = seg.Prog <= n && !DauerProgramm(seg.Prog);
    if (wochen && !ganz_[q]) {
        if (fenster_[q] == nullptr)
            fenster_[q] = std::make_unique<TPeriodenFenster>(k_, seg.Prog);
        TPeriodenFenster& f = *fenster_[q];
        if (f.Moeglich()) {
            if (f.Abdecken(seg.Start * 3600, seg.Ende * 3600, phasen_, arbeit_))
                cur_.periode[q] = 0;
            PeriodenSchneiden(kanal, f.Liste(), seg, cur_.periode[q], cur_.astro, out);
            return;
        }
    }
    if (!ganz_[q]) {
        PeriodenEreignisse(k_, seg.Prog);
        ganz_[q] = true;
    }
    PeriodenSchneiden(kanal, seg, cur_, out);
}
