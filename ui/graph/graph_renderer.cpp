/*
 * Paints the week graph with a QPainter: the cell grid, the range frames and the floating
 * information label, and beside them the time axis and the day axis. GitterMalen visits the seven
 * display rows but only the slot columns that meet the clip. It takes each cell's fill, bar,
 * symbol and frame from ZellStil, then draws the range frames, and calls HinweisMalen last so that
 * the label lies on top. HinweisText picks the label's lines from the editor's mode and the mouse
 * position. HinweisMalen places the box left or right of the pointer depending on the visible
 * scroll window. The symbol pixmaps are drawn once and kept in a static array.
 */
#include "graph/graph_renderer.h"

#include "drawing/canvas.h"
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"
#include "graph/graph_labels.h"
#include "texts/texts.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The grey shows through the one-pixel gaps between cells and is reused for the axis lines.
const QColor GitterGrau(0xC0, 0xC0, 0xC0);
const QColor AchsenText(0x40, 0x40, 0x40);
// Height of one label line in pixels; HinweisAbstand is the gap between the pointer's cell and the
// label.
constexpr int ZeilenHoeheHinweis = 16;
constexpr int HinweisAbstand = 10;

// Label step, hour tick, half-hour tick and ten-minute tick, in slots, per
// raster choice; 0 means none.
constexpr std::array<int, GraphRasterAnzahl> LabelSchritt = {6, 8, 12, 12, 30, 30};
constexpr std::array<int, GraphRasterAnzahl> StundenStrich = {2, 4, 6, 12, 30, 60};
constexpr std::array<int, GraphRasterAnzahl> HalbStundenStrich = {0, 2, 3, 6, 15, 30};
constexpr std::array<int, GraphRasterAnzahl> ZehnMinutenStrich = {0, 0, 0, 2, 5, 10};

