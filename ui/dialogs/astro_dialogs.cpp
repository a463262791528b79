/*
 * Opens the astro page's three dialogs modally through the shared window objects; the astro table
 * first selects channel 1.
 */
#include "dialogs/astro_dialogs.h"

#include "astro/astro_table.h"
#include "dialogs/form_astro_edit_tab.h"
#include "dialogs/form_astro_tab.h"
#include "dialogs/form_favorit.h"
#include "shell/forms.h"

void AstroTabelleOeffnen()
{
    AstroTabWahl.Kanal = 1;
    FormAstroTab->exec();
}

void FavoritenOeffnen()
{
    FormFavorit->exec();
}
void EigeneTabelleOeffnen()
{
    FormAstroEditTab->exec();
}
