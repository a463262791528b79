#include "engine/astro_timeline.h"

#include "time/calendar.h"
#include "engine/summer_phases.h"
#include "project/project_globals.h"
#include "time/time_of_day.h"

#include <algorithm>
#include <span>

namespace {

constexpr int64_t Tag = 86400;
constexpr int64_t Stunde = 3600;

int TagImJahr(const TDatum& d)
{
    return static_cast<int>(TagAusDatum(d) - TagAusDatum(TDatum{d.Jahr, 1, 1})) + 1;
}

int TageImJahr(int year)
{
    const uint16_t y = static_cast<uint16_t>(year);
    return static_cast<int>(TagAusDatum(TDatum{static_cast<uint16_t>(y + 1), 1, 1}) - TagAusDatum(TDatum{y, 1, 1}));
}

TDatum TagVor(const TDatum& d)
{
    return DatumAusTag(TagAusDatum(d) - 1);
}

struct TAstroLeser {
    std::vector<TSimZeitraum>& list;
    int modus;
    int64_t impuls;
    bool morgens;
    bool abends;
    // The states that follow a sunrise and a sunset (modes 0 and 1).
    TSimZustand nachAufgang = modus == 1 ? SimZustand::AstroEin : SimZustand::AstroAus;
    TSimZustand nachUntergang = modus == 1 ? SimZustand::AstroAus : SimZustand::AstroEin;

    static int64_t Zeitpunkt(int64_t d, const TZeit& t, bool sommer)
    {
        return d * Tag + ZeitZuSekunden(t) - (sommer ? Stunde : 0);
    }

    // The entry before lasts until z starts. An astro pulse longer than the
    // time to the next sunrise or sunset is cut there, and the astro off
    // that would have followed it goes: the timeline never overlaps.
    void Anhaengen(const TSimZeitraum& z)
    {
        while (!list.empty() && list.back().Start > z.Start)
            list.pop_back();
        if (!list.empty())
            list.back().Ende = z.Start;
        list.push_back(z);
    }

    // sunriseType: the state that follows a sunrise (astro off in mode 0).
    void Ereignis(int64_t d, const TZeit& t, bool sommer, bool sunriseType)
    {
        if (t.Stunde >= 24)
            return;
        Anhaengen({Zeitpunkt(d, t, sommer), 0, sunriseType ? nachAufgang : nachUntergang, 0});
    }

    void Puls(int64_t d, const TZeit& t, bool sommer, bool morning)
    {
        if (t.Stunde >= 24 || !(morning ? morgens : abends))
            return;
        const int64_t start = Zeitpunkt(d, t, sommer);
        const int64_t limit = (d + 1) * Tag - (sommer ? Stunde : 0);
        const int64_t ende = std::min(start + impuls, limit);
        Anhaengen({start, ende, SimZustand::AstroImpuls, 0});
        list.push_back({ende, 0, SimZustand::AstroAus, 0});
    }
};

// jahr(y): the astro year y of channel k, or none.
template <typename TJahrQuelle>
void AstroZeitleiste(int k, const TJahrQuelle& jahr)
{
    std::vector<TSimZeitraum>& list = SimData.K[k].AstroZeitraeume;
    const int modus = AstroModus(k);
    const int64_t n = TagAusDatum(SimData.Ende.Datum) - TagAusDatum(SimData.Start.Datum);
    // The timeline begins where the run's layering begins: an hour before
    // the first day's 00:00 when the run starts in summer time. Taken from
    // the clock of the day before, it would begin at 00:00 on the day after
    // summer time begins; taken from the first day's 00:00, it would do so
    // where the clocks go back at 01:00 (that 00:00 counts as winter time).
    // Either left the run's first hour without astro states.
    const bool sommer = IstSommerzeit(0);
    if (modus == 2) {
        list.push_back({sommer ? -Stunde : 0, n * Tag, SimZustand::AstroInaktiv, 0});
        return;
    }
    TAstroLeser leser{list, modus, ZeitZuSekunden(Data.K[k].IZ), AstroPulseMorning(k), AstroPulseEvening(k)};
    // Two events a day, or two pulses of two entries each.
    list.reserve(static_cast<std::size_t>((modus == 3 ? 4 : 2) * (n + 2) + 1));

    const TDatum vortag = TagVor(SimData.Start.Datum);
    const TAstroJahr* jahrVor = jahr(vortag.Jahr);
    if (jahrVor == nullptr)
        return;
    const TAstroTag& vor = jahrVor->Tag[std::clamp(TagImJahr(vortag), 1, 366)];
    if (modus == 3) {
        leser.Puls(-1, vor.Aufgang, vor.AufgangSommer != 0, true);
        leser.Puls(-1, vor.Untergang, vor.UntergangSommer != 0, false);
        if (list.empty())
            leser.Ereignis(0, TZeit{}, sommer, true);
    } else {
        leser.Ereignis(0, TZeit{}, sommer, ZeitZuMinuten(vor.Untergang) == PolarTag);
    }

    // The days are walked by their number in the year; the year's table is
    // looked up once per year.
    int jahrZahl = SimData.Start.Datum.Jahr;
    int tagImJahr = TagImJahr(SimData.Start.Datum);
    int tageImJahr = TageImJahr(jahrZahl);
    const TAstroJahr* j = jahr(jahrZahl);
    for (int64_t d = 0; d <= n; ++d) {
        if (tagImJahr > tageImJahr) {
            ++jahrZahl;
            tagImJahr = 1;
            tageImJahr = TageImJahr(jahrZahl);
            j = jahr(jahrZahl);
        }
        if (j == nullptr)
            return;
        const TAstroTag& t = j->Tag[std::clamp(tagImJahr, 1, 366)];
        ++tagImJahr;
        if (modus == 3) {
            leser.Puls(d, t.Aufgang, t.AufgangSommer != 0, true);
            leser.Puls(d, t.Untergang, t.UntergangSommer != 0, false);
        } else {
            leser.Ereignis(d, t.Aufgang, t.AufgangSommer != 0, true);
            leser.Ereignis(d, t.Untergang, t.UntergangSommer != 0, false);
        }
    }
    if (!list.empty())
        list.back().Ende = (n + 1) * Tag;
}

} // namespace

