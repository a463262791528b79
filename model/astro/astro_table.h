#pragma once

// What the yearly astro table shows, for the dialog, its printout and its
// CSV export alike: the channel and year chosen, and the texts of one day.

#include "texts/texts.h"

#include <cstdint>

// The channel and year the astro table dialog shows; the printout and the
// CSV export of the astro table take them. The year's astro data are in
// YearData once the dialog computed them.
struct TAstroTabWahl {
    int32_t Jahr = 0; // 0 until the dialog is created: the current year
    int32_t Kanal = 1;
};
extern TAstroTabWahl AstroTabWahl;

// The sunrise, sunset and marker texts of day `tag` of month `monat` in
// year `jahr` from channel k's astro year in YearData; all empty when the
// month has no such day. A channel pulsing only in the evening shows no
// sunrise, one pulsing only in the morning no sunset; an astro pulse shows no
// marker.
TAstroZeilenTexte AstroTabellenTag(int k, int jahr, int monat, int tag);

// Day of the year of a date (1..366).
int TagImJahr(int jahr, int monat, int tag);
