#include "chart/chart_state.h"

#include "devices/device_info.h"
#include "engine/simulation_run.h"
#include "engine/summer_phases.h"
#include "project/project_globals.h"
#include "time/calendar.h"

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

TPixelFalter::TPixelFalter(
    int64_t versatzAchse, int32_t sekProPixel, int64_t breitePixel, std::vector<TSimZeitraum>& pixel)
    : versatz_(versatzAchse)
    , spp_(sekProPixel)
    , breite_(breitePixel)
    , pixel_(&pixel)
{
    pixel.clear();
    // Its bound, at once: the list keeps its room from view to view.
    pixel.reserve(static_cast<std::size_t>(2 * (std::max<int64_t>(breitePixel, 0) + 2)));
}

void TPixelFalter::Teil(std::span<const TSimZeitraum> teil)
{
    std::vector<TSimZeitraum>& pixel = *pixel_;
    for (const TSimZeitraum& e : teil) {
        if (voll_)
            return;
        if (e.Ende <= versatz_)
            continue; // before the view (entries come in order: only at its start)
        // Inside the folded column (a wide view holds hundreds of entries per
        // column): no division needed.
        if (letzteFalte_ && e.Ende < versatz_ + (pixel.back().Start + 1) * spp_) {
            Falten(e);
            ++sichtbar_;
            continue;
        }
        TSimZeitraum p = e;
        p.Start = PixelVon(e.Start, versatz_, spp_);
        p.Ende = PixelVon(e.Ende, versatz_, spp_);
        Ablegen(p, e.Ende);
        ++sichtbar_;
        if (p.Start > breite_)
            voll_ = true;
    }
}

void TPixelFalter::Falten(const TSimZeitraum& p)
{
    TSimZeitraum& letzte = pixel_->back();
    if (SimZustand::IstEin(p.Zustand) && !SimZustand::IstEin(letzte.Zustand)) {
        letzte.Zustand = p.Zustand;
        letzte.Prog = p.Prog;
    }
}

void TPixelFalter::Ablegen(TSimZeitraum p, int64_t realEnde)
{
    std::vector<TSimZeitraum>& pixel = *pixel_;
    const bool falte = p.Start == p.Ende;
    const bool inFalte = letzteFalte_ && pixel.back().Start == p.Start;
    if (falte) {
        p.Ende = p.Start + 1;
        if (inFalte) {
            Falten(p);
            return;
        }
        // The entry before ends inside this column: it shares it, and is
        // the first of the column's entries.
        if (!letzteFalte_ && !pixel.empty() && pixel.back().Ende == p.Start
            && (letztesEnde_ - versatz_) % spp_ != 0 && SimZustand::IstEin(pixel.back().Zustand)) {
            p.Zustand = pixel.back().Zustand;
            p.Prog = pixel.back().Prog;
        }
    } else if (inFalte) {
        // It begins in the folded column: it shares that column and shows
        // from the next one on.
        Falten(p);
        if (p.Ende <= p.Start + 1)
            return;
        p.Start += 1;
    }
    pixel.push_back(p);
    letzteFalte_ = falte;
    if (!falte)
        letztesEnde_ = realEnde;
}

int64_t ErgebnisPixelBilden(const std::vector<TSimZeitraum>& ergebnis, int64_t versatzAchse, int32_t sekProPixel,
    int64_t breitePixel, std::vector<TSimZeitraum>& pixel)
{
    TPixelFalter falter(versatzAchse, sekProPixel, breitePixel, pixel);
    const auto erster = std::upper_bound(
        ergebnis.begin(), ergebnis.end(), versatzAchse, [](int64_t v, const TSimZeitraum& e) { return v < e.Ende; });
    falter.Teil(std::span<const TSimZeitraum>(erster, ergebnis.end()));
    return falter.Sichtbar();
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

namespace {

// The run's start, summer time and status into the view, and where the view
// starts in it.
void LaufUebernehmen(TChartSicht& s)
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
    // The view's first moment by the clock of its day, placed on the axis
    // as the run places a switching time: a start in the skipped hour (a
    // change at midnight) is where summer time begins, not an hour before
    // it, where the run has computed nothing.
    s.VersatzAchse = AchseAusWandzeit(s.Sommer, s.Versatz);
}

int LetztesProgramm() { return std::min<int>(DeviceInfo.Programme, MaxProgramm) + 1; }

void PixelLeeren(TSimK& kanal)
{
    kanal.ErgebnisPixel.clear();
    for (int q = 0; q <= LetztesProgramm(); ++q)
        kanal.P[q].Pixel.clear();
}

void ProgrammPixelBilden(const TChartSicht& s, TSimK& kanal)
{
    for (int q = 0; q <= LetztesProgramm(); ++q)
        PeriodenPixelBilden(kanal.P[q].Perioden, s.VersatzAchse, s.SekProPixel, s.BreitePixel, kanal.P[q].Pixel);
}

void ZeitraumSetzen(const TChartSicht& s)
{
    const TSimZeitraumTage z = SichtZeitraum(s.SichtStart, s.SichtSekunden);
    SimData.Start = TDatumZeit{z.Start, TZeit{}};
    SimData.Ende = TDatumZeit{z.Ende, TZeit{}};
}

} // namespace

void PixelListeBilden(TChartSicht& s)
{
    LaufUebernehmen(s);
    const bool gueltig = s.Status == SimStatus::Gueltig;
    for (int k = 1; k <= LetzterKanal(); ++k) {
        TSimK& kanal = SimData.K[k];
        s.Sichtbar[static_cast<std::size_t>(k)] = 0;
        if (!gueltig) {
            PixelLeeren(kanal);
            continue;
        }
        s.Sichtbar[static_cast<std::size_t>(k)] =
            ErgebnisPixelBilden(kanal.Ergebnis, s.VersatzAchse, s.SekProPixel, s.BreitePixel, kanal.ErgebnisPixel);
        ProgrammPixelBilden(s, kanal);
    }
}

void PixelListeStreamen(TChartSicht& s)
{
    ZeitraumSetzen(s);
    TSimulationsLauf lauf;
    // A view whose results could exceed the limit of a held run shows the
    // same message as one: its time grows with them.
    lauf.Begrenzen();
    LaufUebernehmen(s);
    for (int k = 1; k <= LetzterKanal(); ++k) {
        TSimK& kanal = SimData.K[k];
        s.Sichtbar[static_cast<std::size_t>(k)] = 0;
        PixelLeeren(kanal);
        if (!lauf.Gueltig())
            continue;
        TPixelFalter falter(s.VersatzAchse, s.SekProPixel, s.BreitePixel, kanal.ErgebnisPixel);
        lauf.Kanal(
            k, [&falter](std::span<const TSimZeitraum> teil) { falter.Teil(teil); },
            [&s](TSimK& fertig) { ProgrammPixelBilden(s, fertig); });
        s.Sichtbar[static_cast<std::size_t>(k)] = falter.Sichtbar();
    }
}

void ErgebnisHalten(const TChartSicht& s)
{
    ZeitraumSetzen(s);
    SimulationBerechnen();
}
