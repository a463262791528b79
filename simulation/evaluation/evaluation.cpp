#include "evaluation/evaluation.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "engine/summer_phases.h"
#include "time/time_of_day.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr int64_t Tag = 86400;
constexpr int64_t Stunde = 3600;

void IntervallHinzu(std::vector<TTarifIntervall>& list, int64_t start, int64_t ende, int32_t art, int64_t d)
{
    ende = std::min(ende, d);
    if (ende != start)
        list.push_back({start, ende, art, 0});
}

// A tariff boundary on the wall clock moved onto the axis.
int64_t GrenzeVerschieben(int64_t x)
{
    const TSommerPhase ph = SommerzeitPhase(x);
    if (ph.Phase == 2 || ph.Phase == 3)
        return x - Stunde;
    if (ph.Phase == 1)
        return SimData.SommerSek[static_cast<std::size_t>(ph.Intervall)].Beginn;
    return x;
}

} // namespace

void TarifIntervalleBilden()
{
    std::vector<TTarifIntervall>& list = SimuWerte.Intervalle;
    list.clear();
    const int64_t zs = ZeitZuSekunden(SimuWerte.ZS);
    const int64_t ze = ZeitZuSekunden(SimuWerte.ZE);
    const int64_t d = SimData.Dauer;
    if (d <= 0)
        return;
    if (ze == zs) {
        IntervallHinzu(list, 0, d, 0, d);
    } else {
        // First interval, then alternating lengths and tariffs.
        const bool ueberMitternacht = ze < zs;
        int64_t ende = ueberMitternacht ? ze : zs;
        int32_t art = ueberMitternacht ? 0 : 1;
        const int64_t fenster = ueberMitternacht ? zs - ze : ze - zs;
        const std::array<int64_t, 2> laengen{fenster, Tag - fenster};
        IntervallHinzu(list, 0, ende, art, d);
        for (int i = 0; ende < d; ++i) {
            art = 1 - art;
            const int64_t start = ende;
            ende = start + laengen[static_cast<std::size_t>(i % 2)];
            IntervallHinzu(list, start, ende, art, d);
        }
    }
    if (list.empty())
        return;
    list.front().Start = GrenzeVerschieben(list.front().Start);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int64_t x = GrenzeVerschieben(list[i].Ende);
        list[i].Ende = x;
        if (i + 1 < list.size())
            list[i + 1].Start = x;
    }
}

void KanalReset(int k)
{
    if (!decltype(SimuWerte.Kanal)::Contains(k))
        return;
    TAuswKanal& a = SimuWerte.Kanal[k];
    a.Schaltungen = 0;
    a.SekHT = 0;
    a.kWhHT = 0;
    a.KostenHT = 0;
    a.SekNT = 0;
    a.kWhNT = 0;
    a.KostenNT = 0;
    SimuWerte.Gesamt = 0;
}

void KanalAuswerten(int k)
{
    if (!decltype(SimuWerte.Kanal)::Contains(k))
        return;
    TAuswKanal& a = SimuWerte.Kanal[k];
    const std::vector<TTarifIntervall>& iv = SimuWerte.Intervalle;
    TSimZustand vorher = 0;
    // The results come in time order, so the search for the interval of an
    // entry goes on from the previous one.
    std::size_t j = 0;
    int64_t letzterStart = INT64_MIN;
    for (const TSimZeitraum& e : SimData.K[k].Ergebnis) {
        if (SimZustand::IstEin(e.Zustand) && !iv.empty()) {
            if (e.Start < letzterStart)
                j = 0;
            letzterStart = e.Start;
            while (j < iv.size() && iv[j].Ende <= e.Start)
                ++j;
            // In no interval: the first one counts.
            const std::size_t erstes = j < iv.size() && iv[j].Start <= e.Start ? j : 0;
            for (std::size_t i = erstes; i < iv.size(); ++i) {
                // An entry before the first interval adds nothing there.
                const int64_t ueberlapp = std::min(e.Ende, iv[i].Ende) - std::max(iv[i].Start, e.Start);
                if (ueberlapp > 0) {
                    if (iv[i].Art != 0)
                        a.SekNT += ueberlapp;
                    else
                        a.SekHT += ueberlapp;
                }
                if (iv[i].Ende >= e.Ende)
                    break;
            }
        }
        if (SimZustand::IstEin(e.Zustand) && !SimZustand::IstEin(vorher))
            ++a.Schaltungen;
        vorher = e.Zustand;
    }
    a.kWhHT = static_cast<double>(a.SekHT) / 3600.0 * a.Po / 1000.0;
    a.kWhNT = static_cast<double>(a.SekNT) / 3600.0 * a.Po / 1000.0;
    a.KostenHT = a.kWhHT * SimuWerte.PH;
    a.KostenNT = a.kWhNT * SimuWerte.PN;
}

void Auswerten()
{
    if (SimData.Status != SimStatus::Gueltig)
        return;
    TarifIntervalleBilden();
    const int letzter = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = 1; k <= letzter; ++k) {
        KanalReset(k);
        KanalAuswerten(k);
    }
    int64_t h = DauerStunden(SimData.Start, SimData.Ende);
    if (IstSommerzeit(h))
        h -= 1;
    if (IstSommerzeit(0))
        h += 1;
    SimuWerte.Gesamt = h * Stunde;
}
