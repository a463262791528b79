#pragma once

// What the project holds of the user's input, for telling whether an edit
// or an undo changed anything: the marks of a selection or of a dragged
// range, the results of the checks and the counts the refresh derives are
// left out, since they change whenever the pages refresh.

#include "project/project_records.h"

TP ProgrammEingaben(TP programm);
// A channel's input, its programs' included.
TK KanalEingaben(TK kanal);
// The settings' input: the summer/winter table's row selection and the
// holiday periods' check codes left out.
TSetting EinstellungsEingaben(TSetting setting);
// The own astro table's input: its check result and row selection left out.
TAstroTab AstroTabEingaben(TAstroTab tabelle);
// The favourites' input: their selection left out.
TFav FavoritenEingaben(TFav favoriten);
