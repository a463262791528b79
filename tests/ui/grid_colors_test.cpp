/*
 * Checks three colour mappings. DisplayColor swaps selected colours for the shades drawn in the
 * grid and returns every other colour unchanged. ContrastTextColor picks white or black text from
 * a luminance weighted 77, 150 and 28 over 256. HighBitLevel picks a colour from a level between 0
 * and 255.
 */
#include "drawing/grid_colors.h"
#include "drawing/system_colors.h"

#include <gtest/gtest.h>

TEST(GridColors, SelectedShadesAndTextColours)
{
    // Each pair is an input colour and the shade DisplayColor must return for it. The inputs
    // 0xFFFFFF and 0xEFD3C6 share one shade, and the button-face system colour is expected to map
    // to that same shade below.
    const std::pair<uint32_t, uint32_t> shades[] = {{0x800000, 0x601010}, {0x00FF00, 0x25B203},
        {0x00FFFF, 0x20B0B0}, {0x3333FF, 0x250CA9}, {0x00CCFF, 0x2591A9}, {0x000000, 0x5B4842},
        {0x000080, 0x101060}, {0x008000, 0x106010}, {0xFF00FF, 0xB020B0}, {0xFFFF00, 0xB0B020},
        {0xFF0000, 0xCA0C03}, {0x99FFFF, 0x88B2A9}, {0xCCFFFF, 0xA9B2A9}, {0xFFFFFF, 0xD2B2A9},
        {0xEFD3C6, 0xD2B2A9}};
    for (const auto& [in, out] : shades)
        EXPECT_EQ(DisplayColor(WinColor(in)), WinColor(out)) << std::hex << in;
    EXPECT_EQ(DisplayColor(SysColor(SystemColor::BtnFace)), WinColor(0xD2B2A9));
    // Colours without a shade of their own come back as they are.
    for (const uint32_t other : {0x123456u, 0xC0DCC0u, 0x0000FFu})
        EXPECT_EQ(DisplayColor(WinColor(other)), WinColor(other)) << std::hex << other;

    // Pure blue has a luminance of 28: white text; yellow: black.
    EXPECT_EQ(ContrastTextColor(WinColor(0xFF0000)), QColor(Qt::white));
    EXPECT_EQ(ContrastTextColor(WinColor(0x00FFFF)), QColor(Qt::black));
    // 0x601010, the shade listed for 0x800000, is dark enough to need white text.
    EXPECT_EQ(ContrastTextColor(WinColor(0x601010)), QColor(Qt::white));
    // (77 * 0 + 150 * 110 + 28 * 0) / 256 = 64: just light enough for black.
    EXPECT_EQ(ContrastTextColor(QColor(0, 110, 0)), QColor(Qt::black));
    // 150 * 109 = 16350, and 16350 / 256 is 63 after integer division. That is one below the 64 of
    // the case above, so the text turns white.
    EXPECT_EQ(ContrastTextColor(QColor(0, 109, 0)), QColor(Qt::white));

    // Levels 128 and 255 give WinColor(0x0000FF), while 127 and 0 give the system window-text
    // colour, so the split lies between 127 and 128.
    EXPECT_EQ(HighBitLevel(128), WinColor(0x0000FF));
    EXPECT_EQ(HighBitLevel(0xFF), WinColor(0x0000FF));
    EXPECT_EQ(HighBitLevel(127), SysColor(SystemColor::WindowText));
    EXPECT_EQ(HighBitLevel(0), SysColor(SystemColor::WindowText));
}
