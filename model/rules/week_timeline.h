#pragma once

// The week timeline of a program: every switching event in seconds of the
// week (Monday 00:00:00 is 0), read by the week graph, the simulation and the
// weekly on-time.

#include "project/project_records.h"
#include "project/range_array.h"

#include <cstdint>
#include <vector>

inline constexpr int32_t WochenSekunden = 604800;
inline constexpr int32_t TagesSekunden = 86400;
// Cycle end of an endless cycle.
inline constexpr int32_t ZyklusEndlos = 0x7FFFFFFF;

struct TWSPunkt { // switching point (kind 0)
    int32_t t = 0;
    uint8_t Zu = 0;
    bool operator==(const TWSPunkt&) const = default;
};

struct TWSImpuls { // pulse (kind 1); an end past the week is wrapped to its start
    int32_t Start = 0;
    int32_t Ende = 0;
    uint8_t Zu = 0;
    bool operator==(const TWSImpuls&) const = default;
};

struct TWSZyklus { // cycle (kind 2); Ende ZyklusEndlos means endless
    int32_t Start = 0;
    int32_t Ende = 0;
    int32_t Puls = 0; // seconds
    int32_t Pause = 0; // seconds
    bool operator==(const TWSZyklus&) const = default;
};

struct TWSPeriode { // period (kind 3) with its state, or a time range: Art 3 "Light On", 2 "Night Break"
    int32_t Start = 0;
    int32_t Ende = 0;
    uint8_t Art = 0;
    bool operator==(const TWSPeriode&) const = default;
};

struct TWS {
    std::vector<TWSPunkt> Punkte;
    std::vector<TWSImpuls> Impulse;
    std::vector<TWSZyklus> Zyklen;
    std::vector<TWSPeriode> Perioden;
    bool operator==(const TWS&) const = default;
};

using TWK = RangeArray<TWS, 0, MaxProgramm>;
using TWData = RangeArray<TWK, 1, MaxKanal>;

extern TWData WData; // timelines of the edited project

void ClearWeekData();
// Rebuilds WData[k][p] from program p of channel k of Data.
void BuildWeekTimeline(int k, int p);
void BuildAllWeekTimelines();

// Seconds per week that the weekly timeline WData[k][0] switches on.
int32_t WeeklyOnTimeOf(const TWS& timeline);
// Einschaltzeit of channel k in Data2; 0 for a channel with errors in Data.
void WeeklyOnTime(int k);
void AllWeeklyOnTimes();

void SwapZeit(TZeit& a, TZeit& b);
