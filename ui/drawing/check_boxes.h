#pragma once

// The small day check boxes of the switching tables, drawn rather than
// stored: set, not set, marked in the week graph, and set but not editable.
// "Transparent" boxes leave the cell's background around them.

#include <QPixmap>

enum class TCheckBild {
    TransparentChecked,         // "TRANSPARENTCHECKED"
    TransparentUnchecked,       // "TRANSPARENTUNCHECKED"
    CheckedM,                   // "CHECKEDM": a day marked in the week graph
    TransparentDisabledChecked, // "TRANSPARENTDISABLEDCHECKED"
};

inline constexpr int CheckBildGroesse = 13;

QPixmap CheckBild(TCheckBild kind);
