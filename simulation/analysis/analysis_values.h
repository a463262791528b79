#pragma once

// The analysis view's values without widgets: loads and prices read and
// shown in the user's locale, the result texts of a channel, the default
// period, and the cache that reruns the simulation only when the period, the
// tariff window or the project changed (a new load or price only reprices).

#include "io/locale_facts.h"
#include "project/simulation_records.h"

#include <QString>

#include <cstdint>
#include <optional>

// A number as the user types it: digits with at most one decimal separator
// of the locale (and an optional sign); nothing else, so that "0.25" under a
// decimal comma is no number rather than 25.
std::optional<double> ZahlLesen(const QString& text, const LocaleFacts& facts);
// A number with `stellen` decimals in the locale; with tausender, thousands
// separated as well.
QString ZahlZeigen(double wert, int stellen, bool tausender, const LocaleFacts& facts);
// A stored number as an edit shows it: at least `mindestens` decimals and as
// many more as it takes for ZahlLesen to give back exactly that value, so
// that showing a value and reading the field again never changes it.
QString ZahlExakt(double wert, int mindestens, const LocaleFacts& facts);

// The texts of one channel's result fields in the order of the rows: on-time
// (days, hours, minutes), on-time in hours, switchings on, energy, costs.
// Energy and costs stay empty unless load and prices read as numbers.
struct TKanalErgebnisTexte {
    QString EinSek;
    QString EinStd;
    QString SchaltPunkteEin;
    QString Verbrauch;
    QString Kosten;
};
TKanalErgebnisTexte KanalErgebnisTexte(int k, bool werteGueltig, const QString& waehrung);

// The first period of the view: 1 January of the year of `heute` (the year
// clamped into 2008..2099) to 1 January of the following year; in 2099 the
// period ends with 30 December, as the period check refuses an end in 2100.
struct TAuswertungsZeitraum {
    TDatum Start;
    TDatum Ende; // exclusive
};
TAuswertungsZeitraum StandardZeitraum(const TDatum& heute);

// Simulates and evaluates SimData's period into SimuWerte when the project
// revision, the period or the tariff window differ from the last valid
// evaluation; else only energy and costs follow the loads and prices. A
// failed period check leaves the last evaluation (SimData.Status tells).
class TAuswertungsCache {
public:
    // True when it simulated.
    bool Auswerten(uint64_t revision);
    void Vergessen() { gueltig_ = false; }

private:
    bool gueltig_ = false;
    uint64_t revision_ = 0;
    int64_t start_ = 0;
    int64_t ende_ = 0;
    TZeit zs_;
    TZeit ze_;
};

// Energy and costs of every channel from its on-seconds, load and the prices.
void KostenNeuBerechnen();