// Every symbol fits a transparent 12 x 10 pixmap. The three cycle symbols are drawn in white and
// the rest in black; Keins leaves the pixmap empty.
QPixmap SymbolZeichnen(GraphSymbol s)
{
    QPixmap pm(12, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor schwarz(0, 0, 0);
    p.setPen(schwarz);
    p.setBrush(Qt::NoBrush);
    switch (s) {
    case GraphSymbol::ImpulsEin: // a raised pulse
        p.drawLine(1, 8, 4, 8);
        p.drawLine(4, 8, 4, 1);
        p.drawLine(4, 1, 7, 1);
        p.drawLine(7, 1, 7, 8);
        p.drawLine(7, 8, 10, 8);
        break;
    case GraphSymbol::ImpulsAus: // a dropped pulse
        p.drawLine(1, 1, 4, 1);
        p.drawLine(4, 1, 4, 8);
        p.drawLine(4, 8, 7, 8);
        p.drawLine(7, 8, 7, 1);
        p.drawLine(7, 1, 10, 1);
        break;
    case GraphSymbol::ImpulsEnde: // a bar closing a span
        p.drawLine(2, 4, 8, 4);
        p.drawLine(2, 5, 8, 5);
        p.drawLine(9, 1, 9, 8);
        break;
    case GraphSymbol::ZyklusStart: // a square wave opening
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawLine(2, 1, 2, 8);
        p.drawLine(2, 1, 5, 1);
        p.drawLine(5, 1, 5, 8);
        p.drawLine(5, 8, 8, 8);
        p.drawLine(8, 8, 8, 1);
        p.drawLine(8, 1, 10, 1);
        break;
    case GraphSymbol::ZyklusEnde: // a square wave closing on a bar
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawLine(1, 1, 3, 1);
        p.drawLine(3, 1, 3, 8);
        p.drawLine(3, 8, 6, 8);
        p.drawLine(6, 8, 6, 1);
        p.drawLine(9, 0, 9, 9);
        break;
    case GraphSymbol::ZyklusOhneEnde: // a loop
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawEllipse(1, 2, 4, 5);
        p.drawEllipse(6, 2, 4, 5);
        break;
    case GraphSymbol::FixStart: // a flag
        p.drawLine(2, 0, 2, 9);
        p.fillRect(3, 1, 6, 4, schwarz);
        break;
    case GraphSymbol::Keins:
        break;
    }
    return pm;
}

// A two-pixel 3D edge inside `r`. Versenkt puts dark on the outer top and left, white on the outer
// bottom and right, and shadow and light on the inner ring. Erhaben swaps the outer colours and
// adds shadow only on the inner bottom and right. Any other kind draws nothing.
void Rahmen(QPainter& p, const QRect& r, GraphRahmen art)
{
    const int l = r.left();
    const int t = r.top();
    const int ri = r.right();
    const int b = r.bottom();
    const QColor dunkel = SysColor(SystemColor::DkShadow3D);
    const QColor schatten = SysColor(SystemColor::BtnShadow);
    const QColor weiss(0xFF, 0xFF, 0xFF);
    if (art == GraphRahmen::Versenkt) {
        p.fillRect(l, t, r.width(), 1, dunkel);
        p.fillRect(l, t, 1, r.height(), dunkel);
        p.fillRect(l, b, r.width(), 1, weiss);
        p.fillRect(ri, t, 1, r.height(), weiss);
        p.fillRect(l + 1, t + 1, r.width() - 2, 1, schatten);
        p.fillRect(l + 1, t + 1, 1, r.height() - 2, schatten);
        p.fillRect(l + 1, b - 1, r.width() - 2, 1, SysColor(SystemColor::Light3D));
        p.fillRect(ri - 1, t + 1, 1, r.height() - 2, SysColor(SystemColor::Light3D));
    } else if (art == GraphRahmen::Erhaben) {
        p.fillRect(l, t, r.width(), 1, weiss);
        p.fillRect(l, t, 1, r.height(), weiss);
        p.fillRect(l, b, r.width(), 1, dunkel);
        p.fillRect(ri, t, 1, r.height(), dunkel);
        p.fillRect(l + 1, b - 1, r.width() - 2, 1, schatten);
        p.fillRect(ri - 1, t + 1, 1, r.height() - 2, schatten);
    }
}

// The label's box at (x, y) with its lines.
QRect HinweisBox(QPainter& p, int x, int y, const QStringList& lines)
{
    // The box is the widest line plus 2 px padding on each side, and 16 px per line plus 2. Two
    // lines give a box 34 px high.
    int breite = 0;
    for (const QString& l : lines)
        breite = std::max(breite, TextWidth(p, l));
    const QRect box(x, y, breite + 4, static_cast<int>(lines.size()) * ZeilenHoeheHinweis + 2);
    p.fillRect(box, SysColor(SystemColor::InfoBk));
    // Shadow on the top and left and button face on the bottom and right give the box a sunken
    // edge.
    p.fillRect(box.left(), box.top(), box.width(), 1, SysColor(SystemColor::BtnShadow));
    p.fillRect(box.left(), box.top(), 1, box.height(), SysColor(SystemColor::BtnShadow));
    p.fillRect(box.left(), box.bottom(), box.width(), 1, SysColor(SystemColor::BtnFace));
    p.fillRect(box.right(), box.top(), 1, box.height(), SysColor(SystemColor::BtnFace));
    p.setPen(QColor(0, 0, 0));
    for (int i = 0; i < lines.size(); ++i)
        TextOut(p, box.left() + 2, box.top() + 1 + i * ZeilenHoeheHinweis, lines[i]);
    return box;
}

int Breitester(const QPainter& p, const QStringList& lines)
{
    int w = 0;
    for (const QString& l : lines)
        w = std::max(w, TextWidth(p, l));
    return w;
}

// The label shows while the mouse is on no edge (Rand 0), or during any drag.
bool HinweisZeigen(const TGraphEditor& ed)
{
    return ed.Maus.Rand == 0 || ed.Ziehen;
}

} // namespace

// Keine falls through to white, and so does any value outside the switch, by the return after it.
QColor GraphFarbeQColor(GraphFarbe farbe)
{
    switch (farbe) {
    case GraphFarbe::Keine:
    case GraphFarbe::Weiss: return {0xFF, 0xFF, 0xFF};
    case GraphFarbe::Schwarz: return {0x00, 0x00, 0x00};
    case GraphFarbe::Gruen: return {0x00, 0xFF, 0x00};
    case GraphFarbe::Rot: return {0xFF, 0x33, 0x33};
    case GraphFarbe::Orange: return {0xFF, 0xCC, 0x00};
    case GraphFarbe::Blau: return {0x00, 0x00, 0xFF};
    case GraphFarbe::T3: return {0x00, 0xFF, 0xFF};
    case GraphFarbe::T4: return {0xFF, 0xFF, 0x00};
    case GraphFarbe::T5: return {0xFF, 0x00, 0xFF};
    case GraphFarbe::T6: return {0x00, 0x00, 0x80};
    case GraphFarbe::T7: return {0x80, 0x00, 0x00};
    case GraphFarbe::T8: return {0x00, 0x80, 0x00};
    case GraphFarbe::AstroSicher: return {0xFF, 0xFF, 0x99};
    case GraphFarbe::AstroBand: return {0xFF, 0xFF, 0xCC};
    }
    return {0xFF, 0xFF, 0xFF};
}

