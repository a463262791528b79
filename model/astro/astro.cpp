#include "astro/astro.h"

#include "astro/astro_tables.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "time/calendar.h"
#include "time/summer_time.h"
#include "time/time_of_day.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

TYearData YearData;

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

double Frac2Pi(double a)
{
    a -= TwoPi * std::trunc(a / TwoPi);
    if (a < 0)
        a += TwoPi;
    return a;
}

struct SunPosition {
    double declination; // radians
    double equationOfTime; // hours
};

SunPosition SunPositionOfDay(int n, int y)
{
    const double d = n + 365.0 + 365.0 * (y - 2001) + std::trunc((y - 2001) / 4.0);
    const double t = d / 36525.0;
    const double m = Frac2Pi(TwoPi * (0.993133 + 99.997361 * t));
    const double l = Frac2Pi(TwoPi * (0.7859453 + m / TwoPi
        + (6893.0 * std::sin(m) + 72.0 * std::sin(2.0 * m) + 6191.2 * t) / 1296000.0));
    const double eps = (23.43929111 + (-46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t) / 3600.0)
        * std::numbers::pi / 180.0;
    double ra = std::atan(std::cos(eps) * std::tan(l));
    if (ra < 0)
        ra += std::numbers::pi;
    if (l >= std::numbers::pi)
        ra += std::numbers::pi;
    ra = ra * 24.0 / TwoPi;
    const double dec = std::asin(std::sin(eps) * std::sin(l));
    const double tau
        = 24.0 * Frac2Pi(TwoPi * (18.71506921 + 2400.0513369 * t + (2.5862e-5 - 1.72e-9 * t) * t * t) / 24.0) / TwoPi;
    double diff = tau - ra;
    if (diff < -12.0)
        diff += 24.0;
    else if (diff >= 12.0)
        diff -= 24.0;
    return {dec, 1.0027379 * diff};
}

double ReferenceAltitude(int z)
{
    const double degrees = z == 1 ? -6.0 : z == 2 ? -12.0 : -0.8333333;
    return degrees * std::numbers::pi / 180.0;
}

double CosHourAngle(int n, int y, double h0, double phi)
{
    const SunPosition p = SunPositionOfDay(n, y);
    return (std::sin(h0) - std::sin(p.declination) * std::sin(phi)) / (std::cos(p.declination) * std::cos(phi));
}

int32_t HoursToMinutes(double hours)
{
    if (hours < 0)
        hours += 24.0;
    else if (hours >= 24.0)
        hours -= 24.0;
    // The last half minute before midnight rounds up to the next day's
    // minute 0; 1440 would read as 24:00, the mark of no time.
    return static_cast<int32_t>(std::trunc(hours * 60.0 + 0.5)) % 1440;
}

int32_t RiseOf(double c, double eot)
{
    return HoursToMinutes(12.0 - std::acos(c) * 12.0 / std::numbers::pi - eot);
}

int32_t SetOf(double c, double eot)
{
    return HoursToMinutes(12.0 + std::acos(c) * 12.0 / std::numbers::pi - eot);
}

bool InUnitRange(double c)
{
    return c >= -1.0 && c <= 1.0;
}

// A latitude from outside (project file, device) beyond the poles is read as
// the field's default.
int CheckedLatitude(int latitude)
{
    return latitude >= -90 && latitude <= 90 ? latitude : 0;
}

SunTimes PolarTableTimes(int n, int latitude)
{
    const bool north = latitude > 0;
    const std::array<uint16_t, 4>& row = north ? PolarDaysNorth[latitude] : PolarDaysSouth[latitude];
    const int d0 = row[0], d1 = row[1], d2 = row[2], d3 = row[3];
    if (d1 < n && n < d2)
        return north ? SunTimes{PolarTag, PolarTag} : SunTimes{PolarNacht, PolarNacht};
    if (n < d0 || n > d3)
        return north ? SunTimes{PolarNacht, PolarNacht} : SunTimes{PolarTag, PolarTag};
    if ((north && n == d1) || (!north && n == d3))
        return {60, PolarTag};
    if ((north && n == d2) || (!north && n == d0))
        return {PolarTag, 1380};
    const bool late = n > d1;
    const int a = late ? d2 : d0;
    const int b = late ? d3 : d1;
    int x = 0;
    if (b != a)
        x = late == north ? (n - a) * 600 / (b - a) : (b - n) * 600 / (b - a);
    const int32_t rise = x + 60;
    return {rise, 1440 - rise};
}

