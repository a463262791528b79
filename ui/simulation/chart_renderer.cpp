/*
 * Paints the simulation chart from a TChartSicht: the label column, the time axis, the bar area
 * and the legend, each into a painter the caller provides. s.ZeilenY lists row boundaries: row i
 * runs from ZeilenY[i - 1] to ZeilenY[i] and shows channel Kanaele[i - 1]. Each painter skips rows
 * outside the visible rectangle. The bar area draws one band per result period of the row's
 * SimData channel, and one line per program above it when s.Alle is set. Period x values are
 * shifted right by the margin Rand, and heights are fixed offsets up from a row's bottom.
 */
#include "simulation/chart_renderer.h"

#include "devices/device_info.h"
#include "drawing/canvas.h"
#include "project/project_globals.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QVector>

#include <algorithm>

namespace {

constexpr int32_t Rand = ChartRand;
constexpr int32_t BandBasis = 12; // base line of the bars above a row's bottom
constexpr int32_t HoeheEin = 20;
constexpr int32_t HoeheAus = 6;
constexpr int32_t ProgrammAbstand = 14;
constexpr int32_t ProgrammHoehe = 10;
constexpr int32_t ErsteProgrammZeile = 40;
constexpr int32_t LabelSchrift = 11;
constexpr int ZeitTextY = 8;
constexpr int DatumTextY = 20;
constexpr int32_t KanalSchrift = 13; // 10 points

// Fills (x1, y1)-(x2, y2) without the right and bottom edge, as the old fill
// did.
void Fuellen(QPainter& p, int64_t x1, int32_t y1, int64_t x2, int32_t y2, const QColor& c)
{
    // Empty or inverted ranges draw nothing.
    if (x2 <= x1 || y2 <= y1)
        return;
    p.fillRect(QRect(static_cast<int>(x1), y1, static_cast<int>(x2 - x1), y2 - y1), c);
}

void Linie(QPainter& p, int64_t x1, int32_t y1, int64_t x2, int32_t y2, const QColor& c)
{
    p.setPen(c);
    p.drawLine(static_cast<int>(x1), y1, static_cast<int>(x2), y2);
}

bool ZeileSichtbar(const TChartSicht& s, std::size_t i, const QRect& sichtbar)
{
    // A row is visible when its bottom boundary is at or below the visible top and its top
    // boundary at or above the visible bottom; i must be at least 1.
    return s.ZeilenY[i] >= sichtbar.top() && s.ZeilenY[i - 1] <= sichtbar.bottom();
}

void ZeilenGrund(QPainter& p, int32_t x, int32_t breite, const QRect& sichtbar, const TChartSicht& s)
{
    // Only even-numbered rows get the alternate background; odd rows stay as filled before.
    for (std::size_t i = 1; i < s.ZeilenY.size(); ++i)
        if (i % 2 == 0 && ZeileSichtbar(s, i, sichtbar))
            Fuellen(p, x, s.ZeilenY[i - 1], x + breite, s.ZeilenY[i], ChartFarbe::ZeileGerade);
}

// Whether a channel's program lines show program q, and the lines' texts.
QString ProgrammZeilenText(int k, int q)
{
    // Program 0 of a channel that is a signal target is labelled as signalling instead of with its
    // program text.
    if (q == 0 && KanalIstSignalZiel(k))
        return tr_("Signalling");
    return ProgrammText(q);
}

} // namespace

QColor BalkenFarbe(TSimZustand zustand)
{
    // Each listed state, or group of states, maps to a fixed bar colour; any other state gives a
    // white bar.
    switch (zustand) {
    case 16:
    case 17: return {0, 0, 255};
    case 32:
    case 33: return {255, 204, 0};
    case 64:
    case 128: return {255, 51, 51};
    case 65:
    case 129: return {0, 255, 0};
    case 256:
    case 257:
    case 1025: return {255, 255, 153};
    case 512:
    case 513: return {156, 49, 0};
    case 4096: return {208, 208, 208};
    case 0x10001: return {0, 255, 255};
    case 0x20001: return {255, 255, 0};
    case 0x40001: return {255, 0, 255};
    case 0x80001: return {0, 0, 128};
    case 0x100001: return {128, 0, 0};
    case 0x200001: return {0, 128, 0};
    default: return Qt::white;
    }
}

