/*
 * Returns copies of project records with their selection marks, check codes and derived counts
 * zeroed, so two copies compare equal exactly when the user's input does. Each routine takes its
 * record by value and hands back the changed copy.
 */
#include "project/user_input.h"

TP ProgrammEingaben(TP programm)
{
    for (TSchaltzeit& s : programm.SZ) {
        s.Code = 0;
        s.Selected = 0;
        s.GraphMark = 0;
        s.GraphMark2 = 0;
    }
    for (TDatumsBereich& d : programm.DB) {
        d.Code = 0;
        d.Selected = 0;
    }
    programm.Code24E = 0;
    programm.Code24A = 0;
    programm.SZFehler = 0;
    programm.DBFehler = 0;
    return programm;
}

TK KanalEingaben(TK kanal)
{
    kanal.Einschaltzeit = 0;
    kanal.Speicher = 0;
    kanal.Fehler = 0;
    // Every program of the channel is stripped as well; moving it in and out spares a second copy.
    for (TP& p : kanal.P)
        p = ProgrammEingaben(std::move(p));
    return kanal;
}

TSetting EinstellungsEingaben(TSetting setting)
{
    setting.SoWiFehler = 0;
    for (TSoWiZeile& z : setting.SoWiTab.Zeilen)
        z.Selected = 0;
    for (TFerien& f : setting.Ferien)
        f.Code = 0;
    return setting;
}

TAstroTab AstroTabEingaben(TAstroTab tabelle)
{
    tabelle.Fehler = 0;
    for (TAstroZeile& z : tabelle.T)
        z.Selected = 0;
    return tabelle;
}

TFav FavoritenEingaben(TFav favoriten)
{
    for (TFavorit& f : favoriten)
        f.Selected = 0;
    return favoriten;
}
