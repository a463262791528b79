/*
 * Picks colours for grids the program draws itself: DisplayColor turns a background into its
 * selected shade by matching its 0xBBGGRR value against a fixed table and then the button-face
 * colour, ContrastTextColor picks white or black text by weighted brightness, and HighBitLevel
 * colours a byte by its top bit.
 */
#include "drawing/grid_colors.h"

#include "drawing/system_colors.h"

#include <array>
#include <utility>

namespace {

// Background -> selected shade, both as 0xBBGGRR.
constexpr std::array<std::pair<uint32_t, uint32_t>, 15> Shades = {{
    {0x800000, 0x601010}, // navy
    {0x00FF00, 0x25B203}, // lime
    {0x00FFFF, 0x20B0B0}, // yellow
    {0x3333FF, 0x250CA9}, // light red
    {0x00CCFF, 0x2591A9},
    {0x000000, 0x5B4842}, // black
    {0x000080, 0x101060}, // maroon
    {0x008000, 0x106010}, // green
    {0xFF00FF, 0xB020B0}, // fuchsia
    {0xFFFF00, 0xB0B020}, // aqua
    {0xFF0000, 0xCA0C03}, // blue
    {0x99FFFF, 0x88B2A9},
    {0xCCFFFF, 0xA9B2A9},
    {0xFFFFFF, 0xD2B2A9}, // white
    {0xEFD3C6, 0xD2B2A9}, // light blue
}};

constexpr uint32_t SelectedFaceShade = 0xD2B2A9;

uint32_t Bgr(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8)
        | (static_cast<uint32_t>(c.blue()) << 16);
}

} // namespace

QColor DisplayColor(const QColor& colour)
{
    const uint32_t bgr = Bgr(colour);
    // Only an exact match counts: QColor(255, 51, 51) packs to 0x3333FF and gives
    // WinColor(0x250CA9), while a colour one step off comes back unchanged.
    for (const auto& [in, out] : Shades)
        if (bgr == in)
            return WinColor(out);
    if (bgr == Bgr(SysColor(SystemColor::BtnFace)))
        return WinColor(SelectedFaceShade);
    return colour;
}

QColor ContrastTextColor(const QColor& colour)
{
    // The weights sum to 255, so luminance stays within 0 to 255; navy (0, 0, 128) gives 28 * 128
    // / 256 = 14, which is below 64, so the text is white.
    const int luminance = (77 * colour.red() + 150 * colour.green() + 28 * colour.blue()) / 256;
    return luminance < 64 ? QColor(Qt::white) : QColor(Qt::black);
}

QColor HighBitLevel(uint8_t b)
{
    return (b & 0x80) != 0 ? WinColor(0x0000FF) : SysColor(SystemColor::WindowText);
}
