#pragma once

// Sunrise and sunset of the project location: the sun formula, the latitude
// tables, the project's own astro table, and the astro year of every channel
// that the astro page, the astro table dialog and the simulation read.

#include "project/project_records.h"

#include <array>
#include <cstdint>
#include <span>

// Offset from UTC in quarter hours of each time-zone index 0..31 (12 = UTC,
// 13 = UTC+1 h).
inline constexpr std::array<int32_t, 32> TimeZoneQuarters{-44, -40, -36, -32, -28, -24, -20, -16, -14, -12, -8,
    -4, 0, 4, 8, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 38, 40, 42, 44, 46, 48};
inline constexpr int32_t StandardZeitZone = 13;

bool ZeitZoneGueltig(int32_t zz);
// Quarter hours of a zone index; an index outside 0..31 counts as the
// default zone 13.
int32_t ZeitZoneViertelstunden(int32_t zz);

// Minutes of the day that stand for the sun staying up (polar day) or down
// (polar night) all day; as TZeit 24:01:00 and 24:02:00.
inline constexpr int32_t PolarTag = 1441;
inline constexpr int32_t PolarNacht = 1442;

bool IsPolarDay(const TZeit& t);
bool IsPolarNight(const TZeit& t);

struct SunTimes {
    int32_t Aufgang = 0; // minutes of the day, or PolarTag / PolarNacht
    int32_t Untergang = 0;
    bool operator==(const SunTimes&) const = default;
};

// One day of an astro year; the flags are 1 when an hour of summer time was
// added to the time.
struct TAstroTag {
    TZeit Aufgang;
    int32_t AufgangSommer = 0;
    TZeit Untergang;
    int32_t UntergangSommer = 0;
    bool operator==(const TAstroTag&) const = default;
};

struct TAstroJahr {
    RangeArray<TAstroTag, 1, 366> Tag{};
    TZeit FruehAufgang;
    int32_t FruehAufgangSommer = 0;
    TZeit FruehUntergang;
    int32_t FruehUntergangSommer = 0;
    TZeit SpaetAufgang;
    int32_t SpaetAufgangSommer = 0;
    TZeit SpaetUntergang;
    int32_t SpaetUntergangSommer = 0;
    uint8_t Polar = 0; // 1 when a polar day or night occurred in the year
    bool operator==(const TAstroJahr&) const = default;
};

struct TYearData {
    int32_t Jahr = 0; // year of the last computation
    TAstroJahr Ort; // the plain location, without channel offsets
    RangeArray<TAstroJahr, 1, MaxKanal> K{};
    TSoWiRegel SoWi; // the summer/winter rule resolved for Jahr
};

extern TYearData YearData;

// Sun formula for day n of year y at the project latitude (Data.Ort.Br);
// twilight reference 0 sunset (-0.8333 degrees), 1 twilight (-6), 2 darkness
// (-12). Minutes of the day in UTC at longitude 0.
SunTimes SunRiseSet(int n, int y, int z);
SunTimes SunRiseSetAt(int n, int y, int z, int latitude);
// Latitude tables for day n at the project latitude.
SunTimes SunRiseSetTable(int n);
SunTimes SunRiseSetTableAt(int n, int latitude);

// Sunrise and sunset of day n of year y for channel k (0 = the plain
// location), from the own table when own is set and the device and the
// project enable it, corrected by zone, longitude, the channel's offsets and,
// when dst is set, summer time.
TAstroTag AstroTimesOfDay(int n, int k, int y, bool own, bool dst);

// What the times of channel k (0 = the plain location) take from the channel
// itself: channels with equal inputs have equal astro years.
struct TAstroEingaben {
    int32_t Daemmerung = 0; // twilight reference of the sun formula, 0 when the tables give the times
    int32_t OffsetAufgang = 0; // minutes
    int32_t OffsetUntergang = 0;
    bool operator==(const TAstroEingaben&) const = default;
};
TAstroEingaben AstroEingaben(int k);

// Channels with equal inputs are computed once and copied.
void ComputeAstroYear(int y);
// The astro year y of the given channels only, channel i into out[i], as
// ComputeAstroYear computes them; YearData stays as it is. From a day `ab`
// after the first on, only the days from it on are computed, and the
// earliest and latest times and Polar are those of these days.
void ComputeAstroYearOfChannels(int y, std::span<const int> channels, std::span<TAstroJahr> out, int ab = 1);

void KeepEarlierZeit(TZeit& stored, const TZeit& neu);
void KeepLaterZeit(TZeit& stored, const TZeit& neu);

// Astro modes: 0 on at sunset and off at sunrise, 1 the reverse, 2 inactive,
// 3 astro pulse.
bool AnyAstroChannel();
int32_t AstroModusGeraet(int32_t mode, uint32_t flagsA);
int32_t AstroModus(int k);
bool AstroPulseMorning(int k);
bool AstroPulseEvening(int k);
bool AstroPulseMorningOnly(int k);
bool AstroPulseEveningOnly(int k);
