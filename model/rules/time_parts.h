#pragma once

// Which part of a time text a click hit: the hour, minute or second bits of
// AktEingabe. x is the click position measured from the left of the time
// text; partWidth is the width of "00:" in the font the text is drawn in
// (TextMasse.Breite00Punkt for the grids).

#include <cstdint>

uint32_t LevelFlag3(int x, int partWidth); // text "hh:mm:ss"
uint32_t LevelFlagLow(int x, int partWidth); // text "hh:mm"
uint32_t LevelFlagHigh(int x, int partWidth); // text "mm:ss"
