/*
 * Maps the device's rule group and list position to a rule number, resolves the project's rule
 * into concrete change days for one year, and tests whether a moment falls in summer time.
 * SoWiGroup reads the device flags; the group's lists translate positions into rules and codes,
 * and SetSoWiRule copies a table rule into the project's record. EvalSoWiYear resolves
 * Data.Setting.SoWi, or the own table's row, for a year. IsSommerzeitNach compares a moment with
 * that resolved record by date and hour. Israel's days are computed once during static
 * initialization.
 */
#include "time/summer_time.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"

#include <algorithm>
#include <array>

// Indexed by rule number. Rule 1 reads: begins on the last (5) Sunday (6) of March and ends on the
// last Sunday of October, both at hour 2.
const RangeArray<TSoWiRegelWerte, 0, SoWiRegelAnzahl - 1> SoWiRegelTabelle{{{
    {3, 5, 2, 6, 10, 5}, // 0 none
    {3, 5, 2, 6, 10, 5}, // 1 Europe
    {3, 5, 1, 6, 10, 5}, // 2 Europe West
    {3, 5, 3, 6, 10, 5}, // 3 Europe East
    {3, 2, 2, 6, 11, 1}, // 4 Canada
    {3, 2, 2, 6, 11, 1}, // 5 USA
    {3, 22, 0, 6, 9, 22}, // 6 Iran: days of the month
    {3, 5, 2, 6, 10, 5}, // 7 free rule
    {4, 1, 2, 6, 10, 1}, // 8 fixed date
    {3, 5, 2, 6, 10, 5}, // 9 own table
    {9, 5, 2, 6, 4, 1}, // 10 New Zealand
    {10, 1, 2, 6, 4, 1}, // 11 Australia
    {10, 5, 2, 6, 4, 1}, // 12 Australia East
    {10, 5, 2, 6, 3, 5}, // 13 Australia West
    {3, 5, 2, 6, 10, 5}, // 14 own rule
}}};

