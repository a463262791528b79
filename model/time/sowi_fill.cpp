#include "time/sowi_fill.h"

#include "time/calendar.h"
#include "time/summer_time.h"

#include <algorithm>

namespace {

constexpr int32_t IsraelStundeVor = 2;
constexpr int32_t IsraelStundeZurueck = 1;

} // namespace

TDatum SoWiRegelDatum(int year, int32_t kind, const TDatum& rule, int32_t weekday)
{
    const int month = std::clamp<int>(rule.Monat, 1, 12);
    int day = 1;
    if (kind == SoWiRegelFestDatum)
        day = std::clamp<int>(rule.Tag, 1, TageImMonat(year, month));
    else
        day = NthWeekdayOfMonth(TDatum{static_cast<uint16_t>(year), static_cast<uint16_t>(month), rule.Tag}, weekday);
    return TDatum{static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
}

void SoWiTabFuellen(TSoWiTab& tab, int art, const TSoWiRegel& regel, int from, int to, const QByteArray& eigenerName)
{
    const int erstes = std::max(from, ErstesJahr);
    const int letztes = std::min(to, LetztesJahr);
    for (int y = erstes; y <= letztes; ++y) {
        TSoWiZeile& z = tab.Zeilen[y];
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
        tab.Na = eigenerName;
    else if (erstes <= letztes)
        tab.Na = "ISRAEL";
}
