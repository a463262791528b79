#pragma once
// Paper, printable area and margins of the printout in logical units of
// 1/256 inch, and the placement of the page picture in the preview.
#include <cstdint>

struct TPageMetrics {
    int32_t DpiX = 600;
    int32_t DpiY = 600;
    int32_t PhysWidth = 5000; // printer pixels
    int32_t PhysHeight = 7000;
    int32_t PageWidth = 0;
    int32_t PageHeight = 0;
    int32_t OffsetX = 60;
    int32_t OffsetY = 60;
    int32_t MarginLeft = 0;
    int32_t MarginTop = 0;
    int32_t MarginRight = 0;
    int32_t MarginBottom = 0;
    bool operator==(const TPageMetrics&) const = default;
};

// What a printer reports: logical resolution, paper size in its pixels and
// the unprintable left and top strips in its pixels.
struct TPrinterGeometry {
    int32_t DpiX = 0;
    int32_t DpiY = 0;
    int32_t PhysWidth = 0;
    int32_t PhysHeight = 0;
    int32_t PhysOffsetX = 0;
    int32_t PhysOffsetY = 0;
};

// The metrics without a printer: 600 dpi, 5000 x 7000 pixels, offsets 60.
TPageMetrics DefaultPageMetrics();

// The metrics of a printer. A printer that reports no resolution or no paper
// (no printer installed, a broken driver) gets the metrics without a printer,
// so that no size is ever divided by zero.
TPageMetrics PageMetricsOf(const TPrinterGeometry& printer);

// Placement of the page picture inside the preview's scroll box (screen
// pixels): the black frame panel and, at (1, 1) inside it, the page.
struct TPreviewPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0; // of the page picture; the frame is 4 larger
    int Height = 0;
    bool operator==(const TPreviewPlacement&) const = default;
};

// boxWidth/boxHeight: client size of the scroll box; scrollX/scrollY its
// scroll positions (true size only). A box or page without size gives an
// empty picture instead of a division by zero.
TPreviewPlacement PlacePreview(const TPageMetrics& metrics, bool trueSize, int screenDpi, int boxWidth,
    int boxHeight, int scrollX, int scrollY);
