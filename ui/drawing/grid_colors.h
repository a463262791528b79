#pragma once

// Colours of the grids the program draws itself: the shade of a selected
// cell, a readable text colour on a background and the colour of a flagged
// value.

#include <QColor>

#include <cstdint>

// The selected-cell shade of a background colour; a colour without a shade
// of its own comes back unchanged.
QColor DisplayColor(const QColor& colour);
// White on dark backgrounds, black on light ones.
QColor ContrastTextColor(const QColor& colour);
// Red when bit 7 of b is set (a check code of 128 or more is an error), else
// the window-text colour.
QColor HighBitLevel(uint8_t b);
