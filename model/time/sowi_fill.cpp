/*
 * Fills the own summer/winter table year by year, either with days from the user's rule through
 * SoWiRegelDatum or with Israel's precomputed days at fixed hours, then names the table.
 */
#include "time/sowi_fill.h"

#include "time/calendar.h"
#include "time/summer_time.h"
#include "texts/name_text.h"

#include <algorithm>

namespace {

constexpr int32_t IsraelStundeVor = 2;
constexpr int32_t IsraelStundeZurueck = 1;

} // namespace

void SoWiTabFuellen(TSoWiTab& tab, int art, const TSoWiRegel& regel, int from, int to, const QString& eigenerName)
{
    // Narrowing to ErstesJahr..LetztesJahr keeps tab.Zeilen[y] and IsraelSoWiTable[y] in range; an
    // empty range leaves every row unchanged.
    const int erstes = std::max(from, ErstesJahr);
    const int letztes = std::min(to, LetztesJahr);
    for (int y = erstes; y <= letztes; ++y) {
        TSoWiZeile& z = tab.Zeilen[y];
        // Marks the row active, which SoWiActive and EvalSoWiYear require before the row is used.
        z.A = 1;
        if (art == SoWiFuellIsrael) {
            const TIsraelSoWiZeile& i = IsraelSoWiTable[y];
            z.WD = TDatum{static_cast<uint16_t>(y), i.BeginnMonat, i.BeginnTag};
            z.WSt = IsraelStundeVor;
            z.SD = TDatum{static_cast<uint16_t>(y), i.EndeMonat, i.EndeTag};
            z.SSt = IsraelStundeZurueck;
        } else {
            z.WD = SoWiRegelDatum(y, regel.SWEr, regel.SWS, regel.SWo);
            z.WSt = regel.SSt.Stunde;
            z.SD = SoWiRegelDatum(y, regel.SSEr, regel.SSW, regel.SSWo);
            z.SSt = regel.SSSt.Stunde;
        }
    }
    if (art != SoWiFuellIsrael)
        tab.Na = SoWiTabName(eigenerName);
    else if (erstes <= letztes)
        tab.Na = "ISRAEL";
}
