#include "report/page_metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(PageMetricsTest, WithoutPrinterTheLetterSizedDefault)
{
    const TPageMetrics m = DefaultPageMetrics();
    EXPECT_EQ(m.PageWidth, 2133);
    EXPECT_EQ(m.PageHeight, 2987);
    EXPECT_EQ(m.MarginLeft, 150);
    EXPECT_EQ(m.MarginTop, 100);
    EXPECT_EQ(m.MarginRight, 1983);
    EXPECT_EQ(m.MarginBottom, 2837);
}

TEST(PageMetricsTest, PrinterOffsetsBecomeMarginsOnBothSides)
{
    struct Case {
        TPrinterGeometry Printer;
        int Width, Height, Left, Top, Right, Bottom;
    };
    const Case cases[] = {
        // A4 at 300 dpi with 1/6 inch unprintable strips: offsets 43 stay
        // below the lower limits.
        {{300, 300, 2480, 3508, 50, 50}, 2116, 2993, 150, 100, 1966, 2843},
        // Wide strips of 0.8 inch (205 units) are taken over on every side.
        {{600, 600, 4960, 7016, 480, 480}, 2116, 2993, 205, 205, 1911, 2788},
        // A top strip between 100 and 150: top as it is, bottom at least 150.
        {{600, 600, 4960, 7016, 300, 300}, 2116, 2993, 150, 128, 1966, 2843},
        // Different resolutions across and down.
        {{600, 1200, 4960, 14032, 0, 0}, 2116, 2993, 150, 100, 1966, 2843},
    };
    for (const Case& c : cases) {
        const TPageMetrics m = PageMetricsOf(c.Printer);
        EXPECT_EQ(m.PageWidth, c.Width);
        EXPECT_EQ(m.PageHeight, c.Height);
        EXPECT_EQ(m.MarginLeft, c.Left);
        EXPECT_EQ(m.MarginTop, c.Top);
        EXPECT_EQ(m.MarginRight, c.Right);
        EXPECT_EQ(m.MarginBottom, c.Bottom);
    }
}

TEST(PageMetricsTest, PrinterWithoutSizeGetsTheDefaultInsteadOfDividingByZero)
{
    for (const TPrinterGeometry& broken : {TPrinterGeometry{0, 0, 0, 0, 0, 0}, TPrinterGeometry{600, 0, 4960, 7016, 0, 0},
             TPrinterGeometry{600, 600, 0, 7016, 0, 0}, TPrinterGeometry{-1, 600, 4960, 7016, 0, 0}}) {
        EXPECT_EQ(PageMetricsOf(broken), DefaultPageMetrics());
    }
}

TEST(PageMetricsTest, FitModeCentresThePage)
{
    const TPageMetrics m = DefaultPageMetrics();
    // A wide box: the page is as high as the box allows, centred across.
    const TPreviewPlacement wide = PlacePreview(m, false, 96, 1000, 500, 0, 0);
    EXPECT_EQ(wide.Height, 490);
    EXPECT_EQ(wide.Width, 350); // 490 x 2133 / 2987
    EXPECT_EQ(wide.Top, 4);
    EXPECT_EQ(wide.Left, (1000 - 350) / 2);
    // A tall narrow box: as wide as the box allows, centred down.
    const TPreviewPlacement tall = PlacePreview(m, false, 96, 300, 1000, 0, 0);
    EXPECT_EQ(tall.Width, 290);
    EXPECT_EQ(tall.Height, 406); // 290 x 2987 / 2133
    EXPECT_EQ(tall.Left, 4);
    EXPECT_EQ(tall.Top, (1000 - 406) / 2);
}

TEST(PageMetricsTest, TrueSizeFollowsTheScrollPosition)
{
    const TPageMetrics m = DefaultPageMetrics();
    const TPreviewPlacement narrow = PlacePreview(m, true, 96, 600, 500, 30, 70);
    EXPECT_EQ(narrow.Width, 800); // 2133 / 256 x 96
    EXPECT_EQ(narrow.Height, 1120);
    EXPECT_EQ(narrow.Left, 4 - 30);
    EXPECT_EQ(narrow.Top, 4 - 70);
    const TPreviewPlacement wide = PlacePreview(m, true, 96, 1200, 500, 0, 0);
    EXPECT_EQ(wide.Left, (1200 - 800) / 2);
}

TEST(PageMetricsTest, EmptyBoxOrPageGivesAnEmptyPicture)
{
    EXPECT_EQ(PlacePreview(DefaultPageMetrics(), false, 96, 0, 0, 0, 0), TPreviewPlacement{});
    TPageMetrics none = DefaultPageMetrics();
    none.PageWidth = 0;
    EXPECT_EQ(PlacePreview(none, false, 96, 800, 600, 0, 0), TPreviewPlacement{});
    EXPECT_EQ(PlacePreview(none, true, 96, 800, 600, 0, 0), TPreviewPlacement{});
}

} // namespace
