#pragma once

// Summer/winter time rules: the rule table, the device's rule groups and the
// resolution of a rule for a year.
//
// A rule record of the project (Data.Setting.SoWi) holds in SRe the position
// in the device's rule list; a resolved rule (EvalSoWiYear) holds in SRe the
// rule number itself and concrete days of one year in SWS and SSW. The astro
// year record keeps the resolved rule of its year as a plain TSoWiRegel:
// YearData.SoWi = EvalSoWiYear(year).
//
// Moments are compared in standard (winter) time, and only by the hour on
// the change days.

#include "project/project_records.h"

#include <cstdint>

inline constexpr int SoWiRegelAnzahl = 15; // rules 0..14
inline constexpr int SoWiListenLaenge = 10; // positions 0..9 of a group's list

enum SoWiRegelNummer : int {
    SoWiKeine = 0,
    SoWiIran = 6,
    SoWiFrei = 7,
    SoWiFestDatum = 8,
    SoWiTabelle = 9,
    SoWiAustralien = 11,
    SoWiEigene = 14,
};

// The list position of the free rule in group 1, which takes the days of the
// Australian rule on devices that cannot use that rule itself.
inline constexpr int SoWiPositionFrei = 7;

// Rule kinds of each half of a TSoWiRegel: SWEr / SSEr.
inline constexpr int32_t SoWiRegelWochentag = 0; // Tag: week 1..5 (5 = last)
inline constexpr int32_t SoWiRegelFestDatum = 1; // Tag: day of the month
// The week that means the last such weekday of the month.
inline constexpr uint16_t SoWiLetzteWoche = 5;

// The date of one change in a year: the Tag-th weekday (0 Monday .. 6
// Sunday) of the month, or the fixed day of the month. A fixed day the month
// lacks in that year (29 February of a common year) becomes the month's last
// day. The own rule and the fill of the own table both take their days here.
TDatum SoWiRegelDatum(int year, int32_t kind, const TDatum& rule, int32_t weekday);

// One rule of the table. The week columns hold the week of the month
// (1..5, 5 = the last), except for rule 6 (Iran), where they hold days of the
// month; the weekday counts 0 = Monday .. 6 = Sunday; one hour serves both
// changes.
struct TSoWiRegelWerte {
    uint8_t BeginnMonat = 0;
    uint8_t BeginnWoche = 0;
    uint8_t Stunde = 0;
    uint8_t Wochentag = 0;
    uint8_t EndeMonat = 0;
    uint8_t EndeWoche = 0;
};
extern const RangeArray<TSoWiRegelWerte, 0, SoWiRegelAnzahl - 1> SoWiRegelTabelle;

// Rule groups 1..5 chosen by the device's flag word C.
int SoWiGroup();
int SoWiListMax();
int SoWiRuleOfIndex(int position); // 0 for a position outside 0..9
int SoWiCodeOfIndex(int position); // 0 for a position outside 0..9
int SoWiIndexOfCode(int code); // 0 when no position has the code

// Fills rule for list position i of the current device's rule group.
void SetSoWiRule(TSoWiRegel& rule, int position);
// Refills the project's rule when a fixed rule's fields differ from the
// table: 3002 ("SoWi rule has changed"), else 0.
int CheckSoWiRule();
// The project's own table is usable: a name and at least one active year.
bool SoWiActive();

// The project's rule resolved for a year (see above).
TSoWiRegel EvalSoWiYear(int year);
// The moment (standard time) lies in summer time by the rule of its year.
bool IsSommerzeit(const TDatumZeit& moment);
// The same for a rule already resolved for the moment's year.
bool IsSommerzeitNach(const TSoWiRegel& resolved, const TDatumZeit& moment);

// Israel's rule for 2008..2099, used to fill the own table: begin on the
// Friday before the last Sunday of March, end on the last Sunday of October.
struct TIsraelSoWiZeile {
    uint8_t BeginnMonat = 0;
    uint8_t BeginnTag = 0;
    uint8_t EndeMonat = 0;
    uint8_t EndeTag = 0;
};
extern const RangeArray<TIsraelSoWiZeile, ErstesJahr, LetztesJahr> IsraelSoWiTable;
