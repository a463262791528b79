#pragma once
// The field texts of the analysis window that its printout and CSV export
// repeat. The window registers a source that answers with the texts it shows
// (typed loads and prices as typed, a refused one included); without one,
// the texts are built from the evaluation records the way the window shows
// them after an evaluation.
#include "project/range_array.h"

#include <QString>

#include <functional>

struct TAuswertungKanalTexte {
    QString Leistung; // FEditLeistung
    QString EinSek; // FTntEditEinSek
    QString EinStd; // FTntEditEinStd
    QString SchaltPunkteEin; // FTntEditSchaltPunkteEin
    QString Verbrauch; // FTntEditVerbrauch
    QString Kosten; // FTntEditKosten
    bool operator==(const TAuswertungKanalTexte&) const = default;
};

struct TAuswertungTexte {
    QString Start; // EditStart
    QString Ende; // EditEnde
    QString GesamtZeit; // TntEditGesamtZeit
    QString PreisHT; // RightEditPreisHT
    QString PreisNT; // RightEditPreisNT
    QString ZeitHTStart; // EditZeitHTStart
    QString ZeitHTEnde;
    QString ZeitNTStart; // EditZeitNTStart
    QString ZeitNTEnde;
    // By shown channel number (KanalAnzeigeNr), as the window's columns.
    RangeArray<TAuswertungKanalTexte, 1, 100> Kanal{};
};

// The texts of the evaluation in SimuWerte for the simulated period of
// SimData (its first day and the day before its end).
TAuswertungTexte AuswertungTexteAusDaten();

// The analysis window answers with what it shows; an empty function removes
// its source.
using TAuswertungQuelle = std::function<TAuswertungTexte()>;
void SetAuswertungQuelle(TAuswertungQuelle quelle);

// The registered source's texts, else AuswertungTexteAusDaten().
TAuswertungTexte AuswertungTexte();

// A number with the locale's thousands and decimal separators.
QString ZahlMitTausendern(double value, int decimals);
