/*
 * Reads and writes numbers with the locale's separators, builds the result texts of a channel,
 * picks the default evaluation period and derives energy and costs. TAuswertungsCache::Auswerten
 * runs the full SimulationAuswerten only when the revision, the start or end date, or the tariff
 * switch times differ from the last valid run. On a hit it marks the data valid and recomputes
 * only kWh and costs from the stored seconds, because power and prices are not part of the key.
 */
#include "analysis/analysis_values.h"

#include "devices/device_info.h"
#include "evaluation/evaluation.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ErstesAuswertungsJahr = 2008;
constexpr int LetztesAuswertungsJahr = 2099;

} // namespace

std::optional<double> ZahlLesen(const QString& text, const LocaleFacts& facts)
{
    const QString t = text.trimmed();
    QString ascii;
    bool ziffer = false;
    bool komma = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            ascii += c;
            ziffer = true;
        } else if (c == facts.DecimalSeparator && !komma) {
            ascii += u'.';
            komma = true;
        } else if ((c == u'-' || c == u'+') && i == 0) {
            ascii += c;
        } else {
            return std::nullopt;
        }
    }
    if (!ziffer)
        return std::nullopt;
    bool ok = false;
    const double wert = ascii.toDouble(&ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

QString ZahlZeigen(double wert, int stellen, bool tausender, const LocaleFacts& facts)
{
    // The sign is removed before grouping so it is not counted as a digit. Example: 1234567.891
    // with 2 places, '.' for thousands and ',' for decimals gives "1.234.567,89".
    QString text = QString::number(wert, 'f', stellen);
    const bool negativ = text.startsWith(u'-');
    if (negativ)
        text.remove(0, 1);
    const qsizetype punkt = text.indexOf(u'.');
    QString ganz = punkt < 0 ? text : text.left(punkt);
    const QString rest = punkt < 0 ? QString() : facts.DecimalSeparator + text.mid(punkt + 1);
    if (tausender)
        for (qsizetype i = ganz.size() - 3; i > 0; i -= 3)
            ganz.insert(i, facts.ThousandSeparator);
    return (negativ ? QStringLiteral("-") : QString()) + ganz + rest;
}

QString ZahlExakt(double wert, int mindestens, const LocaleFacts& facts)
{
    // Uses the shortest digits that round-trip, but never fewer than mindestens. Example: 2.5 with
    // mindestens 2 gives "2,50", and 0.125 keeps its 3 places.
    const QString kurz = QString::number(wert, 'f', QLocale::FloatingPointShortest);
    const qsizetype punkt = kurz.indexOf(u'.');
    const int stellen = punkt < 0 ? 0 : static_cast<int>(kurz.size() - punkt - 1);
    return ZahlZeigen(wert, std::max(stellen, mindestens), false, facts);
}

TKanalErgebnisTexte KanalErgebnisTexte(int k, bool werteGueltig, const QString& waehrung)
{
    const TAuswKanal& a = SimuWerte.Kanal[k];
    const LocaleFacts& f = CurrentLocaleFacts();
    TKanalErgebnisTexte t;
    t.EinSek = SekundenDauerText(a.SekHT + a.SekNT);
    t.EinStd = StundenText(a.SekHT + a.SekNT);
    t.SchaltPunkteEin = QString::number(a.Schaltungen);
    if (werteGueltig) {
        t.Verbrauch = ZahlZeigen(a.kWhHT + a.kWhNT, 3, true, f) + QStringLiteral(" kWh");
        t.Kosten = ZahlZeigen(a.KostenHT + a.KostenNT, 2, true, f) + u' ' + waehrung;
    }
    return t;
}

TAuswertungsZeitraum StandardZeitraum(const TDatum& heute)
{
    // The year is clamped to 2008..2099, and the period normally runs from 1 January to the next 1
    // January.
    const int jahr = std::clamp<int>(heute.Jahr, ErstesAuswertungsJahr, LetztesAuswertungsJahr);
    const TDatum start{static_cast<uint16_t>(jahr), 1, 1};
    // The period check refuses an end in 2100: the last year ends a day early.
    if (jahr == LetztesAuswertungsJahr)
        return {start, TDatum{static_cast<uint16_t>(jahr), 12, 31}};
    return {start, TDatum{static_cast<uint16_t>(jahr + 1), 1, 1}};
}

void KostenNeuBerechnen()
{
    for (int k = 1; k <= std::min<int>(DeviceInfo.Kanaele, MaxKanal); ++k) {
        TAuswKanal& a = SimuWerte.Kanal[k];
        // Energy is seconds/3600 times watts/1000; for example, 60 W for 36000 s gives 0.6 kWh.
        // Channels are counted from 1 up to the smaller of the device's count and MaxKanal.
        a.kWhHT = static_cast<double>(a.SekHT) / 3600.0 * a.Po / 1000.0;
        a.kWhNT = static_cast<double>(a.SekNT) / 3600.0 * a.Po / 1000.0;
        a.KostenHT = a.kWhHT * SimuWerte.PH;
        a.KostenNT = a.kWhNT * SimuWerte.PN;
    }
}

bool TAuswertungsCache::Auswerten(uint64_t revision)
{
    // Dates are taken at midnight, so the times of day of the start and end do not enter the cache
    // key.
    const int64_t start = SekundenSeit2000(TDatumZeit{SimData.Start.Datum, TZeit{}});
    const int64_t ende = SekundenSeit2000(TDatumZeit{SimData.Ende.Datum, TZeit{}});
    if (gueltig_ && revision == revision_ && start == start_ && ende == ende_ && SimuWerte.ZS == zs_
        && SimuWerte.ZE == ze_) {
        SimData.Status = SimStatus::Gueltig;
        KostenNeuBerechnen();
        return false;
    }
    SimulationAuswerten();
    gueltig_ = SimData.Status == SimStatus::Gueltig;
    revision_ = revision;
    start_ = start;
    ende_ = ende;
    zs_ = SimuWerte.ZS;
    ze_ = SimuWerte.ZE;
    return true;
}
