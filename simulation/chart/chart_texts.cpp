/*
 * Turns a TChartSicht into axis marks and texts. Every position goes through MomentAm, which maps
 * an axis second (standard time, offset by VersatzAchse) to a wall-clock second by adding an hour
 * wherever the summer-time status there is non-zero; MomentZeit writes the clock text with the
 * change-over markers. AchsenMarken walks the visible seconds, while ChartHinweis and
 * KanalZustandText look up the entry under a pixel through EintragAmPixel in SimData's
 * ErgebnisPixel, together with the view's Sichtbar counts that the chart state filled.
 */
#include "chart/chart_texts.h"

#include "engine/summer_phases.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <algorithm>

namespace {

constexpr int64_t Stunde = 3600;
constexpr int64_t Tag = 86400;
constexpr int32_t Strich10 = 10;
constexpr int32_t Strich6 = 6;
// Bar band of a row: from 12 to 32 px above its bottom.
constexpr int32_t BandUnten = 12;
constexpr int32_t BandOben = 32;
// Above this many entries in view a column folds too many to name one state.
constexpr int64_t HinweisHoechstens = 40000;

QString UhrZeit(int64_t sekunde2000)
{
    return ZeitText(SekundenZuDatumZeit(sekunde2000).Zeit);
}

// A step of 0 or less never matches, and the modulo never divides by zero.
bool Teilt(int64_t k, int64_t schritt) { return schritt > 0 && k % schritt == 0; }

} // namespace

namespace {

struct TMoment {
    int64_t Sekunde = 0; // wall clock, seconds since 2000
    int Status = 0; // summer-time status of the axis second
};

TMoment MomentAm(const TChartSicht& s, int64_t t)
{
    const int status = SommerzeitStatusIn(s.Sommer, s.VersatzAchse + t).Status;
    // For example, an axis second in summer time with status 1 is shown an hour later on the
    // clock.
    return {s.StartSekunden + s.VersatzAchse + t + (status != 0 ? Stunde : 0), status};
}

QString MomentZeit(const TMoment& m)
{
    switch (m.Status) {
    case 4: return UhrZeit(m.Sekunde - Stunde) + u'/' + UhrZeit(m.Sekunde);
    case 5: return UhrZeit(m.Sekunde) + u'a';
    case 6: return UhrZeit(m.Sekunde - Stunde) + u'b';
    default: return UhrZeit(m.Sekunde);
    }
}

} // namespace

TWandzeit WandzeitAmAchsenpunkt(const TChartSicht& s, int64_t t)
{
    const TMoment m = MomentAm(s, t);
    return {m.Sekunde, MomentZeit(m)};
}

std::vector<TAchsenMarke> AchsenMarken(const TChartSicht& s)
{
    std::vector<TAchsenMarke> marken;
    if (s.SekProPixel <= 0)
        return marken;
    const TAchsenStufe& a = AchsenStufe(s.Zoom);
    // Hours count from 00:00 of the view's first day, whatever period the
    // run that fills the chart covers.
    const int64_t sichtTag = SekundenSeit2000(TDatumZeit{s.SichtStart.Datum, TZeit{}});
    // Inclusive of SichtSekunden, so the right edge can carry a mark too.
    for (int64_t t = 0; t <= s.SichtSekunden; t += a.Schritt) {
        const TMoment w = MomentAm(s, t);
        // Wall-clock hours since the view's first day, or the second of the day.
        const int64_t k = a.Stunden ? (w.Sekunde - sichtTag) / Stunde : ((w.Sekunde % Tag) + Tag) % Tag;
        const bool zeit = Teilt(k, a.ZeitLabel);
        const bool datum = Teilt(k, a.DatumLabel);
        const bool doppel = Teilt(k, a.Doppel);
        // At zoom 0 (step 10 s), a key of 30 gets the 10 px tick and a key of 10 the 6 px one; a
        // key of 60 also gets a time label and a grid line.
        const int32_t strich = doppel || Teilt(k, a.Strich10) ? Strich10 : Teilt(k, a.Strich6) ? Strich6 : 0;
        const bool gitter = Teilt(k, a.Gitter);
        if (!zeit && !datum && strich == 0 && !gitter)
            continue;
        TAchsenMarke m;
        // Truncates to the pixel column the second falls in, then shifts past the margin.
        m.X = static_cast<int32_t>(t / s.SekProPixel) + ChartRand;
        if (zeit)
            m.Zeit = MomentZeit(w);
        if (datum)
            m.Datum = WochentagDatumText(SekundenZuDatumZeit(w.Sekunde).Datum);
        m.Doppel = doppel;
        m.Strich = strich;
        m.Gitter = gitter;
        marken.push_back(std::move(m));
    }
    return marken;
}