const TAstroJahr* TAstroJahre::Kanal(int year, int k) const
{
    const auto it = std::lower_bound(Kanaele.begin(), Kanaele.end(), k);
    const int64_t y = int64_t{year} - ErstesJahr;
    if (it == Kanaele.end() || *it != k || y < 0)
        return nullptr;
    const std::size_t i = static_cast<std::size_t>(y) * Sorten + Sorte[static_cast<std::size_t>(it - Kanaele.begin())];
    return i < Jahre.size() ? &Jahre[i] : nullptr;
}

TAstroJahre AstroJahreBerechnen(std::vector<int> kanaele)
{
    TAstroJahre jahre;
    std::erase_if(kanaele, [](int k) { return !decltype(YearData.K)::Contains(k); });
    std::sort(kanaele.begin(), kanaele.end());
    kanaele.erase(std::unique(kanaele.begin(), kanaele.end()), kanaele.end());
    jahre.Kanaele = std::move(kanaele);
    // One channel of each distinct input stands for all that have it.
    std::vector<int> vertreter;
    std::vector<TAstroEingaben> eingaben;
    for (const int k : jahre.Kanaele) {
        const TAstroEingaben e = AstroEingaben(k);
        const auto it = std::find(eingaben.begin(), eingaben.end(), e);
        jahre.Sorte.push_back(static_cast<std::size_t>(it - eingaben.begin()));
        if (it == eingaben.end()) {
            eingaben.push_back(e);
            vertreter.push_back(k);
        }
    }
    jahre.Sorten = vertreter.size();
    jahre.ErstesJahr = TagVor(SimData.Start.Datum).Jahr;
    const int letztes = SimData.Ende.Datum.Jahr;
    const std::size_t n = jahre.Sorten;
    if (letztes < jahre.ErstesJahr)
        return jahre;
    // The last year is copied in from YearData below, so it is not cleared
    // here first.
    jahre.Jahre.reserve(static_cast<std::size_t>(letztes - jahre.ErstesJahr + 1) * n);
    jahre.Jahre.resize(static_cast<std::size_t>(letztes - jahre.ErstesJahr) * n);
    // Only the channels that read them, except in the last year: that one
    // is left in YearData whole, as a computation of it would leave it.
    const int ersterTag = TagImJahr(TagVor(SimData.Start.Datum));
    for (int y = jahre.ErstesJahr; y < letztes; ++y)
        ComputeAstroYearOfChannels(y, vertreter,
            std::span(jahre.Jahre).subspan(static_cast<std::size_t>(y - jahre.ErstesJahr) * n, n),
            y == jahre.ErstesJahr ? ersterTag : 1);
    ComputeAstroYear(letztes);
    for (const int k : vertreter)
        jahre.Jahre.push_back(YearData.K[k]);
    return jahre;
}

void AstroEreignisse(int k, const TAstroJahre& jahre)
{
    if (!decltype(SimData.K)::Contains(k))
        return;
    AstroZeitleiste(k, [&](int y) { return jahre.Kanal(y, k); });
}

void AstroEreignisse(int k)
{
    if (!decltype(SimData.K)::Contains(k))
        return;
    bool erstes = true;
    AstroZeitleiste(
        k,
        [&](int y) -> const TAstroJahr* {
            if (erstes || YearData.Jahr != y)
                ComputeAstroYear(y);
            erstes = false;
            return &YearData.K[k];
        });
}
