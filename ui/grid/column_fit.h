#pragma once

// Column widths of a grid whose full columns are wider than the room it
// has (a 1024-px screen): the wide text columns give up room alike, so that
// the last column shows without scrolling sideways.

#include <vector>

struct TSpalte {
    int Breite = 0; // full width; negative: hidden
    int Mindest = 0; // never narrower (a heading that must show whole)
    bool Nachgeben = false; // a wide text column that may give up room
};

// The widths for `platz` pixels, of which `rand` go to the grid's frame and
// scroll bar and one per shown column to its line: the full widths where
// they fit, else the giving columns narrowed in proportion, never below
// `anteil` of their width nor below their minimum.
std::vector<int> SpaltenEinpassen(const std::vector<TSpalte>& spalten, int rand, int platz, double anteil = 0.5);
