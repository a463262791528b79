/*
 * Turns one holiday of a set into date entries. Each entry starts from NewDBEntry with the
 * holiday's start and end hours, and the holiday kind picks the entry kind and which date fields
 * are filled. A weekday rule is resolved year by year into fixed-date entries, while every other
 * known kind gives one entry holding its dates or day offsets.
 */
#include "holidays/holiday_apply.h"

#include "project/project_defaults.h"
#include "project/project_records.h"
#include "time/calendar.h"

namespace {

// Date-entry kinds the holiday kinds become.
constexpr uint8_t DBFest = 0;
constexpr uint8_t DBOstern = 1;
constexpr uint8_t DBChinaNeujahr = 4;
constexpr uint8_t DBJaehrlich = 100;
constexpr uint16_t Jahr2016 = 2016;
constexpr int OsterTag = 81;
constexpr int NeujahrTag = 20;

// Keeps day and month and sets the year to 2016. 2016 is a leap year, so 29 February stays a valid
// date.
TDatum Im2016(TDatum d)
{
    d.Jahr = Jahr2016;
    return d;
}

// A date entry holds dates of the years the program handles, and a weekday
// rule can reach past the last one (the Monday after 30 December 2099 is in
// 2100) or before the first.
bool InDenJahren(const TDatum& d)
{
    return d.Jahr >= ErstesJahr && d.Jahr <= LetztesJahr;
}

} // namespace

std::vector<TDatumsBereich> HolidayDateEntries(const TFeiertag& h, int fromYear, int untilYear)
{
    TDatumsBereich e = NewDBEntry();
    e.St = h.SS;
    e.Et = h.ES;
    const TDatum start{h.SJ, h.SM, h.ST};
    const TDatum ende{h.EJ, h.EM, h.ET};
    std::vector<TDatumsBereich> entries;
    switch (h.Ty) {
    case HolidayFixedYearly:
        e.Ty = DBJaehrlich;
        e.Sd = e.Sd2016 = start;
        e.Ed = e.Ed2016 = ende;
        entries.push_back(e);
        break;
    case HolidayWeekdayRule:
        e.Ty = DBFest;
        for (int y = fromYear; y <= untilYear; ++y) {
            const TDatum d = WeekdayRuleDate(h, y);
            // WeekdayRuleDate returns a default date for a year where the rule has no day; that
            // year adds no entry.
            if (d == TDatum{})
                continue;
            // e is reused from year to year; each kept year overwrites its dates and end time.
            e.Sd = d;
            e.Sd2016 = Im2016(d);
            // The end lies EO days plus ES.Stunde hours after the start moment, counted in 64-bit
            // hours. Example: start 08:00, EO 1, ES 6 gives 30 hours later, 14:00 the next day.
            const TDatumZeit bis = StundenZuDatumZeit(StundenSeit2000(TDatumZeit{d, h.SS}) + 24 * int64_t{h.EO} + h.ES.Stunde);
            // A year is skipped if either its start date or its end date falls outside
            // ErstesJahr..LetztesJahr.
            if (!InDenJahren(d) || !InDenJahren(bis.Datum))
                continue;
            e.Ed = bis.Datum;
            e.Et = bis.Zeit;
            e.Ed2016 = Im2016(bis.Datum);
            entries.push_back(e);
        }
        break;
    case HolidayEaster:
        e.Ty = DBOstern;
        // The signed offset is shifted by OsterTag into an unsigned day code. Example: offset -2
        // becomes code 79.
        e.So = static_cast<uint8_t>(h.SO + OsterTag);
        e.Eo = static_cast<uint8_t>(h.EO + OsterTag);
        entries.push_back(e);
        break;
    case HolidayChineseNewYear:
        e.Ty = DBChinaNeujahr;
        // Shifted the same way by NeujahrTag. Example: offset 3 becomes code 23.
        e.Sc = static_cast<uint8_t>(h.SO + NeujahrTag);
        e.Ec = static_cast<uint8_t>(h.EO + NeujahrTag);
        entries.push_back(e);
        break;
    case HolidayFixedOnce:
        e.Ty = DBFest;
        e.Sd = start;
        e.Ed = ende;
        e.Sd2016 = Im2016(start);
        e.Ed2016 = Im2016(ende);
        entries.push_back(e);
        break;
    // An unknown kind yields an empty list.
    default:
        break;
    }
    return entries;
}
