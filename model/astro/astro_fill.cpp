/*
 * Fills the project's own astro table, Data.AstroTab, either from one of two fixed tables or from
 * the location's computed sunrise and sunset shifted by offsets per part of the year.
 * FuellPerioden holds up to six parts that persist between calls, and FuellPeriodenVerketten
 * chains them so that each starts the day after the part before it ends. FuellBasisBerechnen
 * computes the unshifted times once, and AstroTabFuellen then applies each day's part offsets to
 * that basis. Days are numbered 1..366 of the leap year 2016 throughout.
 */
#include "astro/astro_fill.h"

#include "astro/astro_tables.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"

#include <algorithm>

RangeArray<TFuellPeriode, 1, FuellTeile> FuellPerioden;

namespace {

constexpr int TageIm2016 = 366;
constexpr int FuellJahr = 2016;
constexpr int Mittag = 720; // minutes
constexpr int LetzteMinute = 1439;

int Minuten(const TZeit& t)
{
    return t.Stunde * 60 + t.Minute;
}

TZeit AusMinuten(int m)
{
    return TZeit{m / 60, m % 60, 0};
}

// Polar days and nights are stored as times past 24:00 (24:01, 24:02), so they must be recognised
// before a time is used as minutes of the day.
bool Polar(const TZeit& t)
{
    return IsPolarDay(t) || IsPolarNight(t);
}

void AusTabelle(const FixedAstroTable& tabelle, const char* name)
{
    // The table is reset first, so nothing from an earlier fill survives where the fixed table
    // does not write.
    DefaultAstroTable();
    // Every day of the leap year, 29 February and 31 December included.
    for (int d = 1; d <= TageIm2016; ++d) {
        const FixedAstroRow& r = tabelle[d];
        Data.AstroTab.T[d].A = TZeit{r.RiseHour, r.RiseMinute, 0};
        Data.AstroTab.T[d].U = TZeit{r.SetHour, r.SetMinute, 0};
    }
    Data.AstroTab.Na = name;
    Data.AstroTab.Zz = StandardZeitZone;
}

} // namespace

void FuellPeriodenZuruecksetzen()
{
    for (TFuellPeriode& p : FuellPerioden)
        p = TFuellPeriode{};
}

bool FuellPeriodenVerketten()
{
    // Part 1 always heads the chain and is always active; its Start is left as stored, and only
    // the later parts get a derived Start.
    FuellPerioden[1].Aktiv = 1;
    FuellPerioden[1].Fehler = 0;
    bool ende = false;
    for (int i = 1; i < FuellTeile; ++i) {
        TFuellPeriode& naechste = FuellPerioden[i + 1];
        // Once a part reaches day 366, every later part is deactivated and loses its error mark;
        // e.g. parts ending on days 100 and 366 leave parts 3..6 inactive.
        if (ende || FuellPerioden[i].Ende >= TageIm2016) {
            ende = true;
            naechste.Aktiv = 0;
            naechste.Fehler = 0;
            continue;
        }
        naechste.Start = FuellPerioden[i].Ende + 1;
        naechste.Aktiv = 1;
        // If the previous part ends on day 200 and this one on day 150, Start becomes 201 while
        // Ende stays 150, so the part is marked.
        naechste.Fehler = naechste.Ende <= FuellPerioden[i].Ende ? 1 : 0;
    }
    // Inactive parts never fail the check, whatever values they still hold.
    return std::none_of(FuellPerioden.begin(), FuellPerioden.end(),
        [](const TFuellPeriode& p) { return p.Aktiv != 0 && p.Fehler != 0; });
}

TFuellBasis FuellBasisBerechnen()
{
    TFuellBasis basis;
    for (int d = 1; d <= TageIm2016; ++d) {
        // Channel 0, no own table and no summer time: the plain location's times in standard time,
        // so the fill never reads the table it is about to write.
        const TAstroTag t = AstroTimesOfDay(d, 0, FuellJahr, false, false);
        basis.Tag[d] = t;
        if (Polar(t.Aufgang) || Polar(t.Untergang))
            basis.Polar = true;
    }
    return basis;
}

void AstroTabFuellen(TFuellModus modus, const TFuellBasis& basis)
{
    switch (modus) {
    case TFuellModus::Met: AusTabelle(AstroTableMET, "MET"); return;
    case TFuellModus::Nbn: AusTabelle(AstroTableNBN, "NBN"); return;
    case TFuellModus::Offset: break;
    }
    for (int d = 1; d <= TageIm2016; ++d) {
        // A day that no part covers takes the offsets of part 1.
        int teil = 1;
        for (int i = 1; i <= FuellTeile; ++i)
            if (FuellPerioden[i].Start <= d && d <= FuellPerioden[i].Ende) {
                teil = i;
                break;
            }
        const TFuellPeriode& p = FuellPerioden[teil];
        // Sunrise is clamped to 0..719 and sunset to 720..1439, so a shift never crosses midnight
        // or noon; e.g. sunrise 330 (05:30) with offset -120 gives 210 (03:30), and sunset 1310
        // (21:50) with +120 gives 1430 (23:50). A polar sunrise of 1441 or 1442 always ends as 719
        // (11:59).
        const int auf = std::clamp(Minuten(basis.Tag[d].Aufgang) + p.OffsetMorgen, 0, Mittag - 1);
        const int unter = std::clamp(Minuten(basis.Tag[d].Untergang) + p.OffsetAbend, Mittag, LetzteMinute);
        Data.AstroTab.T[d].A = AusMinuten(auf);
        Data.AstroTab.T[d].U = AusMinuten(unter);
    }
}
