/*
 * Sums the fixed widths, the frame margin and one line per shown column apart from the yielding
 * widths. When they overflow the given room, it narrows every yielding column by one shared
 * factor.
 */
#include "grid/column_fit.h"

#include <algorithm>
#include <cmath>

std::vector<int> SpaltenEinpassen(const std::vector<TSpalte>& spalten, int rand, int platz, double anteil)
{
    std::vector<int> breiten;
    int fest = rand;
    int nachgebend = 0;
    for (const TSpalte& s : spalten) {
        breiten.push_back(s.Breite);
        if (s.Breite < 0)
            continue;
        (s.Nachgeben ? nachgebend : fest) += s.Breite;
        fest += 1; // the grid line
    }
    if (fest + nachgebend <= platz || nachgebend == 0)
        return breiten;
    // The factor is clamped to between `anteil` and 1. With platz 1000, fest 400 and nachgebend
    // 800 it is 0.75, so a 300-px column becomes 225 unless its Mindest is larger.
    const double faktor = std::clamp(static_cast<double>(platz - fest) / nachgebend, anteil, 1.0);
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        const TSpalte& s = spalten[i];
        if (s.Breite >= 0 && s.Nachgeben)
            breiten[i] = std::max(static_cast<int>(std::floor(s.Breite * faktor)), std::min(s.Mindest, s.Breite));
    }
    return breiten;
}
