#include "evaluation/evaluation.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "engine/simulation_run.h"
#include "engine/summer_phases.h"
#include "time/time_of_day.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr int64_t Tag = 86400;
constexpr int64_t Stunde = 3600;

void IntervallHinzu(std::vector<TTarifIntervall>& list, int64_t start, int64_t ende, int32_t art, int64_t d)
{
    ende = std::min(ende, d);
    if (ende != start)
        list.push_back({start, ende, art, 0});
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
    list.front().Start = AchseAusWandzeit(SimData.SommerSek, list.front().Start);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int64_t x = AchseAusWandzeit(SimData.SommerSek, list[i].Ende);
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

// Evaluates one channel's result piece by piece, so that it can take the
// result as a streamed run hands it over. The sums live in locals while a
// piece is walked: kept in the channel's record, every addition would be a
// store the compiler cannot keep in a register.
class TKanalAuswerter {
public:
    explicit TKanalAuswerter(TAuswKanal& a)
        : a_(a)
        , iv_(SimuWerte.Intervalle)
    {
    }

    void Teil(std::span<const TSimZeitraum> teil)
    {
        // What changes at every entry lives in locals of its own: kept in
        // the record, which the rare search below gets, every entry would
        // store and load it again.
        int32_t schaltungen = stand_.schaltungen;
        bool vorherEin = stand_.vorherEin;
        if (iv_.empty()) {
            for (const TSimZeitraum& e : teil) {
                const bool ein = SimZustand::IstEin(e.Zustand);
                schaltungen += static_cast<int32_t>(ein && !vorherEin);
                vorherEin = ein;
            }
        } else {
            int64_t von = stand_.von;
            int64_t bis = stand_.bis;
            int64_t hier = 0; // on seconds inside that interval
            for (const TSimZeitraum& e : teil) {
                const bool ein = SimZustand::IstEin(e.Zustand);
                schaltungen += static_cast<int32_t>(ein && !vorherEin);
                vorherEin = ein;
                if (!ein)
                    continue;
                // Most entries lie inside the tariff interval of the one
                // before.
                if (von <= e.Start && e.Ende <= bis) [[likely]] {
                    hier += e.Ende - e.Start;
                    continue;
                }
                stand_.sek[stand_.art] += hier;
                hier = 0;
                Tarife(e, stand_);
                von = stand_.von;
                bis = stand_.bis;
            }
            stand_.sek[stand_.art] += hier;
        }
        stand_.schaltungen = schaltungen;
        stand_.vorherEin = vorherEin;
    }

    void Abschluss()
    {
        a_.Schaltungen += stand_.schaltungen;
        a_.SekHT += stand_.sek[0];
        a_.SekNT += stand_.sek[1];
        a_.kWhHT = static_cast<double>(a_.SekHT) / 3600.0 * a_.Po / 1000.0;
        a_.kWhNT = static_cast<double>(a_.SekNT) / 3600.0 * a_.Po / 1000.0;
        a_.KostenHT = a_.kWhHT * SimuWerte.PH;
        a_.KostenNT = a_.kWhNT * SimuWerte.PN;
    }

private:
    struct TStand {
        std::array<int64_t, 2> sek{}; // high tariff, low tariff
        int32_t schaltungen = 0;
        bool vorherEin = false;
        // The tariff interval of the previous entry and its bounds (before
        // the first entry and past the last interval: none).
        std::size_t j = 0;
        int64_t von = INT64_MAX;
        int64_t bis = INT64_MIN;
        std::size_t art = 0;
    };

    void Laden(TStand& s) const
    {
        if (s.j < iv_.size()) {
            s.von = iv_[s.j].Start;
            s.bis = iv_[s.j].Ende;
            s.art = iv_[s.j].Art != 0 ? 1 : 0;
        } else {
            s.von = INT64_MAX;
            s.bis = INT64_MAX;
        }
    }

    // An on entry outside the interval of the one before. The intervals
    // follow one another without gaps, so the search for the entry's
    // interval goes on from there; one that reaches into the next interval
    // is split.
    [[gnu::noinline]] void Tarife(const TSimZeitraum& e, TStand& s) const
    {
        if (s.bis <= e.Start) {
            const std::size_t n = iv_.size();
            while (s.j < n && iv_[s.j].Ende <= e.Start)
                ++s.j;
            Laden(s);
            if (s.von <= e.Start && e.Ende <= s.bis) {
                s.sek[s.art] += e.Ende - e.Start;
                return;
            }
        }
        // An entry before the interval of the one before (the results of a
        // channel come in time order, so hardly ever) is summed from the
        // first; in no interval, it adds nothing.
        const std::size_t erstes = s.von <= e.Start ? s.j : 0;
        for (std::size_t i = erstes; i < iv_.size(); ++i) {
            const int64_t ueberlapp = std::min(e.Ende, iv_[i].Ende) - std::max(iv_[i].Start, e.Start);
            if (ueberlapp > 0)
                s.sek[iv_[i].Art != 0 ? 1 : 0] += ueberlapp;
            if (iv_[i].Ende >= e.Ende)
                break;
        }
    }

    TAuswKanal& a_;
    const std::vector<TTarifIntervall>& iv_;
    TStand stand_;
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
    auswerter.Teil(SimData.K[k].Ergebnis);
    auswerter.Abschluss();
}

void Auswerten()
{
    if (SimData.Status != SimStatus::Gueltig)
        return;
    TarifIntervalleBilden();
    // Last channel first: the run wrote its result last, and most of it is
    // still in the cache. Each channel is evaluated on its own.
    const int letzter = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = letzter; k >= 1; --k) {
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
        lauf.Kanal(k, [&auswerter](std::span<const TSimZeitraum> teil) { auswerter.Teil(teil); });
        auswerter.Abschluss();
    }
    GesamtSetzen();
}
