#include "evaluation/evaluation.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "engine/simulation_run.h"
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

namespace {

// Evaluates one channel's result entry by entry, so that it can take the
// result in pieces as a streamed run hands it over.
class TKanalAuswerter {
public:
    explicit TKanalAuswerter(TAuswKanal& a)
        : a_(a)
        , iv_(SimuWerte.Intervalle)
    {
    }

    void Eintrag(const TSimZeitraum& e)
    {
        const bool ein = SimZustand::IstEin(e.Zustand);
        if (ein && !iv_.empty())
            Tarife(e);
        if (ein && !SimZustand::IstEin(vorher_))
            ++a_.Schaltungen;
        vorher_ = e.Zustand;
    }

    void Abschluss()
    {
        a_.kWhHT = static_cast<double>(a_.SekHT) / 3600.0 * a_.Po / 1000.0;
        a_.kWhNT = static_cast<double>(a_.SekNT) / 3600.0 * a_.Po / 1000.0;
        a_.KostenHT = a_.kWhHT * SimuWerte.PH;
        a_.KostenNT = a_.kWhNT * SimuWerte.PN;
    }

private:
    void Tarife(const TSimZeitraum& e)
    {
        // The results come in time order, so the search for the interval
        // of an entry goes on from the previous one.
        if (e.Start < letzterStart_)
            j_ = 0;
        letzterStart_ = e.Start;
        while (j_ < iv_.size() && iv_[j_].Ende <= e.Start)
            ++j_;
        // In no interval: the first one counts.
        const std::size_t erstes = j_ < iv_.size() && iv_[j_].Start <= e.Start ? j_ : 0;
        for (std::size_t i = erstes; i < iv_.size(); ++i) {
            // An entry before the first interval adds nothing there.
            const int64_t ueberlapp = std::min(e.Ende, iv_[i].Ende) - std::max(iv_[i].Start, e.Start);
            if (ueberlapp > 0) {
                if (iv_[i].Art != 0)
                    a_.SekNT += ueberlapp;
                else
                    a_.SekHT += ueberlapp;
            }
            if (iv_[i].Ende >= e.Ende)
                break;
        }
    }

    TAuswKanal& a_;
    const std::vector<TTarifIntervall>& iv_;
    TSimZustand vorher_ = 0;
    std::size_t j_ = 0;
    int64_t letzterStart_ = INT64_MIN;
};

void GesamtSetzen()
{
    int64_t h = DauerStunden(SimData.Start, SimData.Ende);
    if (IstSommerzeit(h))
        h -= 1;
    if (IstSommerzeit(0))
        h += 1;
    SimuWerte.Gesamt = h * Stunde;
}

} // namespace

void KanalAuswerten(int k)
{
    if (!decltype(SimuWerte.Kanal)::Contains(k))
        return;
    TKanalAuswerter auswerter(SimuWerte.Kanal[k]);
    for (const TSimZeitraum& e : SimData.K[k].Ergebnis)
        auswerter.Eintrag(e);
    auswerter.Abschluss();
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
    GesamtSetzen();
}

void SimulationAuswerten()
{
    TSimulationsLauf lauf;
    if (!lauf.Gueltig())
        return;
    TarifIntervalleBilden();
    const int letzter = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = 1; k <= letzter; ++k) {
        KanalReset(k);
        TKanalAuswerter auswerter(SimuWerte.Kanal[k]);
        lauf.Kanal(k, [&auswerter](std::span<const TSimZeitraum> teil) {
            for (const TSimZeitraum& e : teil)
                auswerter.Eintrag(e);
        });
        auswerter.Abschluss();
    }
    GesamtSetzen();
}
