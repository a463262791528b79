#include "dialogs/astro_dialogs.h"

void AstroTabelleOeffnen() {}
void FavoritenOeffnen() {}
void EigeneTabelleOeffnen() {}