const TOrt& Location()
{
    return Data.Ort;
}

} // namespace

bool ZeitZoneGueltig(int32_t zz)
{
    return zz >= 0 && zz < static_cast<int32_t>(TimeZoneQuarters.size());
}

int32_t ZeitZoneViertelstunden(int32_t zz)
{
    return TimeZoneQuarters[static_cast<std::size_t>(ZeitZoneGueltig(zz) ? zz : StandardZeitZone)];
}

bool IsPolarDay(const TZeit& t)
{
    return ZeitZuMinuten(t) == PolarTag;
}

bool IsPolarNight(const TZeit& t)
{
    return ZeitZuMinuten(t) == PolarNacht;
}

SunTimes SunRiseSet(int n, int y, int z)
{
    return SunRiseSetAt(n, y, z, Location().Br);
}

SunTimes SunRiseSetAt(int n, int y, int z, int latitude)
{
    const double h0 = ReferenceAltitude(z);
    const double phi = CheckedLatitude(latitude) * std::numbers::pi / 180.0;
    const double eot = SunPositionOfDay(n, y).equationOfTime;
    const double c = CosHourAngle(n, y, h0, phi);
    if (c > 1.0)
        return {PolarNacht, PolarNacht};
    if (InUnitRange(c))
        return {RiseOf(c, eot), SetOf(c, eot)};
    if (!(c < -1.0)) // not a number: no usable sun position
        return {PolarNacht, PolarNacht};

    // The sun does not set today: the neighbouring days tell whether it rose
    // or set across midnight.
    const double before = CosHourAngle(n - 1, y, h0, phi);
    const double after = CosHourAngle(n + 1, y, h0, phi);
    if (before < -1.0 && after < -1.0)
        return {PolarTag, PolarTag};
    if (before > 1.0 && after < -1.0)
        return {RiseOf(0.0, eot), PolarTag};
    if (before < -1.0 && after > 1.0)
        return {PolarTag, SetOf(0.0, eot)};
    if (InUnitRange(before) && after < -1.0)
        return {RiseOf((before - 1.0) / 2.0, eot), PolarTag};
    if (before < -1.0 && InUnitRange(after))
        return {PolarTag, SetOf((after - 1.0) / 2.0, eot)};
    const double mixed = std::clamp((before + after - 2.0) / 4.0, -1.0, 1.0);
    return {RiseOf(mixed, eot), SetOf(mixed, eot)};
}

SunTimes SunRiseSetTable(int n)
{
    return SunRiseSetTableAt(n, Location().Br);
}

SunTimes SunRiseSetTableAt(int n, int latitude)
{
    const int phi = CheckedLatitude(latitude);
    n = std::clamp(n, 1, 366);
    if (!LatitudeTable::Contains(phi))
        return PolarTableTimes(n, phi);

    const std::array<int32_t, 24>& rises = SunriseByLatitude[phi];
    const std::array<int32_t, 24>& sets = SunsetByLatitude[phi];
    const std::size_t k = static_cast<std::size_t>((n - 1) / 16); // 0-based row entry
    const int32_t f = (n - 1) % 16;
    const int32_t r16 = (rises[k + 1] - rises[k]) * f + rises[k] * 16;
    SunTimes times;
    if (r16 >= 11520) {
        times = {PolarNacht, PolarNacht};
    } else {
        times.Aufgang = r16 < 0 ? PolarTag : r16 / 16;
        const int32_t s16 = (sets[k + 1] - sets[k]) * f + sets[k] * 16;
        times.Untergang = s16 >= 23040 ? PolarTag : s16 / 16;
    }
    if (phi == -66 && n >= 343 && n <= 345)
        times.Untergang = PolarTag;
    if (phi == 66 && n >= 163 && n <= 180) {
        times.Untergang = PolarTag;
        if (n >= 164)
            times.Aufgang = PolarTag;
    }
    return times;
}

