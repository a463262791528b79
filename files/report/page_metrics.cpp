/*
 * Converts a printer's pixels into units of 1/256 inch and derives the printable margins from
 * them, falling back to fixed metrics when the printer reports nothing usable. PlacePreview scales
 * that page to screen pixels, either at true size or fitted into the preview box.
 */
#include "report/page_metrics.h"

#include <cmath>

namespace {

constexpr int32_t Units = 256; // logical units per inch
constexpr int32_t MinSideMargin = 150;
constexpr int32_t MinTopMargin = 100;

// a / b x 256, to the nearest integer, halves to even.
int32_t ToUnits(int32_t pixels, int32_t dpi)
{
    // 5000 pixels at 600 dpi give 5000 x 256 / 600 = 2133.3, so 2133 units.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(pixels) * Units / dpi));
}

TPageMetrics WithMargins(TPageMetrics m)
{
    m.PageWidth = ToUnits(m.PhysWidth, m.DpiX);
    m.PageHeight = ToUnits(m.PhysHeight, m.DpiY);
    // Margins are coordinates: the left is at least 150 and the right mirrors it from the page
    // width, 2133 - 150 = 1983 for the default page.
    m.MarginLeft = m.OffsetX < MinSideMargin ? MinSideMargin : m.OffsetX;
    m.MarginRight = m.OffsetX < MinSideMargin ? m.PageWidth - MinSideMargin : m.PageWidth - m.OffsetX;
    m.MarginTop = m.OffsetY < MinTopMargin ? MinTopMargin : m.OffsetY;
    m.MarginBottom = m.OffsetY < MinSideMargin ? m.PageHeight - MinSideMargin : m.PageHeight - m.OffsetY;
    return m;
}

} // namespace

TPageMetrics DefaultPageMetrics()
{
    return WithMargins(TPageMetrics{});
}

TPageMetrics PageMetricsOf(const TPrinterGeometry& printer)
{
    if (printer.DpiX <= 0 || printer.DpiY <= 0 || printer.PhysWidth <= 0 || printer.PhysHeight <= 0) {
        return DefaultPageMetrics();
    }
    TPageMetrics m;
    m.DpiX = printer.DpiX;
    m.DpiY = printer.DpiY;
    m.PhysWidth = printer.PhysWidth;
    m.PhysHeight = printer.PhysHeight;
    // The offsets are converted with each axis's own resolution, so they compare with the margin
    // minimums in units.
    m.OffsetX = ToUnits(printer.PhysOffsetX, printer.DpiX);
    m.OffsetY = ToUnits(printer.PhysOffsetY, printer.DpiY);
    return WithMargins(m);
}

TPreviewPlacement PlacePreview(const TPageMetrics& metrics, bool trueSize, int screenDpi, int boxWidth,
    int boxHeight, int scrollX, int scrollY)
{
    TPreviewPlacement p;
    if (metrics.PageWidth <= 0 || metrics.PageHeight <= 0) {
        return p;
    }
    const double pageW = metrics.PageWidth;
    const double pageH = metrics.PageHeight;
    if (trueSize) {
        // Units / 256 give inches, times the screen dpi: 2133 units at 96 dpi give 800 pixels.
        p.Width = static_cast<int>(std::lround(pageW / Units * screenDpi));
        p.Height = static_cast<int>(std::lround(pageH / Units * screenDpi));
        p.Top = 4 - scrollY;
        // A page wider than the box sits near the left and follows the scroll position; a narrower
        // one is centred.
        p.Left = p.Width > boxWidth - 10 ? 4 - scrollX : (boxWidth - p.Width) / 2;
        return p;
    }
    if (boxWidth <= 10 || boxHeight <= 10) {
        return p;
    }
    // The limiting side wins: a 2133 x 2987 page in a 500 x 400 box gets height 390, width 278 and
    // left 111.
    if (pageH / pageW >= static_cast<double>(boxHeight) / boxWidth) {
        p.Height = boxHeight - 10;
        p.Width = static_cast<int>(std::lround(p.Height * pageW / pageH));
        p.Top = 4;
        p.Left = (boxWidth - p.Width) / 2;
    } else {
        p.Width = boxWidth - 10;
        p.Height = static_cast<int>(std::lround(p.Width * pageH / pageW));
        p.Top = (boxHeight - p.Height) / 2;
        p.Left = 4;
    }
    return p;
}
