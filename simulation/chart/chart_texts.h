#pragma once

// The texts of the simulation chart without widgets: the marks and labels of
// the time axis (with the summer-time marks), the hint under the mouse and
// what a screen reader reads of each channel.

#include "chart/chart_state.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TAchsenMarke {
    int32_t X = 0; // in the axis box (margin included)
    int32_t Strich = 0; // tick length: 10, 6 or 0
    bool Doppel = false; // a second tick beside it
    bool Gitter = false; // a grid line through the chart
    QString Zeit; // time label, centred on X
    QString Datum; // date label, from X
};

// The marks of the walk over the visible seconds (only those that show
// something).
std::vector<TAchsenMarke> AchsenMarken(const TChartSicht& s);

// The wall-clock moment (seconds since 2000) of axis second t of the view
// and its time text: "02:00/03:00" where summer time begins, "02:00a" in the
// hour before the repeated hour, "02:00b" in the repeated hour.
struct TWandzeit {
    int64_t Sekunde = 0;
    QString Zeit;
};
TWandzeit WandzeitAmAchsenpunkt(const TChartSicht& s, int64_t t);

// The hint at chart position (x, y) (x with the margin): empty over the
// margin; else the weekday, date and time of the moment; with the pointer
// tool over a channel's bar band also its name, the program in force and the
// state (only where the channel has 1 to 40,000 entries in view).
QString ChartHinweis(const TChartSicht& s, int32_t x, int32_t y, bool zeiger);

// The result entry of channel k under pixel x (counted from the margin), or
// nullptr.
const TSimZeitraum* EintragAmPixel(int k, int64_t x);

// What a screen reader reads: the visible period, and per shown channel its
// state at pixel x (counted from the margin).
QString SichtbarerZeitraumText(const TChartSicht& s);
QString KanalZustandText(const TChartSicht& s, int k, int64_t x);