const QPixmap& GraphSymbolBild(GraphSymbol symbol)
{
    // Built on the first call from the casts of 0 to 7. The symbol value indexes the array
    // directly, so every GraphSymbol passed in must lie in that range.
    static const std::array<QPixmap, 8> bilder = [] {
        std::array<QPixmap, 8> b;
        for (int i = 0; i < 8; ++i)
            b[static_cast<size_t>(i)] = SymbolZeichnen(static_cast<GraphSymbol>(i));
        return b;
    }();
    return bilder[static_cast<size_t>(symbol)];
}

void GitterMalen(QPainter& p, const TGraphBild& bild, const QRect& clip)
{
    const TGraphMasse& m = *bild.Masse;
    const int W = m.SlotBreite;
    const int H = m.Zeilenhoehe;
    // Only the part of the clip that lies inside the grid is filled grey, before the cells are
    // painted over it.
    p.fillRect(clip.intersected(QRect(0, 0, m.Breite(), m.Hoehe())), GitterGrau);
    // Converts the clip's pixel edges to slot columns and keeps them in range: with W = 8, a clip
    // from x 20 to 45 paints slots 2 to 5.
    const int ersterSlot = std::clamp(clip.left() / W, 0, m.SlotsProTag - 1);
    const int letzterSlot = std::clamp(clip.right() / W, 0, m.SlotsProTag - 1);
    const TGraphEditor& ed = bild.Editor;
    for (int r = 0; r < GraphTage; ++r) {
        const int w = GespeicherterTag(r);
        // Marks are read for the stored day, while `top` comes from the display row, so the
        // reordering of days affects only where a row is drawn.
        const auto& start = bild.Marken->Start[static_cast<size_t>(w - 1)];
        const auto& zustand = bild.Marken->Zustand[static_cast<size_t>(w - 1)];
        const int top = r * H;
        for (int s = ersterSlot; s <= letzterSlot; ++s) {
            const TZellStil stil = ZellStil(ed, r, s, start[static_cast<size_t>(s)], zustand[static_cast<size_t>(s)]);
            const int left = s * W;
            QColor fuellung = stil.Fuellung == GraphFarbe::Weiss ? QColor(0xFF, 0xFF, 0xFF)
                                                                   : GraphFarbeQColor(stil.Fuellung);
            // Selected cells are painted in DisplayColor of their normal fill.
            if (stil.Auswahl)
                fuellung = DisplayColor(fuellung);
            // The cell starts one pixel down and stops one pixel short on the right, leaving the
            // grey grid lines.
            const QRect zelle(left, top + 1, W - 1, H - 1);
            p.fillRect(zelle, fuellung);
            if (stil.Strich != GraphFarbe::Keine) {
                // A short bar, 2 px high, in the middle of the cell: with W = 12 it runs from left
                // + 4 to left + 6, which makes it 3 px wide.
                const int von = left + W / 2 - 3 + 1;
                const int bis = left + W - W / 2;
                p.fillRect(von, top + H / 2 - 1, bis - von + 1, 2, GraphFarbeQColor(stil.Strich));
            }
            if (stil.Symbol != GraphSymbol::Keins)
                p.drawPixmap(left + m.SymbolX, top + m.SymbolY, GraphSymbolBild(stil.Symbol));
            if (stil.Rahmen != GraphRahmen::Keiner)
                Rahmen(p, zelle, stil.Rahmen);
        }
    }
    // The selected range gets a 3-px dark frame, shifted one pixel left over the grid line. While
    // the range is dragged, a dashed copy is drawn, offset by how far the mouse has moved in slots
    // and rows since Verschieben.
    if (ed.Code == GraphCode::Bereich || ed.Code == GraphCode::BereichZiehen) {
        const TGraphBereich b = ed.Bereich();
        const QColor dunkel = SysColor(SystemColor::DkShadow3D);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(dunkel, 3));
        p.drawRect(QRect(QPoint(W * b.SlotVon - 1, H * b.ZeileVon),
            QPoint(W * (b.SlotBis + 1) - 1, H * (b.ZeileBis + 1))));
        if (ed.Code == GraphCode::BereichZiehen) {
            const int dz = ed.Maus.Zeile - ed.Verschieben.Zeile;
            const int ds = ed.Maus.Slot - ed.Verschieben.Slot;
            p.setPen(QPen(dunkel, 1, Qt::DashLine));
            p.drawRect(QRect(QPoint(W * (b.SlotVon + ds) - 1, H * (b.ZeileVon + dz)),
                QPoint(W * (b.SlotBis + 1 + ds) - 1, H * (b.ZeileBis + 1 + dz))));
        }
    }
    // Painted after the cells and frames so that nothing covers the label.
    HinweisMalen(p, bild);
}

