#pragma once

// Colours in the notations of the old window system: named system colours
// through one fixed table (so pixels do not depend on the desktop theme), and
// 0xBBGGRR values with blue in the high byte.

#include <QColor>

#include <cstdint>

enum class SystemColor {
    BtnFace,
    BtnShadow,
    BtnHighlight,
    Window,
    WindowText,
    Highlight,
    HighlightText,
    GrayText,
    DkShadow3D,
    Light3D,
    InfoBk,
};

QColor SysColor(SystemColor c);

// The old palette's fixed colours that the tables and pages paint with.
inline constexpr QColor FarbeWeiss{0xFF, 0xFF, 0xFF};
inline constexpr QColor FarbeRot{0xFF, 0x00, 0x00};

// 0xBBGGRR (window-system colour value) to a colour.
constexpr QColor WinColor(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}