namespace {

// Max is the highest position the group offers. Regeln maps a position to a rule number, and Codes
// maps it to the code used by SoWiCodeOfIndex and SoWiIndexOfCode.
struct TSoWiGruppe {
    int Max;
    std::array<uint8_t, SoWiListenLaenge> Regeln;
    std::array<uint8_t, SoWiListenLaenge> Codes;
};

// Position 9 of group 1 lies beyond its highest position: it is offered only
// on devices with flag C 0x20000 and becomes the free rule once chosen.
constexpr std::array<TSoWiGruppe, 5> Gruppen{{
    {8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0}},
    {8, {0, 1, 2, 3, 4, 5, 10, 14, 9, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0}},
    {6, {0, 1, 2, 3, 4, 7, 8, 0, 0, 0}, {0, 1, 2, 3, 4, 7, 8, 0, 0, 0}},
    {5, {0, 1, 2, 3, 7, 8, 0, 0, 0, 0}, {0, 1, 2, 3, 7, 8, 0, 0, 0, 0}},
    {9, {0, 1, 2, 3, 4, 5, 6, 10, 14, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
}};

const TSoWiGruppe& AktuelleGruppe()
{
    // SoWiGroup only returns 1..5, so the index stays within the five groups.
    return Gruppen[static_cast<std::size_t>(SoWiGroup() - 1)];
}

bool PositionGueltig(int position)
{
    return position >= 0 && position < SoWiListenLaenge;
}

// The rules whose fields the device cannot change.
bool FesteRegel(int rule)
{
    return (rule >= 1 && rule <= 6) || (rule >= 10 && rule <= 13);
}

uint16_t U16(int v)
{
    return static_cast<uint16_t>(v);
}

// Compares dates as (year, month, day), so that days a damaged rule may hold
// (31 April, month 13) still order without a conversion.
int VergleicheDatum(const TDatum& a, const TDatum& b)
{
    if (a.Jahr != b.Jahr)
        return a.Jahr < b.Jahr ? -1 : 1;
    if (a.Monat != b.Monat)
        return a.Monat < b.Monat ? -1 : 1;
    if (a.Tag != b.Tag)
        return a.Tag < b.Tag ? -1 : 1;
    return 0;
}

int LetzterSonntag(int y, int m, int lastDay)
{
    // wochentag % 7 is 0 for a Sunday and otherwise the days back to the last Sunday. For October
    // 2024, the 31st is a Thursday (4), which gives 27.
    const int wochentag = IsoWochentag(TagAusDatum(TDatum{U16(y), U16(m), U16(lastDay)})); // 7 = Sunday
    return lastDay - wochentag % 7;
}

} // namespace

const RangeArray<TIsraelSoWiZeile, ErstesJahr, LetztesJahr> IsraelSoWiTable = [] {
    RangeArray<TIsraelSoWiZeile, ErstesJahr, LetztesJahr> table{};
    for (int y = ErstesJahr; y <= LetztesJahr; ++y)
        table[y] = TIsraelSoWiZeile{3, static_cast<uint8_t>(LetzterSonntag(y, 3, 31) - 2), 10,
                                    static_cast<uint8_t>(LetzterSonntag(y, 10, 31))};
    return table;
}();

int SoWiGroup()
{
    const uint32_t c = DeviceInfo.FlagsC;
    // The flags are tested in this order and the first one set wins; with none set the group is 1.
    if ((c & FlagC::RuleGroup2) != 0)
        return 2;
    if ((c & FlagC::RuleGroup3) != 0)
        return 3;
    if ((c & FlagC::RuleGroup4) != 0)
        return 4;
    if ((c & FlagC::RuleGroup5) != 0)
        return 5;
    return 1;
}

int SoWiListMax()
{
    return AktuelleGruppe().Max;
}

int SoWiRuleOfIndex(int position)
{
    if (!PositionGueltig(position))
        return SoWiKeine;
    return AktuelleGruppe().Regeln[static_cast<std::size_t>(position)];
}

int SoWiCodeOfIndex(int position)
{
    if (!PositionGueltig(position))
        return 0;
    return AktuelleGruppe().Codes[static_cast<std::size_t>(position)];
}

int SoWiIndexOfCode(int code)
{
    const auto& codes = AktuelleGruppe().Codes;
    // Returns the first position carrying the code, so a missing code and code 0 both give
    // position 0.
    for (int i = 0; i < SoWiListenLaenge; ++i)
        if (codes[static_cast<std::size_t>(i)] == code)
            return i;
    return 0;
}

void SetSoWiRule(TSoWiRegel& rule, int position)
{
    // Looks up the values through the rule number, but SRe stores the list position, as the
    // project record requires.
    const TSoWiRegelWerte& r = SoWiRegelTabelle[SoWiRuleOfIndex(position)];
    rule.SRe = position;
    // Both changes become weekday rules. SWS and SSW carry month and week in Monat and Tag;
    // EvalSoWiYear replaces their year.
    rule.SWEr = 0;
    rule.SSEr = 0;
    rule.SWS = TDatum{2017, r.BeginnMonat, r.BeginnWoche};
    rule.SSt = TZeit{r.Stunde, 0, 0};
    rule.SWo = r.Wochentag;
    rule.SSW = TDatum{2017, r.EndeMonat, r.EndeWoche};
    rule.SSSt = TZeit{r.Stunde, 0, 0};
    rule.SSWo = r.Wochentag;
}

int CheckSoWiRule()
{
    TSoWiRegel& rule = Data.Setting.SoWi;
    const int r = SoWiRuleOfIndex(rule.SRe);
    // Only rules the device cannot edit are checked. The end hour and end weekday are not
    // compared, because the table has one hour and one weekday for both changes.
    if (!FesteRegel(r))
        return 0;
    const TSoWiRegelWerte& t = SoWiRegelTabelle[r];
    const bool gleich = rule.SWo == t.Wochentag && rule.SWS.Monat == t.BeginnMonat && rule.SSW.Monat == t.EndeMonat
        && rule.SWS.Tag == t.BeginnWoche && rule.SSW.Tag == t.EndeWoche && rule.SSt.Stunde == t.Stunde;
    if (gleich)
        return 0;
    SetSoWiRule(rule, rule.SRe);
    return 3002;
}

bool SoWiActive()
{
    const TSoWiTab& tab = Data.Setting.SoWiTab;
    if (tab.Na.isEmpty())
        return false;
    for (const TSoWiZeile& z : tab.Zeilen)
        if (z.A != 0)
            return true;
    return false;
}

// Rules may come from damaged records: the month is clamped, and NthWeekdayOfMonth clamps week and
// weekday.
TDatum SoWiRegelDatum(int year, int32_t kind, const TDatum& rule, int32_t weekday)
{
    const int month = std::clamp<int>(rule.Monat, 1, 12);
    int day = 1;
    if (kind == SoWiRegelFestDatum)
        day = std::clamp<int>(rule.Tag, 1, TageImMonat(year, month));
    else
        day = NthWeekdayOfMonth(TDatum{static_cast<uint16_t>(year), static_cast<uint16_t>(month), rule.Tag}, weekday);
    return TDatum{static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
}

TSoWiRegel EvalSoWiYear(int year)
{
    const TSoWiRegel& project = Data.Setting.SoWi;
    const int r = SoWiRuleOfIndex(project.SRe);
    // Starts from the project's record. For every rule but the own rule, the end hour and end
    // weekday copy the begin values, since table rules share them.
    TSoWiRegel e = project;
    e.SWS.Jahr = U16(year);
    e.SSW.Jahr = U16(year);
    e.SSSt = e.SSt;
    e.SSWo = e.SWo;
    e.SRe = r;

    const auto nth = [year](const TDatum& monthWeek, int weekday) {
        return U16(NthWeekdayOfMonth(TDatum{U16(year), monthWeek.Monat, monthWeek.Tag}, weekday));
    };

    switch (r) {
    case SoWiKeine:
    case SoWiFestDatum:
        break;
    case SoWiIran:
        // One day earlier in the years that follow a Persian leap year.
        if (year % 4 == 0) {
            if (e.SWS.Tag > 1)
                --e.SWS.Tag;
            if (e.SSW.Tag > 1)
                --e.SSW.Tag;
        }
        break;
    case SoWiEigene:
        e.SSSt = project.SSSt;
        e.SSWo = project.SSWo;
        // SWEr/SSEr 0 selects the weekday form, and any other value selects a fixed date.
        e.SWS = SoWiRegelDatum(year, project.SWEr == 0 ? SoWiRegelWochentag : SoWiRegelFestDatum, project.SWS, project.SWo);
        e.SSW = SoWiRegelDatum(year, project.SSEr == 0 ? SoWiRegelWochentag : SoWiRegelFestDatum, project.SSW, project.SSWo);
        break;
    case SoWiTabelle: {
        const TSoWiTab& tab = Data.Setting.SoWiTab;
        if (tab.Zeilen.Contains(year) && tab.Zeilen[year].A != 0) {
            const TSoWiZeile& z = tab.Zeilen[year];
            e.SWS = TDatum{U16(year), z.WD.Monat, z.WD.Tag};
            e.SSt = TZeit{z.WSt, 0, 0};
            e.SSW = TDatum{U16(year), z.SD.Monat, z.SD.Tag};
            e.SSSt = TZeit{z.SSt, 0, 0};
        } else {
            // A missing or inactive row resolves to no rule, so IsSommerzeitNach gives false for
            // that year.
            e.SRe = SoWiKeine;
        }
        break;
    }
    default:
        // Weekday rules use the begin weekday for both changes, with the month and week from the
        // project's record.
        e.SWS.Tag = nth(project.SWS, project.SWo);
        e.SSW.Tag = nth(project.SSW, project.SWo);
        break;
    }
    return e;
}

bool IsSommerzeitNach(const TSoWiRegel& resolved, const TDatumZeit& moment)
{
    const TDatum& begin = resolved.SWS;
    const TDatum& end = resolved.SSW;
    // A resolved rule with equal begin and end days has no summer time at all.
    if (resolved.SRe == SoWiKeine || (begin.Monat == end.Monat && begin.Tag == end.Tag))
        return false;
    const int toBegin = VergleicheDatum(moment.Datum, begin);
    const int toEnd = VergleicheDatum(moment.Datum, end);
    // On a change day only the hour decides. Worked for Europe in 2024: 27 October at 01:00 is
    // before the end hour 2, so it is still summer time.
    const bool afterBegin = toBegin > 0 || (toBegin == 0 && moment.Zeit.Stunde >= resolved.SSt.Stunde);
    const bool beforeEnd = toEnd < 0 || (toEnd == 0 && moment.Zeit.Stunde < resolved.SSSt.Stunde);
    // Northern rules begin before they end within the year; southern rules
    // end in the year's first half and begin in its second.
    const bool northern = begin.Monat != end.Monat ? begin.Monat < end.Monat : begin.Tag < end.Tag;
    // A southern rule such as Australia's, beginning in October and ending in April, counts
    // January through either condition.
    return northern ? afterBegin && beforeEnd : afterBegin || beforeEnd;
}

bool IsSommerzeit(const TDatumZeit& moment)
{
    // Resolves the rule anew on each call, reading the current project settings.
    return IsSommerzeitNach(EvalSoWiYear(moment.Datum.Jahr), moment);
}