QStringList HinweisText(const TGraphBild& bild)
{
    const TGraphEditor& ed = bild.Editor;
    const TGraphMasse& m = *bild.Masse;
    // The checks run in order: a drawing tool's hint, then the drag hint, then nothing while the
    // pointer is inside the selected range or no program is set, and otherwise the entries
    // starting in the slot under the mouse.
    if (!HinweisZeigen(ed))
        return {};
    if (ZeichenWerkzeug(ed.Code)) {
        const QString text = WerkzeugHinweis(ed, m.RasterMinuten);
        return text.isEmpty() ? QStringList{} : QStringList{text};
    }
    if (ed.Code == GraphCode::BereichZiehen)
        return {VerschiebenHinweis(ed, m.SlotsProTag, m.RasterMinuten)};
    if (ed.Code == GraphCode::Bereich && PunktImBereich(ed.Bereich(), ed.Maus))
        return {};
    if (bild.Programm == nullptr)
        return {};
    const int w = GespeicherterTag(ed.Maus.Zeile);
    // The start word of the slot under the mouse, on the stored day of its row.
    const uint32_t wort = bild.Marken->Start[static_cast<size_t>(w - 1)][static_cast<size_t>(ed.Maus.Slot)];
    return EintragsHinweis(*bild.Programm, ed.Maus.Zeile, ed.Maus.Slot, wort, m.RasterMinuten);
}

QRect HinweisMalen(QPainter& p, const TGraphBild& bild)
{
    const QStringList lines = HinweisText(bild);
    if (lines.isEmpty())
        return {};
    const TGraphEditor& ed = bild.Editor;
    const TGraphMasse& m = *bild.Masse;
    const int W = m.SlotBreite;
    const int H = m.Zeilenhoehe;
    // P and V give the visible horizontal window in grid coordinates, so the label can flip to the
    // left of the pointer near the window's right end.
    const int P = bild.ScrollPos;
    const int V = bild.SichtBreite;
    const int breite = Breitester(p, lines);
    int x = 0;
    int y = 0;
    if (ZeichenWerkzeug(ed.Code)) {
        const int slot = WerkzeugHinweisSlot(ed);
        // The tool label goes left of the slot when the slot lies past the window's end minus 150
        // px. With P = 0, V = 600, W = 10 and slot 50, 500 is greater than 450, so the label sits
        // at 500 minus its width and the gap.
        x = P + V - 150 < slot * W ? slot * W - breite - HinweisAbstand : slot * W + W + HinweisAbstand;
        y = ed.Maus.Zeile * H;
        // When the range starts on the last row, the label is raised by 2 px.
        if (ed.Bereich().ZeileVon == GraphTage - 1)
            y -= 2;
    } else if (ed.Code == GraphCode::BereichZiehen) {
        const TGraphBereich b = ed.Bereich();
        // The drag target is kept at slot 0 or later and at row 1 or lower, so the label, one line
        // above the target row, never rises above the grid. Horizontally it flips left near the
        // window's end and is pinned 2 px inside the window when the target lies left of it.
        const int sx = std::max(0, b.SlotVon + ed.Maus.Slot - ed.Verschieben.Slot);
        const int sy = std::max(1, b.ZeileVon + ed.Maus.Zeile - ed.Verschieben.Zeile);
        y = sy * H - ZeilenHoeheHinweis;
        if (P + V - 150 < sx * W)
            x = sx * W - breite - HinweisAbstand;
        else if (P > sx * W)
            x = P + 2;
        else
            x = sx * W + 2;
    } else {
        const int slot = ed.Maus.Slot;
        // The hover label flips to the left when a box starting two slots right of the pointer
        // would pass the window's end.
        x = (slot + 2) * W + breite + HinweisAbstand > P + V ? slot * W - breite - HinweisAbstand
                                                            : slot * W + W + HinweisAbstand;
        y = ed.Maus.Zeile * H;
        const int hoehe = static_cast<int>(lines.size()) * ZeilenHoeheHinweis + 2;
        // Lifts the box so that it ends above the grid's bottom: with Hoehe() 140, y = 120 and two
        // lines (34 px), `ueber` is 14 and y becomes 105.
        const int ueber = y + hoehe - m.Hoehe();
        if (ueber > 0)
            y -= ueber + 1;
    }
    return HinweisBox(p, x, y, lines);
}

