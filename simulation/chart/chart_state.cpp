#include "chart/chart_state.h"

#include "devices/device_info.h"
#include "engine/summer_phases.h"
#include "project/project_globals.h"
#include "time/calendar.h"
#include "time/summer_time.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t ZeileGrund = 40;
constexpr int32_t ZeileProgramme = 22;
constexpr int32_t ZeileProgramm = 14;
constexpr int64_t Stunde = 3600;

int64_t PixelVon(int64_t sekunde, int64_t versatzAchse, int32_t spp)
{
    return (sekunde - versatzAchse) / spp; // truncates towards zero, as the chart always did
}

} // namespace

bool ProgrammHatZeile(int k, int q)
{
    const int n = DeviceInfo.Programme;
    if (q == 0)
        return true;
    if (q <= n)
        return !Data.K[k].P[q].DB.empty();
    return q == n + 1 && Data.Setting.Ferien[k].Fu != 0;
}

void ZeilenAnordnen(TChartSicht& s)
{
    const int anzahl = std::min(KanalAnzahl(), MaxKanal);
    s.Kanaele.assign(static_cast<std::size_t>(anzahl), 0);
    s.ZeilenHoehe.assign(static_cast<std::size_t>(anzahl) + 1, 0);
    s.ZeilenY.assign(static_cast<std::size_t>(anzahl) + 1, 0);
    for (int i = 1; i <= anzahl; ++i) {
        const int k = KanalIndex(i);
        s.Kanaele[static_cast<std::size_t>(i - 1)] = k;
        int32_t h = 0;
        if (s.Alle) {
            h = ZeileProgramme;
            for (int q = 1; q <= DeviceInfo.Programme + 1; ++q)
                if (ProgrammHatZeile(k, q))
                    h += ZeileProgramm;
        }
        s.ZeilenHoehe[static_cast<std::size_t>(i)] = h + ZeileGrund;
        s.ZeilenY[static_cast<std::size_t>(i)] = s.ZeilenY[static_cast<std::size_t>(i - 1)] + h + ZeileGrund;
    }
}

void SichtAnpassen(TChartSicht& s, int32_t breite)
{
    s.SekProPixel = ZoomStufe(s.Zoom).SekProPixel;
    s.SichtSekunden = int64_t{std::max(breite, 0)} * s.SekProPixel;
    s.BreitePixel = std::llround(static_cast<double>(s.SichtSekunden) / s.SekProPixel);
    s.SichtStart = SichtStartBegrenzt(s.SichtStart, s.Zoom);
}

int64_t ErgebnisPixelBilden(const std::vector<TSimZeitraum>& ergebnis, int64_t versatzAchse, int32_t sekProPixel,
    int64_t breitePixel, std::vector<TSimZeitraum>& pixel)
{
    pixel.clear();
    const std::size_t n = ergebnis.size();
    std::size_t i = static_cast<std::size_t>(std::upper_bound(ergebnis.begin(), ergebnis.end(), versatzAchse,
                                                  [](int64_t v, const TSimZeitraum& e) { return v < e.Ende; })
        - ergebnis.begin());
    int64_t sichtbar = 0;
    // Entries that cover no whole pixel become one entry one pixel wide in
    // their column, an on state winning over an off one; an entry that
    // begins in such a column starts after it (or joins it when it ends
    // there too), so the column keeps its colour.
    bool letzteFalte = false;
    const auto falten = [&pixel](const TSimZeitraum& p) {
        TSimZeitraum& letzte = pixel.back();
        if (SimZustand::IstEin(p.Zustand) && !SimZustand::IstEin(letzte.Zustand)) {
            letzte.Zustand = p.Zustand;
            letzte.Prog = p.Prog;
        }
    };
    const auto ablegen = [&](TSimZeitraum p, bool falte) {
        const bool inFalte = letzteFalte && pixel.back().Start == p.Start;
        if (falte) {
            p.Ende = p.Start + 1;
            if (inFalte) {
                falten(p);
                return;
            }
        } else if (inFalte) {
            if (p.Ende <= p.Start + 1) {
                falten(p);
                return;
            }
            p.Start += 1;
        }
        pixel.push_back(p);
        letzteFalte = falte;
    };
    while (i < n) {
        const TSimZeitraum& e = ergebnis[i];
        TSimZeitraum p = e;
        p.Start = PixelVon(e.Start, versatzAchse, sekProPixel);
        p.Ende = PixelVon(e.Ende, versatzAchse, sekProPixel);
        if (p.Start == p.Ende && e.Start >= versatzAchse) {
            // Every following entry that ends inside this column folds into
            // it: found by galloping, not one by one (a wide view holds
            // hundreds of entries per column).
            const int64_t grenze = versatzAchse + (p.Start + 1) * sekProPixel;
            std::size_t schritt = 1;
            std::size_t lo = i;
            while (i + schritt < n && ergebnis[i + schritt].Ende < grenze) {
                lo = i + schritt;
                schritt *= 2;
            }
            const std::size_t j = static_cast<std::size_t>(
                std::lower_bound(ergebnis.begin() + static_cast<std::ptrdiff_t>(lo) + 1,
                    ergebnis.begin() + static_cast<std::ptrdiff_t>(std::min(i + schritt, n)), grenze,
                    [](const TSimZeitraum& x, int64_t g) { return x.Ende < g; })
                - ergebnis.begin());
            // The first on entry of the block stands for it (on and off
            // mostly alternate, so this stops after an entry or two).
            std::size_t wahl = i;
            while (wahl < j && !SimZustand::IstEin(ergebnis[wahl].Zustand))
                ++wahl;
            if (wahl < j) {
                p.Zustand = ergebnis[wahl].Zustand;
                p.Prog = ergebnis[wahl].Prog;
            }
            ablegen(p, true);
            sichtbar += static_cast<int64_t>(j - i);
            i = j;
        } else {
            ablegen(p, p.Start == p.Ende);
            ++sichtbar;
            ++i;
        }
        if (p.Start > breitePixel)
            break;
    }
    return sichtbar;
}

