/*
 * Adds, compares and checks the date-range entries of a program. An entry is added only to a
 * channel and program in the project. TryAddDBEntry also refuses signal-target channels and kinds
 * the device's flags do not accept, and adds through AddDBEntryUnique, which keeps one entry per
 * equal range. DBEntriesEqual compares only the fields the entry's kind uses, and DBEntryCode
 * gives one entry's check code from its dates.
 */
#include "rules/db_rules.h"

#include "time/calendar.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"

#include <QDate>

namespace {

// Day and month of an every-year entry, read in the leap year 2016 whatever
// year the record carries.
bool TagUndMonatGleich(const TDatum& a, const TDatum& b)
{
    return a.Monat == b.Monat && a.Tag == b.Tag;
}

bool TagUndMonatGueltig(const TDatum& d)
{
    // 2016 is a leap year, so 29 February counts as valid; 31 April does not.
    return QDate::isValid(2016, d.Monat, d.Tag);
}

int64_t Sekunden(const TDatum& d, const TZeit& t)
{
    return SekundenSeit2000(TDatumZeit{d, t});
}

int64_t Stunden(const TDatum& d, const TZeit& t)
{
    return StundenSeit2000(TDatumZeit{d, t});
}

} // namespace

void AddDBEntry(uint8_t kind)
{
    if (!KanalUndProgrammImProjekt(AktKanal, AktProgramm))
        return;
    TDatumsBereich e = NewDBEntry();
    e.Ty = kind;
    // Unlike AddDBEntryUnique, this adds the new entry even when an equal one exists.
    Data.K[AktKanal].P[AktProgramm].DB.push_back(e);
}

bool DBKindAccepted(uint8_t kind)
{
    switch (kind) {
    case DBKindSeries:
    case DBKindWeekdayRule:
        return (DeviceInfo.FlagsA & FlagA::DateKindsSeriesRule) != 0;
    case DBKindFixed:
    case DBKindEveryYear:
    case DBKindEaster:
        return (DeviceInfo.FlagsB & FlagB::SpecialDateEntries) != 0;
    case DBKindChineseNewYear:
        return (DeviceInfo.FlagsB & FlagB::SpecialUpToNMinus2) != 0;
    default:
        return false;
    }
}

bool TryAddDBEntry(const TDatumsBereich& entry, int k, int p)
{
    if (!KanalUndProgrammImProjekt(k, p))
        return false;
    if (KanalIstSignalZiel(k) || !DBKindAccepted(entry.Ty))
        return false;
    // An equal entry already present is kept instead, and the answer is still true.
    AddDBEntryUnique(entry, k, p);
    return true;
}

bool DBEntriesEqual(const TDatumsBereich& a, const TDatumsBereich& b)
{
    if (a.Ty != b.Ty)
        return false;
    // Only the hour of each time is compared, so entries that differ in minutes alone are equal.
    // The weekday rule ignores the end hour.
    const bool startStunde = a.St.Stunde == b.St.Stunde;
    const bool endStunde = a.Et.Stunde == b.Et.Stunde;
    switch (a.Ty) {
    case DBKindFixed:
        return a.Sd == b.Sd && startStunde && a.Ed == b.Ed && endStunde;
    case DBKindEveryYear:
        return TagUndMonatGleich(a.Sd2016, b.Sd2016) && startStunde && TagUndMonatGleich(a.Ed2016, b.Ed2016)
            && endStunde;
    case DBKindEaster:
        return a.So == b.So && startStunde && a.Eo == b.Eo && endStunde;
    case DBKindChineseNewYear:
        return a.Sc == b.Sc && startStunde && a.Ec == b.Ec && endStunde;
    case DBKindSeries:
        return a.Sd == b.Sd && startStunde && a.Ed == b.Ed && endStunde && a.Dw == b.Dw;
    case DBKindWeekdayRule:
        return a.Wt == b.Wt && a.Ww == b.Ww && a.Wm == b.Wm && startStunde && a.Dd == b.Dd;
    default:
        return false;
    }
}

int AddDBEntryUnique(const TDatumsBereich& entry, int k, int p)
{
    if (!KanalUndProgrammImProjekt(k, p))
        return -1;
    std::vector<TDatumsBereich>& db = Data.K[k].P[p].DB;
    // The index of the first equal entry is returned and nothing is added; -1 only when the
    // channel or program is outside the project.
    for (size_t i = 0; i < db.size(); ++i)
        if (DBEntriesEqual(db[i], entry))
            return static_cast<int>(i);
    db.push_back(entry);
    return static_cast<int>(db.size() - 1);
}

uint8_t DBEntryCode(const TDatumsBereich& e)
{
    const bool stundenGleich = e.St.Stunde == e.Et.Stunde;
    switch (e.Ty) {
    case DBKindFixed:
    case DBKindSeries: {
        // An invalid date leaves no order to check and is reported as end before begin.
        if (!DatumGueltig(e.Sd) || !DatumGueltig(e.Ed))
            return DBCodeEndBeforeBegin;
        const int64_t beginn = Sekunden(e.Sd, e.St);
        const int64_t ende = Sekunden(e.Ed, e.Et);
        if (ende == beginn)
            return DBCodeStartEqualsEnd;
        if (ende < beginn)
            return DBCodeEndBeforeBegin;
        // A series repeats every Dw days: a range of Dw days or more would
        // run into its own next repetition.
        if (e.Ty == DBKindSeries && Stunden(e.Ed, e.Et) - Stunden(e.Sd, e.St) >= int64_t{e.Dw} * 24)
            return DBCodeOverlap;
        // Example: with Dw 7, a range from 1 January 00:00 to 7 January 23:00 spans 167 hours and
        // passes; to 8 January 00:00 it spans 168 and overlaps.
        return 0;
    }
    case DBKindEveryYear:
        if (!TagUndMonatGueltig(e.Sd2016) || !TagUndMonatGueltig(e.Ed2016))
            return DBCodeEndBeforeBegin;
        // Only an equal start and end is coded; an end date before the start date gets no code
        // here.
        return TagUndMonatGleich(e.Sd2016, e.Ed2016) && stundenGleich ? DBCodeStartEqualsEnd : 0;
    case DBKindEaster:
        return e.So == e.Eo && stundenGleich ? DBCodeStartEqualsEnd : 0;
    case DBKindChineseNewYear:
        return e.Sc == e.Ec && stundenGleich ? DBCodeStartEqualsEnd : 0;
    default: // the weekday rule and unknown kinds carry no code
        return 0;
    }
}