namespace {

// What every day of one year shares: the summer/winter rule resolved for
// it, its first day and the correction of zone and longitude. A year's
// days are computed with them at hand.
struct TAstroJahrBasis {
    int y = 0;
    int64_t ersterTag = 0; // day count of 1 January
    TSoWiRegel rule;
    int64_t correction = 0; // minutes, for the sun times (not the own table)
};

TAstroJahrBasis AstroJahrBasis(int y, bool dst)
{
    return {y, TagAusDatum(TDatum{static_cast<uint16_t>(y), 1, 1}), dst ? EvalSoWiYear(y) : TSoWiRegel{},
        int64_t{ZeitZoneViertelstunden(Location().Zz)} * 15 - int64_t{Location().La} * 4};
}

bool OwnTableInUse(bool own)
{
    return (DeviceInfo.FlagsB & FlagB::OwnAstroTable) != 0 && Data.AstroTab.En != 0 && own;
}

// What every channel shares on day n: its date, the times of the own table
// or of the latitude table, and whether it lies in summer time.
struct TAstroTagBasis {
    int n = 0;
    TDatum datum;
    bool useOwn = false;
    SunTimes times; // own table or latitude table
    // Summer time begins and ends only on the rule's two change days: on
    // any other day every hour lies on the same side (-1: a change day, the
    // hour decides).
    int sommer = -1;
};

// The date that day n of the year stands for (day 366 for the 365th).
TDatum DatumDesTages(int n, const TAstroJahrBasis& basis)
{
    return DatumAusTag(basis.ersterTag + std::clamp(n, 1, 365) - 1);
}

// The next day's date, as DatumAusTag gives it for the calendar's years.
TDatum TagDanach(TDatum d)
{
    if (d.Tag < TageImMonat(d.Jahr, d.Monat)) {
        ++d.Tag;
        return d;
    }
    d.Tag = 1;
    if (d.Monat < 12) {
        ++d.Monat;
        return d;
    }
    d.Monat = 1;
    ++d.Jahr;
    return d;
}

// Whether the days since the last change day of the summer/winter rule lie
// in summer time: days walked in order ask the rule once per stretch between
// change days, as the answer cannot change within one.
struct TSommerStrecke {
    bool bekannt = false;
    int sommer = 0;
};

TAstroTagBasis AstroTagBasis(
    int n, const TDatum& datum, const TAstroJahrBasis& basis, bool own, bool dst, TSommerStrecke* strecke = nullptr)
{
    TAstroTagBasis tag;
    tag.n = n;
    tag.datum = datum;
    tag.useOwn = OwnTableInUse(own);
    if (tag.useOwn) {
        // The own table is laid out for the leap year 2016.
        const TAstroTab& table = Data.AstroTab;
        const int row = std::clamp(basis.y % 4 != 0 && n >= 60 ? n + 1 : n, 1, 366);
        tag.times = {ZeitZuMinuten(table.T[row].A), ZeitZuMinuten(table.T[row].U)};
    } else {
        tag.times = SunRiseSetTable(n);
    }
    if (!dst)
        return tag;
    if (tag.datum == basis.rule.SWS || tag.datum == basis.rule.SSW) {
        if (strecke != nullptr)
            strecke->bekannt = false;
    } else if (strecke != nullptr && strecke->bekannt) {
        tag.sommer = strecke->sommer;
    } else {
        tag.sommer = IsSommerzeitNach(basis.rule, TDatumZeit{tag.datum, TZeit{}}) ? 1 : 0;
        if (strecke != nullptr)
            *strecke = {true, tag.sommer};
    }
    return tag;
}

// A day's times, with their minutes of the day at hand.
struct TAstroTagMinuten {
    TAstroTag tag;
    int32_t aufgang = 0;
    int32_t untergang = 0;
};

TAstroTagMinuten AstroTimesOfDayIn(
    const TAstroEingaben& eingaben, const TAstroJahrBasis& basis, const TAstroTagBasis& day, bool dst)
{
    SunTimes times = day.times;
    int64_t correction = 0;
    if (!day.useOwn) {
        if (eingaben.Daemmerung != 0)
            times = SunRiseSet(day.n, basis.y, eingaben.Daemmerung);
        correction = basis.correction;
    }
    const int32_t offsetRise = eingaben.OffsetAufgang;
    const int32_t offsetSet = eingaben.OffsetUntergang;

    const TSoWiRegel& rule = basis.rule;
    auto finish = [&](int32_t minutes, int32_t offset, int32_t lo, int32_t hi, int32_t& flag, int32_t& result) {
        flag = 0;
        if (minutes >= 1440) {
            result = minutes;
            return MinutenZuZeit(minutes);
        }
        // Wide and bounded: offsets from a file may take any value, and
        // everything beyond a day either side ends at the same limit.
        minutes = static_cast<int32_t>(std::clamp<int64_t>(int64_t{minutes} + correction + offset, -1440, 2 * 1440));
        if (dst) {
            bool sommer = day.sommer == 1;
            if (day.sommer < 0) {
                const int32_t m = std::clamp(minutes, 0, 1439);
                sommer = IsSommerzeitNach(rule, TDatumZeit{day.datum, TZeit{m / 60, m % 60, 0}});
            }
            if (sommer) {
                minutes += 60;
                flag = 1;
            }
        }
        result = std::clamp(minutes, lo, hi);
        return MinutenZuZeit(result);
    };
    TAstroTagMinuten tag;
    tag.tag.Aufgang = finish(times.Aufgang, offsetRise, 0, 719, tag.tag.AufgangSommer, tag.aufgang);
    tag.tag.Untergang = finish(times.Untergang, offsetSet, 720, 1439, tag.tag.UntergangSommer, tag.untergang);
    return tag;
}

// Whether a new time replaces the stored earliest (latest) one, from their
// minutes of the day and whether they are a mark from 24:00 on (polar day
// or night): a mark stays the earliest once it is stored.
bool FrueherGewinnt(bool storedMark, int32_t stored, bool neuMark, int32_t neu)
{
    return !storedMark && (neuMark || neu < stored);
}

bool SpaeterGewinnt(int32_t stored, int32_t neu)
{
    return neu > stored;
}

} // namespace

