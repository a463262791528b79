#include "engine/period_cutting.h"

#include <algorithm>

namespace {

// Fills [c, x) from the astro timeline; a channel without one leaves the
// gap empty.
void AstroFuellen(const TSimK& kanal, int64_t c, int64_t x, int32_t q, TZuschnittCursor& cur, TErgebnisSenke& out)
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
        if (s < e)
            out.Fest({s, e, z.Zustand, q});
        if (z.Ende >= x)
            return;
    }
}

} // namespace

void PeriodenSchneiden(const TSimK& kanal, const TSimPeriode& seg, TZuschnittCursor& cur, TErgebnisSenke& out)
{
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
            AstroFuellen(kanal, c, x, q, cur, out);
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
