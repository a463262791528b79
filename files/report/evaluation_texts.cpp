/*
 * Builds the analysis window's field texts from the evaluation records, or takes them from a
 * source the window registers, and formats numbers with the current locale's separators. The
 * source lives in one function-local static that SetAuswertungQuelle replaces and AuswertungTexte
 * consults on each call.
 */
#include "report/evaluation_texts.h"

#include "devices/device_info.h"
#include "io/locale_facts.h"
#include "io/settings.h"
#include "project/simulation_records.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QRegularExpression>

#include <cmath>

namespace {

TAuswertungQuelle& Quelle()
{
    static TAuswertungQuelle quelle;
    return quelle;
}

QString Fest(double value, int decimals)
{
    // QString::number writes '.', which is then swapped for the locale's decimal separator.
    QString s = QString::number(value, 'f', decimals);
    s.replace(u'.', CurrentLocaleFacts().DecimalSeparator);
    return s;
}

} // namespace

QString ZahlMitTausendern(double value, int decimals)
{
    // Only the magnitude is formatted; the sign is added at the end.
    const QString fest = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype punkt = fest.indexOf(u'.');
    const QString ganz = punkt < 0 ? fest : fest.left(punkt);
    QString out;
    for (qsizetype i = 0; i < ganz.size(); ++i) {
        // A separator goes before each digit followed by a multiple of three digits: "1234567"
        // becomes 1, separator, 234, separator, 567.
        if (i > 0 && (ganz.size() - i) % 3 == 0)
            out += CurrentLocaleFacts().ThousandSeparator;
        out += ganz[i];
    }
    if (punkt >= 0)
        out += CurrentLocaleFacts().DecimalSeparator + fest.mid(punkt + 1);
    // A value that rounds to zero gets no minus sign: -0.001 with 2 decimals stays 0.00.
    const bool negativ = value < 0 && out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negativ ? u'-' + out : out;
}

TAuswertungTexte AuswertungTexteAusDaten()
{
    TAuswertungTexte t;
    const TAuswData& w = SimuWerte;
    t.Start = DatumText(SimData.Start.Datum);
    // The shown end is one day before SimData's end date, computed through day numbers.
    t.Ende = DatumText(DatumAusTag(TagAusDatum(SimData.Ende.Datum) - 1));
    t.GesamtZeit = SimData.Status == 0 ? SekundenStundenText(w.Gesamt) : QString();
    t.PreisHT = Fest(w.PH, 2);
    t.PreisNT = Fest(w.PN, 2);
    t.ZeitHTStart = ZeitText(w.ZS);
    t.ZeitHTEnde = ZeitText(w.ZE);
    // The low tariff covers the rest of the day, from the high tariff's end to its start; equal
    // times leave it empty.
    if (!(w.ZS == w.ZE)) {
        t.ZeitNTStart = ZeitText(w.ZE);
        t.ZeitNTEnde = ZeitText(w.ZS);
    }
    // Shown numbers are capped at 100 by the array; KanalIndex maps each to a record, skipped when
    // outside 1 to MaxKanal.
    for (int n = 1; n <= KanalAnzahl() && n <= 100; ++n) {
        const int ch = KanalIndex(n);
        if (ch < 1 || ch > MaxKanal)
            continue;
        const TAuswKanal& k = w.Kanal[ch];
        TAuswertungKanalTexte& z = t.Kanal[n];
        z.Leistung = Fest(k.Po, 0);
        z.EinSek = SekundenDauerText(k.SekHT + k.SekNT);
        z.EinStd = StundenText(k.SekHT + k.SekNT);
        z.SchaltPunkteEin = QString::number(k.Schaltungen);
        z.Verbrauch = ZahlMitTausendern(k.kWhHT + k.kWhNT, 3) + QStringLiteral(" kWh");
        z.Kosten = ZahlMitTausendern(k.KostenHT + k.KostenNT, 2) + u' ' + Waehrung;
    }
    return t;
}

void SetAuswertungQuelle(TAuswertungQuelle quelle)
{
    Quelle() = std::move(quelle);
}

TAuswertungTexte AuswertungTexte()
{
    return Quelle() ? Quelle()() : AuswertungTexteAusDaten();
}