TAstroTag AstroTimesOfDay(int n, int k, int y, bool own, bool dst)
{
    const TAstroJahrBasis basis = AstroJahrBasis(y, dst);
    return AstroTimesOfDayIn(AstroEingaben(k), basis, AstroTagBasis(n, DatumDesTages(n, basis), basis, own, dst), dst)
        .tag;
}

TAstroEingaben AstroEingaben(int k)
{
    if (k < 1 || k > MaxKanal)
        return {};
    const TK& kanal = Data.K[k];
    const bool formel = (DeviceInfo.FlagsA & FlagA::TwilightSunFormula) != 0 && kanal.AZ != 0;
    return {formel ? kanal.AZ : 0, kanal.OM, kanal.OA};
}

void KeepEarlierZeit(TZeit& stored, const TZeit& neu)
{
    if (FrueherGewinnt(stored.Stunde >= 24, ZeitZuMinuten(stored), neu.Stunde >= 24, ZeitZuMinuten(neu)))
        stored = neu;
}

void KeepLaterZeit(TZeit& stored, const TZeit& neu)
{
    if (SpaeterGewinnt(ZeitZuMinuten(stored), ZeitZuMinuten(neu)))
        stored = neu;
}

namespace {

int TageImJahr(int y)
{
    return y % 4 == 0 ? 366 : 365;
}

struct TAstroZiel {
    TAstroEingaben eingaben;
    TAstroJahr* jahr = nullptr;
    const TAstroJahr* gleich = nullptr; // the computed year of the same inputs, or none
    // The minutes of the earliest and latest times stored so far.
    int32_t fruehAufgang = 0;
    int32_t fruehUntergang = 0;
    int32_t spaetAufgang = 0;
    int32_t spaetUntergang = 0;
};

void KeepEarlier(TZeit& stored, int32_t& minuten, const TZeit& neu, int32_t neuMinuten)
{
    if (FrueherGewinnt(stored.Stunde >= 24, minuten, neu.Stunde >= 24, neuMinuten)) {
        stored = neu;
        minuten = neuMinuten;
    }
}

void KeepLater(TZeit& stored, int32_t& minuten, const TZeit& neu, int32_t neuMinuten)
{
    if (SpaeterGewinnt(minuten, neuMinuten)) {
        stored = neu;
        minuten = neuMinuten;
    }
}

// The days from ab on and the earliest and latest times, as a computation
// of them would write them: the other days stay as they are.
void AstroJahrUebernehmen(TAstroJahr& ziel, const TAstroJahr& quelle, int ab, int days)
{
    if (ab <= days)
        std::copy(&quelle.Tag[ab], &quelle.Tag[days] + 1, &ziel.Tag[ab]);
    ziel.FruehAufgang = quelle.FruehAufgang;
    ziel.FruehAufgangSommer = quelle.FruehAufgangSommer;
    ziel.FruehUntergang = quelle.FruehUntergang;
    ziel.FruehUntergangSommer = quelle.FruehUntergangSommer;
    ziel.SpaetAufgang = quelle.SpaetAufgang;
    ziel.SpaetAufgangSommer = quelle.SpaetAufgangSommer;
    ziel.SpaetUntergang = quelle.SpaetUntergang;
    ziel.SpaetUntergangSommer = quelle.SpaetUntergangSommer;
    ziel.Polar = quelle.Polar;
}

// The astro year y of several channels, day by day: what the channels
// share on a day is worked out once for all of them, and a channel with
// the inputs of one before it takes that one's year.
void ComputeAstroYearOf(int y, std::span<TAstroZiel> alle, int ab = 1)
{
    std::size_t eigene = 0; // alle[0, eigene) are computed
    for (std::size_t i = 0; i < alle.size(); ++i) {
        const auto gleich = std::find_if(alle.begin(), alle.begin() + static_cast<std::ptrdiff_t>(eigene),
            [&](const TAstroZiel& e) { return e.eingaben == alle[i].eingaben; });
        if (gleich == alle.begin() + static_cast<std::ptrdiff_t>(eigene))
            std::swap(alle[eigene++], alle[i]);
        else
            alle[i].gleich = gleich->jahr;
    }
    const std::span<TAstroZiel> ziele = alle.first(eigene);
    const TAstroJahrBasis basis = AstroJahrBasis(y, true);
    const int days = TageImJahr(y);
    const int erster = std::max(ab, 1);
    for (TAstroZiel& z : ziele) {
        TAstroJahr& jahr = *z.jahr;
        jahr.FruehAufgang = jahr.FruehUntergang = TZeit{23, 59, 0};
        jahr.SpaetAufgang = jahr.SpaetUntergang = TZeit{0, 0, 0};
        jahr.FruehAufgangSommer = jahr.FruehUntergangSommer = jahr.SpaetAufgangSommer = jahr.SpaetUntergangSommer
            = 0;
        z.fruehAufgang = z.fruehUntergang = ZeitZuMinuten(jahr.FruehAufgang);
        z.spaetAufgang = z.spaetUntergang = ZeitZuMinuten(jahr.SpaetAufgang);
    }
    // Within the calendar's years the dates are stepped from day to day.
    const bool schritte = y >= 1 && y <= 9999;
    TDatum datum = DatumDesTages(erster, basis);
    TSommerStrecke strecke;
    for (int n = erster; n <= days; ++n) {
        const TAstroTagBasis day
            = AstroTagBasis(n, schritte ? datum : DatumDesTages(n, basis), basis, true, true, &strecke);
        if (n < 365)
            datum = TagDanach(datum);
        for (TAstroZiel& z : ziele) {
            TAstroJahr& jahr = *z.jahr;
            const TAstroTagMinuten t = AstroTimesOfDayIn(z.eingaben, basis, day, true);
            jahr.Tag[n] = t.tag;
            KeepEarlier(jahr.FruehAufgang, z.fruehAufgang, t.tag.Aufgang, t.aufgang);
            KeepEarlier(jahr.FruehUntergang, z.fruehUntergang, t.tag.Untergang, t.untergang);
            KeepLater(jahr.SpaetAufgang, z.spaetAufgang, t.tag.Aufgang, t.aufgang);
            KeepLater(jahr.SpaetUntergang, z.spaetUntergang, t.tag.Untergang, t.untergang);
        }
    }
    for (const TAstroZiel& z : ziele) {
        TAstroJahr& jahr = *z.jahr;
        const bool polar = jahr.FruehAufgang.Stunde == 24 || jahr.FruehUntergang.Stunde == 24
            || jahr.SpaetAufgang.Stunde == 24 || jahr.SpaetUntergang.Stunde == 24;
        jahr.Polar = polar ? 1 : 0;
    }
    for (const TAstroZiel& z : alle.subspan(eigene))
        AstroJahrUebernehmen(*z.jahr, *z.gleich, erster, days);
}

} // namespace

