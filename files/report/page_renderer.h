#pragma once
// The frame that every report shares: page geometry, head and foot, text
// kinds, line advances, page-full rules and the drawing primitives. One call
// of RenderReportPage draws one page of the report it is handed, from the
// page's start state, and returns the state at which the next page begins.
// The frame knows no report: each report hands in its step, and
// report/report_kinds picks the report of a print kind.
#include "report/canvas.h"
#include "report/page_metrics.h"
#include "report/page_state.h"

#include <QString>

#include <array>

// Text kinds.
inline constexpr TTextKind KindPageHead{60, false};
inline constexpr TTextKind KindTitle{60, true};
inline constexpr TTextKind KindHeading{40, true};
inline constexpr TTextKind KindText{40, false};
inline constexpr TTextKind KindSmall{37, false};
inline constexpr TTextKind KindCell{33, false};

// Line advances.
namespace advance {
inline constexpr int SmallGap = 6;
inline constexpr int TitleLine = 62;
inline constexpr int Line = 43;
inline constexpr int SmallLine = 38;
inline constexpr int TableRow = 34;
inline constexpr int TitleLineAndGap = 68;
inline constexpr int LineAndGap = 49;
inline constexpr int SmallLineAndGap = 44;
} // namespace advance

inline constexpr int ValueColumn = 450;
inline constexpr QRgb HeaderGrey = 0xE0E0E0;
inline constexpr QRgb ShadedGrey = 0xE8E8E8;

// A text split to a column width.
struct TTrennungString {
    QString Line;
    QString Rest;
};

// What a page needs to know about itself.
struct TPageRequest {
    TPageState Start;
    TPrintKind Kind = TPrintKind::Project; // the report that RenderPage draws
    TPageMetrics Metrics;
    int32_t PageIndex = 0; // 0-based
    int32_t PageCount = 0;
    QString FileName; // of the project, without its folder; shown in the foot
};

struct TPageOutcome {
    TPageState Next; // where the next page starts
    bool Done = false; // the report ended on this page
    bool operator==(const TPageOutcome&) const = default;
};

class TReportFrame {
public:
    TReportFrame(TCanvasPort& canvas, const TPageMetrics& metrics);

    // Report position and line position of the page being drawn.
    TPageState S;
    int Y = 0;
    bool Done = false; // the report finishes
    bool PageBreak = false; // the step asks for a new page

    void GotoSection(int section);
    void FinishReport() { Done = true; }
    void BreakPage() { PageBreak = true; }

    // Primitives; x is measured from the left margin, y is Y.
    void TextAt(const QString& text, int x, const TTextKind& kind);
    void TextRight(const QString& text, int xr, const TTextKind& kind);
    void Title(const QString& text); // title kind at x 0, then Y += 68
    void Heading(const QString& text, int x = 0);
    void Label(const QString& text); // heading kind, text + ":"
    void Value(const QString& text); // text kind at x 450
    void Plain(const QString& text, int x = 0);
    void Small(const QString& text, int x = 0);
    // A small text cut to at most `width` units, so that it never runs into
    // the next column.
    void SmallWithin(const QString& text, int x, int width);
    void SmallRight(const QString& text, int xr);
    void Cell(const QString& text, int x);
    // A cell text of at most `width` units: one too wide is set in a smaller
    // size of the cell font, so that it never runs into the next column.
    void CellWithin(const QString& text, int x, int width);
    void CellRight(const QString& text, int xr);
    void VLine(int x); // from Y down by one table row
    void HRule(int x1, int x2);
    void FillBox(int x1, int y1, int x2, int y2, QRgb colour); // brush stays at the colour
    void Brush(QRgb colour);

    // Splits a text so that its first part fits width - 20 in the current font.
    TTrennungString SplitToWidth(const QString& text, int width) const;

    int Left() const { return Metrics_.MarginLeft; }
    int Width() const { return Metrics_.MarginRight - Metrics_.MarginLeft; }
    const TPageMetrics& Metrics() const { return Metrics_; }

    // Working values of the project report that live for one page only.
    std::array<TTrennungString, 5> TariffCells;
    int SwitchRight = 0;

    // The canvas the primitives draw on, and the font and brush last set.
    void SetCanvas(TCanvasPort& canvas) { Canvas_ = &canvas; }
    struct TPen {
        TTextKind Font = KindPageHead;
        QRgb Brush = ReportWhite;
    };
    TPen Pen() const { return Pen_; }
    void RestorePen(const TPen& pen) { Pen_ = pen; }

private:
    TCanvasPort* Canvas_;
    TPageMetrics Metrics_;
    TPen Pen_;
};

// A report as the frame runs it. Step draws one step (at most a few lines or
// one table row) and moves the state on; PageFull, where a report has one,
// is its own rule for ending a page early (room kept for something that must
// not start just above the foot), asked after each step.
struct TReport {
    void (*Step)(TReportFrame& frame) = nullptr;
    bool (*PageFull)(const TReportFrame& frame) = nullptr;
};

// Draws one page of the report. A page always holds at least one step of
// the report; a report without a step ends at once (head and foot only).
TPageOutcome RenderReportPage(TCanvasPort& canvas, const TPageRequest& request, const TReport& report);

// The project file's name without its folder, for the foot and the report.
QString ReportFileName();
