#pragma once

// What the simulation chart shows, without widgets: the view (zoom, start,
// offsets), the row layout of the shown channels and the run it shows. The
// pixel lists themselves stay where the records keep them (ErgebnisPixel of
// each channel, Pixel of each program in SimData).

#include "chart/chart_view.h"
#include "project/simulation_records.h"

#include <cstdint>
#include <span>
#include <vector>

struct TChartSicht {
    int Zoom = ZoomAnfang;
    bool Alle = true; // "Show All": program lines under every channel
    int32_t SekProPixel = 0;
    int64_t SichtSekunden = 0;
    int64_t BreitePixel = 0;
    TDatumZeit SichtStart;
    // The run shown: its first second since 2000, its summer time on the
    // axis and its status (anything but 0 shows a message, no bars).
    int64_t StartSekunden = 0;
    std::vector<TSommerIntervall> Sommer;
    int32_t Status = 0;
    int64_t Versatz = 0; // seconds from the run's start to SichtStart
    int64_t VersatzAchse = 0; // the same on the axis (standard time)
    // Shown channel numbers 1..n: Kanaele[i - 1] is the channel index,
    // ZeilenHoehe[i] its row height, ZeilenY[i] the bottom of its row
    // (ZeilenY[0] = 0; index 0 of ZeilenHoehe unused).
    std::vector<int> Kanaele;
    std::vector<int32_t> ZeilenHoehe;
    std::vector<int32_t> ZeilenY;
    // Result entries in view per channel index (before folding into pixel
    // columns); a hint names no state where there are too many.
    std::vector<int64_t> Sichtbar = std::vector<int64_t>(MaxKanal + 1, 0);
};

// Programs 0..n+1 of a channel that get a line under it when "Show All" is
// on: the weekly program, each special program with date entries, the
// holiday program when the channel's holiday function is on.
bool ProgrammHatZeile(int k, int q);

// Rows of the shown channels (KanalAnzahl, KanalIndex) into the view:
// 40 px, plus 22 and 14 per further program line with "Show All".
void ZeilenAnordnen(TChartSicht& s);
inline int32_t ChartHoehe(const TChartSicht& s) { return s.ZeilenY.empty() ? 0 : s.ZeilenY.back(); }

// Sets SekProPixel, SichtSekunden and BreitePixel for a chart of `breite`
// pixels, and SichtStart clamped and rounded for the zoom.
void SichtAnpassen(TChartSicht& s, int32_t breite);

// After a held run (or a refused one): takes the run's start, summer time
// and status, works out Versatz and VersatzAchse and builds every channel's
// pixel lists from its Ergebnis (empty ones when the run failed).
void PixelListeBilden(TChartSicht& s);

// Runs the view's period (SichtZeitraum) and folds every channel's result
// into its pixel list while the run makes it: no result is held. SimData
// keeps the period, summer time and status of the run, and the program
// lists and results stay empty.
void PixelListeStreamen(TChartSicht& s);

// Runs the view's period and keeps the whole result in SimData (for the
// debug window), the pixel lists as they are.
void ErgebnisHalten(const TChartSicht& s);

// Folds one channel's result entries, given in time order and in pieces as
// a run makes them, into the pixel list of a view: the entries from the first
// that ends after versatzAchse up to and including the first that starts
// right of breitePixel, as pixels (truncated towards zero). Entries that fall
// into one pixel column (zero width) become one entry one pixel wide, and
// every entry that shares that column (the one it cuts short, the one after
// it) joins it: an on state wins over an off one, the first on entry naming
// the program. So a list is never longer than about twice the chart's width
// whatever the zoom, and every column shows a colour.
class TPixelFalter {
public:
    TPixelFalter(int64_t versatzAchse, int32_t sekProPixel, int64_t breitePixel, std::vector<TSimZeitraum>& pixel);
    void Teil(std::span<const TSimZeitraum> teil);
    // Entries in view before folding (a hint names no state where there are
    // too many).
    int64_t Sichtbar() const { return sichtbar_; }
    // Past the width: the rest of the run changes nothing.
    bool Voll() const { return voll_; }

private:
    void Ablegen(TSimZeitraum p, int64_t realEnde);
    void Falten(const TSimZeitraum& p);

    int64_t versatz_;
    int32_t spp_;
    int64_t breite_;
    std::vector<TSimZeitraum>* pixel_;
    int64_t sichtbar_ = 0;
    bool voll_ = false;
    bool letzteFalte_ = false; // the last pixel entry is a folded column
    int64_t letztesEnde_ = 0; // where the last entry that was not folded really ends
};

// The pixel list of a whole held result, as TPixelFalter folds it. Returns
// the entries in view before folding.
int64_t ErgebnisPixelBilden(const std::vector<TSimZeitraum>& ergebnis, int64_t versatzAchse, int32_t sekProPixel,
    int64_t breitePixel, std::vector<TSimZeitraum>& pixel);
void PeriodenPixelBilden(const std::vector<TSimPeriode>& perioden, int64_t versatzAchse, int32_t sekProPixel,
    int64_t breitePixel, std::vector<TSimPeriode>& pixel);