void ComputeAstroYear(int y)
{
    YearData.Jahr = y;
    YearData.SoWi = AstroJahrBasis(y, true).rule;
    const int channels = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    std::array<TAstroZiel, MaxKanal + 1> ziele;
    std::size_t n = 0;
    for (int k = 1; k <= channels; ++k)
        ziele[n++] = {AstroEingaben(k), &YearData.K[k]};
    ziele[n++] = {AstroEingaben(0), &YearData.Ort};
    ComputeAstroYearOf(y, std::span<TAstroZiel>(ziele.data(), n));
}

void ComputeAstroYearOfChannels(int y, std::span<const int> channels, std::span<TAstroJahr> out, int ab)
{
    std::vector<TAstroZiel> ziele;
    for (std::size_t i = 0; i < channels.size() && i < out.size(); ++i)
        ziele.push_back({AstroEingaben(channels[i]), &out[i]});
    ComputeAstroYearOf(y, ziele, ab);
}

bool AnyAstroChannel()
{
    if ((DeviceInfo.FlagsA & FlagA::ChannelFunction) == 0)
        return false;
    const int channels = std::min<int>(DeviceInfo.Kanaele, MaxKanal);
    for (int k = 1; k <= channels; ++k)
        if (Data.K[k].Kf == 1)
            return true;
    return false;
}

int32_t AstroModusGeraet(int32_t mode, uint32_t flagsA)
{
    return mode == 2 && (flagsA & FlagA::AstroMode2IsPulse) != 0 ? 3 : mode;
}

int32_t AstroModus(int k)
{
    if (k < 1 || k > MaxKanal)
        return 0;
    return AstroModusGeraet(Data.K[k].Mo, DeviceInfo.FlagsA);
}

bool AstroPulseMorning(int k)
{
    return AstroModus(k) == 3 && (Data.K[k].IM == 0 || Data.K[k].IM == 1);
}

bool AstroPulseEvening(int k)
{
    return AstroModus(k) == 3 && (Data.K[k].IM == 0 || Data.K[k].IM == 2);
}

bool AstroPulseMorningOnly(int k)
{
    return AstroModus(k) == 3 && !AstroPulseEvening(k);
}

bool AstroPulseEveningOnly(int k)
{
    return AstroModus(k) == 3 && !AstroPulseMorning(k);
}
