/*
 * Turns channel k's astro year, already computed into YearData, into the texts of one table row,
 * hiding the parts that the channel's astro pulse mode does not use.
 */
#include "astro/astro_table.h"

#include "astro/astro.h"
#include "time/calendar.h"

TAstroTabWahl AstroTabWahl;

int TagImJahr(int jahr, int monat, int tag)
{
    // Adds the lengths of the months before monat; e.g. 1 March 2024 gives 31 + 29 + 1 = 61.
    int n = tag;
    for (int m = 1; m < monat; ++m)
        n += TageImMonat(jahr, m);
    return n;
}

TAstroZeilenTexte AstroTabellenTag(int k, int jahr, int monat, int tag)
{
    // A channel or date outside range yields empty texts instead of indexing outside YearData.
    if (k < 1 || k > MaxKanal || monat < 1 || monat > 12 || tag < 1 || tag > TageImMonat(jahr, monat))
        return {};
    const TAstroTag& t = YearData.K[k].Tag[TagImJahr(jahr, monat, tag)];
    TAstroZeilenTexte texte = AstroZeilenText(t.Aufgang, t.Untergang);
    if (AstroPulseEveningOnly(k))
        texte.Aufgang.clear();
    if (AstroPulseMorningOnly(k))
        texte.Untergang.clear();
    if (AstroModus(k) == 3)
        texte.Marker.clear();
    return texte;
}