const TSimZeitraum* EintragAmPixel(int k, int64_t x)
{
    // Channels outside 1..MaxKanal have no list and give nullptr.
    if (k < 1 || k > MaxKanal)
        return nullptr;
    const std::vector<TSimZeitraum>& pixel = SimData.K[k].ErgebnisPixel;
    // Relies on the list being ordered by Ende, as the folder writes it.
    auto it = std::upper_bound(
        pixel.begin(), pixel.end(), x, [](int64_t v, const TSimZeitraum& e) { return v < e.Ende; });
    // The first entry with Start <= x < Ende (entries folded into a column
    // have Start == Ende and are passed over, as they cover no pixel).
    for (; it != pixel.end() && it->Start <= x; ++it)
        if (x < it->Ende)
            return &*it;
    return nullptr;
}

QString ChartHinweis(const TChartSicht& s, int32_t x, int32_t y, bool zeiger)
{
    if (x < ChartRand || s.SekProPixel <= 0)
        return {};
    const int64_t px = x - ChartRand;
    const TWandzeit w = WandzeitAmAchsenpunkt(s, px * s.SekProPixel);
    QString text = WochentagDatumText(SekundenZuDatumZeit(w.Sekunde).Datum) + QStringLiteral("  ") + w.Zeit;
    if (!zeiger || s.Kanaele.empty() || s.Status != SimStatus::Gueltig)
        return text;
    // Picks the first row whose bottom is at or below y, else the last: bottoms 40 and 80 with y =
    // 55 give row 2.
    std::size_t i = 1;
    while (i + 1 < s.ZeilenY.size() && s.ZeilenY[i] < y)
        ++i;
    const int k = s.Kanaele[i - 1];
    // Height above the row's bottom; only 12..32 px is the bar band.
    const int32_t abstand = s.ZeilenY[i] - y;
    const int64_t sichtbar = s.Sichtbar[static_cast<std::size_t>(k)];
    if (abstand < BandUnten || abstand > BandOben || sichtbar < 1 || sichtbar > HinweisHoechstens)
        return text;
    if (const TSimZeitraum* e = EintragAmPixel(k, px)) {
        // Each part of the hint goes on its own line, separated by a carriage return.
        text += u'\r' + KanalName(k);
        text += u'\r' + ProgrammText(e->Prog);
        text += u'\r' + SimuSchaltText(static_cast<int>(e->Zustand));
    }
    return text;
}

QString SichtbarerZeitraumText(const TChartSicht& s)
{
    // Both ends go through the summer-time mapping, so a change-over edge shows its marked time.
    const TWandzeit von = WandzeitAmAchsenpunkt(s, 0);
    const TWandzeit bis = WandzeitAmAchsenpunkt(s, s.SichtSekunden);
    return WochentagDatumText(SekundenZuDatumZeit(von.Sekunde).Datum) + u' ' + von.Zeit + QStringLiteral(" - ")
        + WochentagDatumText(SekundenZuDatumZeit(bis.Sekunde).Datum) + u' ' + bis.Zeit;
}

QString KanalZustandText(const TChartSicht& s, int k, int64_t x)
{
    // A refused run has empty pixel lists, so nothing is read.
    if (s.Status != SimStatus::Gueltig)
        return {};
    const TSimZeitraum* e = EintragAmPixel(k, x);
    if (e == nullptr)
        return {};
    return ProgrammText(e->Prog) + QStringLiteral(", ") + SimuSchaltText(static_cast<int>(e->Zustand));
}
