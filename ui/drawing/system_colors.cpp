/*
 * Gives each named system colour one fixed RGB value, so drawing never follows the desktop theme.
 */
#include "drawing/system_colors.h"

QColor SysColor(SystemColor c)
{
    switch (c) {
    case SystemColor::BtnFace: return QColor(0xF0, 0xF0, 0xF0);
    case SystemColor::BtnShadow: return QColor(0xA0, 0xA0, 0xA0);
    case SystemColor::BtnHighlight: return QColor(0xFF, 0xFF, 0xFF);
    case SystemColor::Window: return QColor(0xFF, 0xFF, 0xFF);
    case SystemColor::WindowText: return QColor(0x00, 0x00, 0x00);
    case SystemColor::Highlight: return QColor(0x00, 0x78, 0xD7);
    case SystemColor::HighlightText: return QColor(0xFF, 0xFF, 0xFF);
    case SystemColor::GrayText: return QColor(0x6D, 0x6D, 0x6D);
    case SystemColor::DkShadow3D: return QColor(0x69, 0x69, 0x69);
    case SystemColor::Light3D: return QColor(0xE3, 0xE3, 0xE3);
    case SystemColor::InfoBk: return QColor(0xFF, 0xFF, 0xE1);
    }
    // Reached only by a value outside the enumerators, such as an integer cast to SystemColor;
    // that value comes back black.
    return QColor(0, 0, 0);
}
