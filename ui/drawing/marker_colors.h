#pragma once

// Backgrounds that say what a row or field stands for, alike in every window:
// the channels of the extension module, a channel that only receives a
// signal, and a value field that cannot be edited now.

#include <QColor>

inline constexpr QColor ErweiterungsFarbe{192, 220, 192};
inline constexpr QColor SignalZielFarbe{255, 96, 96};
inline constexpr QColor InaktivFarbe{0xC0, 0xC0, 0xC0};