QString ChartStatusText(int32_t status)
{
    // A valid status gives no text; any status other than too many entries is passed on as a date
    // range error.
    if (status == SimStatus::Gueltig)
        return {};
    if (status == SimStatus::ZuVieleEintraege)
        return tr_("Too many switchings to show this period");
    return DatumBereichFehlerText(status);
}

void LabelsMalen(QPainter& p, int32_t breite, const QRect& sichtbar, const TChartSicht& s)
{
    p.fillRect(sichtbar, Qt::white);
    ZeilenGrund(p, 0, breite, sichtbar, s);
    // Channel numbers are printed only when the device has more than one channel.
    const bool mehrere = KanalAnzahl() > 1;
    const QString ein = tr_("On");
    const QString aus = tr_("Off");
    const int n = DeviceInfo.Programme;
    for (std::size_t i = 1; i < s.ZeilenY.size(); ++i) {
        if (!ZeileSichtbar(s, i, sichtbar))
            continue;
        const int k = s.Kanaele[i - 1];
        const int32_t y = s.ZeilenY[i];
        p.setPen(ChartFarbe::Text);
        p.setFont(ArialPixel(LabelSchrift));
        // The Off and On labels are right-aligned 4 pixels from the column's right edge, at 22 and
        // 38 pixels above the row's bottom.
        TextOut(p, breite - 4 - TextWidth(p, aus), y - 22, aus);
        TextOut(p, breite - 4 - TextWidth(p, ein), y - 38, ein);
        if (mehrere) {
            p.setFont(ArialPixel(KanalSchrift, true));
            TextOut(p, 8, y - 32, QStringLiteral("C ") + QString::number(k));
        }
        if (s.Alle) {
            p.setFont(ArialPixel(LabelSchrift));
            // Program labels start 56 pixels above the row's bottom and move up by ProgrammAbstand
            // for each program that has a line. This keeps them level with ChartMalen, whose first
            // program line sits 40 + 14 = 54 above the bottom.
            int32_t zy = y - 56;
            // q runs to n + 1, so two entries past the device's program count can also get a line
            // when ProgrammHatZeile allows it.
            for (int q = 0; q <= n + 1; ++q) {
                if (!ProgrammHatZeile(k, q))
                    continue;
                TextOut(p, 4, zy, ProgrammZeilenText(k, q));
                zy -= ProgrammAbstand;
            }
        }
        Linie(p, 0, y - 1, breite, y - 1, ChartFarbe::Gitter);
    }
}

std::vector<TAchsenText> AchsenTexte(const std::vector<TAchsenMarke>& marken, const QFontMetrics& fm, int32_t breite)
{
    std::vector<TAchsenText> texte;
    // A text is kept only if it lies wholly between x 0 and breite - 1, so texts near the edges
    // are dropped rather than cut off.
    const auto dazu = [&](int x, int y, const QString& text) {
        const QRect r(x, y, fm.horizontalAdvance(text), fm.height());
        if (r.left() >= 0 && r.right() < breite)
            texte.push_back({r, text});
    };
    for (const TAchsenMarke& m : marken) {
        if (!m.Zeit.isEmpty())
            dazu(m.X - fm.horizontalAdvance(m.Zeit) / 2, ZeitTextY, m.Zeit);
        if (!m.Datum.isEmpty())
            dazu(m.X, DatumTextY, m.Datum);
    }
    return texte;
}