void ZeitachseMalen(QPainter& p, const TGraphMasse& m, int breite)
{
    p.fillRect(0, 0, breite, 32, QColor(0xFF, 0xFF, 0xFF));
    // Night: black at both midnights, white from 07:00 to 17:00.
    const int N = 7 * breite / 24;
    // N is 7/24 of the width. The grey rises from black at each edge to white at N in from that
    // edge, column by column; N > 0 keeps a very narrow axis from dividing by zero. With a width
    // of 240, N is 70, and x = 35 gets grey 128.
    for (int x = 0; x <= N && N > 0; ++x) {
        const int g = static_cast<int>(std::lround(x * 255.0 / N));
        const QColor grau(g, g, g);
        p.fillRect(x, 0, 1, 16, grau);
        p.fillRect(breite - x, 0, 1, 16, grau);
    }
    const QColor linie = GitterGrau;
    p.fillRect(0, 0, m.SlotsProTag * m.SlotBreite, 1, linie);
    const size_t wahl = static_cast<size_t>(m.RasterWahl);
    const int L = LabelSchritt[wahl];
    const int B = StundenStrich[wahl];
    const int M = HalbStundenStrich[wahl];
    const int S = ZehnMinutenStrich[wahl];
    p.setPen(AchsenText);
    // The loop runs up to SlotsProTag itself, so the right end gets its 24h label and tick.
    for (int s = 0; s <= m.SlotsProTag; ++s) {
        const int x = s * m.SlotBreite;
        const bool label = s % L == 0;
        if (label) {
            QString text;
            // The first label is left-aligned and the last right-aligned so that neither is cut at
            // the edges; the rest are centred on their tick.
            if (s == 0) {
                TextOut(p, 0, 19, QStringLiteral("0h"));
            } else if (s == m.SlotsProTag) {
                text = QStringLiteral("24h");
                TextOut(p, x - TextWidth(p, text), 19, text);
            } else {
                const int minuten = s * m.RasterMinuten;
                // Only a label that falls on a half hour reads ":30"; every other minute count is
                // shown as ":00".
                text = QString::number(minuten / 60) + (minuten % 60 == 30 ? QStringLiteral(":30") : QStringLiteral(":00"));
                TextOut(p, x - TextWidth(p, text) / 2, 19, text);
            }
        }
        // Hour ticks are 2 px wide inside the axis and 1 px at both ends, 19 px long under a label
        // and 10 px otherwise. Half-hour ticks are 1 px wide, and ten-minute ticks are 6 px long.
        if (s % B == 0) {
            const int laenge = label ? 19 : 10;
            p.fillRect(x - 1, 0, 1, laenge, linie);
            if (s > 0 && s < m.SlotsProTag)
                p.fillRect(x, 0, 1, laenge, linie);
        } else if (M != 0 && s % M == 0) {
            p.fillRect(x - 1, 0, 1, label ? 19 : 10, linie);
        } else if (S != 0 && s % S == 0) {
            p.fillRect(x - 1, 0, 1, 6, linie);
        }
    }
}

void TagachseMalen(QPainter& p, const TGraphMasse& m, int breite, int hoehe)
{
    p.fillRect(0, 0, breite, hoehe, QColor(0xFF, 0xFF, 0xFF));
    const QColor linie = GitterGrau;
    // The rows start 10 px down. A vertical line along the right edge gets a short tick at each of
    // the GraphTage + 1 row borders.
    p.fillRect(breite - 1, 10, 1, m.Hoehe() + 6, linie);
    for (int k = 0; k <= GraphTage; ++k)
        p.fillRect(breite - 5, 10 + k * m.Zeilenhoehe, 4, 1, linie);
    p.setPen(AchsenText);
    // Day names sit 2 px higher at Groesse 0 and 1, and 4 px lower at larger sizes.
    const int versatz = m.Groesse < 2 ? -2 : 4;
    for (int d = 1; d <= GraphTage; ++d)
        TextOut(p, 2, 10 + (d - 1) * m.Zeilenhoehe + versatz, WochentagKurz(d, true));
}
