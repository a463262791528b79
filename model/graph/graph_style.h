#pragma once

// How one cell of the week graph looks: the first matching rule of a fixed
// list decides the fill, the dash across the cell, the icon and the frame,
// from the cell's two slot words, the active tool and the drag in progress.
// Colours are named here and turned into pixels by the painter.

#include "graph/graph_geometry.h"
#include "rules/field_code_table.h"

#include <cstdint>

enum class GraphFarbe : uint8_t {
    Keine, // no dash
    Weiss,
    Schwarz,
    Gruen, // #00FF00
    Rot, // #FF3333
    Orange, // #FFCC00
    Blau, // #0000FF
    T3, // #00FFFF
    T4, // #FFFF00
    T5, // #FF00FF
    T6, // #000080
    T7, // #800000
    T8, // #008000
    AstroSicher, // #FFFF99
    AstroBand, // #FFFFCC
};

enum class GraphSymbol : uint8_t {
    Keins,
    ImpulsEin, // "BOXIMPULSON"
    ImpulsAus, // "BOXIMPULSOFF"
    ImpulsEnde, // "BOXIMPULSEND"
    ZyklusStart, // "BOXZYKLUSSTART"
    ZyklusEnde, // "BOXZYKLUSEND"
    ZyklusOhneEnde, // "BOXZYKLUSENDLOS"
    FixStart, // "BOXFIXSTART"
};

enum class GraphRahmen : uint8_t { Keiner, Erhaben, Versenkt };

// The graph's tools and modes are field codes: GraphCode (rules/field_code_table).

bool ZeichenWerkzeug(uint32_t code);
GraphFarbe WerkzeugFarbe(uint32_t code);
GraphSymbol WerkzeugSymbol(uint32_t code);

// What the painter needs to know besides the cell's own words.
struct TGraphEditor {
    uint32_t Code = 0; // AktEingabe without part bits
    bool Ziehen = false;
    TGraphPunkt Maus{0, 0, GraphRand::Zurueckgesetzt};
    TGraphPunkt Start;
    TGraphPunkt Ende;
    TGraphPunkt Verschieben;
    TGraphPunkt ZyklusStart;
    bool PunktPeriodenZustaende = false; // tariff states in place of on and off
    bool Daemmerung = false; // twilight switch: empty cells are tinted
    TGraphBereich Bereich() const { return BereichOrdnen(Start, Ende); }
};

struct TZellStil {
    int Regel = 0; // number of the rule that matched
    GraphFarbe Fuellung = GraphFarbe::Weiss;
    GraphFarbe Strich = GraphFarbe::Keine;
    GraphSymbol Symbol = GraphSymbol::Keins;
    GraphRahmen Rahmen = GraphRahmen::Keiner;
    bool Auswahl = false; // the fill is shown in its selection shade
};

// The style of the cell in display row zeile and slot, with its start word
// a and running word z.
TZellStil ZellStil(const TGraphEditor& ed, int zeile, int slot, uint32_t a, uint32_t z);

// Rows in which the second point of a period being drawn is previewed.
bool EndZeile(const TGraphEditor& ed, int zeile);