void PeriodenPixelBilden(const std::vector<TSimPeriode>& perioden, int64_t versatzAchse, int32_t sekProPixel,
    int64_t breitePixel, std::vector<TSimPeriode>& pixel)
{
    pixel.clear();
    auto it = std::upper_bound(perioden.begin(), perioden.end(), versatzAchse,
        [](int64_t v, const TSimPeriode& p) { return v < p.Ende * Stunde; });
    for (; it != perioden.end(); ++it) {
        const TSimPeriode p{PixelVon(it->Start * Stunde, versatzAchse, sekProPixel),
            PixelVon(it->Ende * Stunde, versatzAchse, sekProPixel), it->Prog};
        pixel.push_back(p);
        if (p.Start > breitePixel)
            break;
    }
}

void PixelListeBilden(TChartSicht& s)
{
    s.Status = SimData.Status;
    s.StartSekunden = SimData.StartSekunden;
    s.Sommer = SimData.SommerSek;
    if (s.Status != SimStatus::Gueltig) {
        // A refused run leaves the start and summer time of the last good
        // one in SimData: the axis, the hint and the range text read the
        // view's own moments instead (the years after 2099 have none).
        const TDatumZeit tag{s.SichtStart.Datum, TZeit{}};
        const int bis = SekundenZuDatumZeit(SekundenSeit2000(tag) + s.SichtSekunden).Datum.Jahr;
        s.StartSekunden = SekundenSeit2000(tag);
        s.Sommer = InSekunden(SommerzeitIntervalleAb(tag, std::min(bis, LetztesJahr)));
    }
    s.Versatz = SekundenSeit2000(s.SichtStart) - s.StartSekunden;
    s.VersatzAchse = s.Versatz - (IsSommerzeit(s.SichtStart) ? Stunde : 0);
    const bool gueltig = s.Status == SimStatus::Gueltig;
    const int n = std::min(DeviceInfo.Programme + 1, 17);
    for (int k = 1; k <= std::min<int>(DeviceInfo.Kanaele, MaxKanal); ++k) {
        TSimK& kanal = SimData.K[k];
        s.Sichtbar[static_cast<std::size_t>(k)] = 0;
        if (!gueltig) {
            kanal.ErgebnisPixel.clear();
            for (int q = 0; q <= n; ++q)
                kanal.P[q].Pixel.clear();
            continue;
        }
        s.Sichtbar[static_cast<std::size_t>(k)] =
            ErgebnisPixelBilden(kanal.Ergebnis, s.VersatzAchse, s.SekProPixel, s.BreitePixel, kanal.ErgebnisPixel);
        for (int q = 0; q <= n; ++q)
            PeriodenPixelBilden(kanal.P[q].Perioden, s.VersatzAchse, s.SekProPixel, s.BreitePixel, kanal.P[q].Pixel);
    }
}