void AchseMalen(QPainter& p, const TChartSicht& s, const std::vector<TAchsenMarke>& marken, int32_t breite)
{
    p.setFont(ArialPixel(LabelSchrift));
    Linie(p, Rand, 0, Rand + s.BreitePixel, 0, ChartFarbe::Gitter);
    p.setPen(ChartFarbe::Text);
    for (const TAchsenText& t : AchsenTexte(marken, p.fontMetrics(), breite))
        TextOut(p, t.Rechteck.left(), t.Rechteck.top(), t.Text);
    for (const TAchsenMarke& m : marken) {
        if (m.Strich > 0) {
            // A tick runs from the top down for Strich pixels; a double tick adds a second line
            // one pixel to the right.
            p.drawLine(m.X, 0, m.X, m.Strich - 1);
            if (m.Doppel)
                p.drawLine(m.X + 1, 0, m.X + 1, m.Strich - 1);
        }
    }
}

void ChartMalen(QPainter& p, int32_t breite, const QRect& sichtbar, const TChartSicht& s,
    const std::vector<TAchsenMarke>& marken)
{
    p.fillRect(sichtbar, Qt::white);
    ZeilenGrund(p, 0, breite, sichtbar, s);
    for (const TAchsenMarke& m : marken)
        if (m.Gitter)
            Linie(p, m.X, sichtbar.top(), m.X, sichtbar.bottom(), ChartFarbe::Gitter);

    const int n = DeviceInfo.Programme;
    // Bars are drawn only for a valid status; otherwise the rows stay empty and a message is
    // centred over them.
    const bool gueltig = s.Status == SimStatus::Gueltig;
    QPen gepunktet(ChartFarbe::Gitter);
    gepunktet.setStyle(Qt::DotLine);
    QVector<QLine> umrisse;
    for (std::size_t i = 1; i < s.ZeilenY.size() && gueltig; ++i) {
        if (!ZeileSichtbar(s, i, sichtbar))
            continue;
        const int k = s.Kanaele[i - 1];
        const TSimK& kanal = SimData.K[k];
        // zeile[q] holds the top y of program q's line in this row, with 0 meaning no line; the
        // active-program highlight below checks it.
        int32_t zeile[18] = {};
        if (s.Alle) {
            int32_t y = s.ZeilenY[i] - ErsteProgrammZeile;
            for (int q = 0; q <= n + 1; ++q) {
                if (!ProgrammHatZeile(k, q))
                    continue;
                y -= ProgrammAbstand;
                zeile[q] = y;
                p.setPen(gepunktet);
                // The dotted guide runs 9 pixels below the line's top, inside its 10-pixel bar.
                p.drawLine(0, y + 9, breite, y + 9);
                for (const TSimPeriode& px : kanal.P[q].Pixel)
                    Fuellen(p, px.Start + Rand, y, px.Ende + Rand, y + ProgrammHoehe, ChartFarbe::Periode);
            }
        }
        const bool aktivZeigen = s.Alle && !KanalIstSignalZiel(k);
        const int32_t b = s.ZeilenY[i] - BandBasis;
        bool vorherEin = false;
        // The outlines and edges of a row are drawn together: a wide view
        // has thousands of them.
        umrisse.clear();
        for (const TSimZeitraum& e : kanal.ErgebnisPixel) {
            // x is clamped to one pixel beyond each side, so very long periods stay within int
            // range when narrowed.
            const int64_t x1 = std::max<int64_t>(e.Start + Rand, -1);
            const int64_t x2 = std::min<int64_t>(e.Ende + Rand, breite + 1);
            const bool ein = SimZustand::IstEin(e.Zustand);
            // On bars are 20 pixels tall and off bars 6; both stand on the base line, BandBasis
            // pixels above the row's bottom.
            const int32_t oben = b - (ein ? HoeheEin : HoeheAus);
            if (x2 > x1) {
                Fuellen(p, x1, oben, x2, b, BalkenFarbe(e.Zustand));
                umrisse.append(QLine(static_cast<int>(x1), oben, static_cast<int>(x2 - 1), oben));
                // When all programs are shown, the stretch of the active program's line during
                // this period is filled in the outline colour; signal targets are left out.
                if (aktivZeigen && e.Prog >= 0 && e.Prog <= n + 1 && zeile[e.Prog] != 0)
                    Fuellen(p, x1, zeile[e.Prog], x2, zeile[e.Prog] + ProgrammHoehe, ChartFarbe::Umriss);
            }
            // Each change between off and on adds a vertical edge at the period's start. Because
            // vorherEin starts false, a first period that is on also gets one.
            if (ein != vorherEin)
                umrisse.append(QLine(static_cast<int>(x1), b - HoeheEin, static_cast<int>(x1), b - 5));
            vorherEin = ein;
        }
        p.setPen(ChartFarbe::Umriss);
        p.drawLines(umrisse);
        Linie(p, 0, b, breite, b, ChartFarbe::Gitter);
    }
    // The margin left of the time axis keeps the rows' colours.
    p.fillRect(QRect(0, sichtbar.top(), Rand, sichtbar.height()), Qt::white);
    // The margin is repainted after the bars, so any bar left of Rand is covered; it then gets its
    // row stripes and separators again.
    ZeilenGrund(p, 0, Rand, sichtbar, s);
    for (std::size_t i = 1; i < s.ZeilenY.size(); ++i)
        if (ZeileSichtbar(s, i, sichtbar))
            Linie(p, 0, s.ZeilenY[i] - 1, Rand, s.ZeilenY[i] - 1, ChartFarbe::Gitter);
    Linie(p, Rand, sichtbar.top(), Rand, sichtbar.bottom(), ChartFarbe::Gitter);

    if (!gueltig) {
        p.setPen(ChartFarbe::Meldung);
        p.setFont(ArialPixel(16, true));
        // The message area starts at the margin, takes the rest of the width and at most 200
        // pixels of height; std::max keeps a chart narrower than the margin from giving a negative
        // width.
        const QRect bereich(Rand, sichtbar.top(), std::max(breite - Rand, 0), std::min(sichtbar.height(), 200));
        p.drawText(bereich, Qt::AlignCenter | Qt::TextWordWrap, ChartStatusText(s.Status));
    }
}

