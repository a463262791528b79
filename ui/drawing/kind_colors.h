#pragma once

// The colour of a switching entry's kind and state, shared by the
// switching-time table (its number column) and the week graph (its bars), so
// that one entry reads the same in both.

#include <QColor>

#include <cstdint>

QColor SZArtFarbe(uint8_t kind, uint8_t state);
