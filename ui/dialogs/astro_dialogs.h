#pragma once

// The dialogs the astro page opens, each shown modally with what it needs
// set up before and taken over after.

// The yearly astro table of the first astro channel, for the current year.
void AstroTabelleOeffnen();
// The favourite locations; afterwards the page takes them over.
void FavoritenOeffnen();
// The editor of the project's own sunrise and sunset table.
void EigeneTabelleOeffnen();