void LegendeMalen(QPainter& p, int32_t spalte2)
{
    p.setFont(ArialPixel(LabelSchrift));
    // A legend bar is filled, then gets a grid line along its base and an outline along its top.
    const auto balken = [&p](int x1, int x2, int oben, int y, const QColor& c) {
        Fuellen(p, x1, oben, x2, y, c);
        Linie(p, x1, y, x2 - 1, y, ChartFarbe::Gitter);
        Linie(p, x1, oben, x2 - 1, oben, ChartFarbe::Umriss);
    };
    // Legend rows 4 to 7 each show an on half and an off half in one colour from this list; the
    // off half of row 4 uses state 64's colour instead.
    const QColor paare[] = {BalkenFarbe(65), BalkenFarbe(33), BalkenFarbe(17), BalkenFarbe(257)};
    for (int i = 1; i <= LegendeZeilen; ++i) {
        // Rows sit LegendeZeilenAbstand apart, with y as each row's base line; row 3, and any row
        // without a case, draws only its texts.
        const int y = LegendeZeilenAbstand * i;
        switch (i) {
        case 1: balken(10, 70, y - 10, y, ChartFarbe::Umriss); break;
        case 2: balken(10, 70, y - 10, y, ChartFarbe::Periode); break;
        case 4:
        case 5:
        case 6:
        case 7:
            balken(10, 40, y - HoeheEin, y, paare[i - 4]);
            balken(40, 70, y - HoeheAus, y, i == 4 ? BalkenFarbe(64) : paare[i - 4]);
            Linie(p, 40, y - HoeheEin, 40, y, ChartFarbe::Umriss);
            break;
        case 8: balken(10, 70, y - HoeheAus, y, ChartFarbe::Periode); break;
        default: break;
        }
        p.setPen(Qt::black);
        TextOut(p, LegendeTextX, y - 15, LegendeText(i));
        TextOut(p, spalte2, y - 15, LegendeZustandText(i));
    }
}
