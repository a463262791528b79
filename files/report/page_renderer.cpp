#include "report/page_renderer.h"

#include "projectfile/project_file_writer.h"
#include "texts/translation.h"

#include <QFile>

namespace {

constexpr int HeadFootReserve = 120; // a page ends when less is left below Y
constexpr int FootHeight = 44; // foot line above the bottom margin

// A report whose steps never draw and never end would hang the preview; no
// report has anywhere near this many steps without drawing on one page.
constexpr long MaxSilentSteps = 1'000'000;

void DrawHead(TReportFrame& frame)
{
    frame.TextAt(QStringLiteral("Plexa V2"), 0, KindPageHead);
    frame.TextRight(QStringLiteral("Orvane Systems SA"), frame.Width(), KindPageHead);
    frame.Y += advance::TitleLine;
    frame.HRule(0, frame.Width());
    frame.Y += advance::Line;
}

void DrawFoot(TReportFrame& frame, const TPageRequest& request)
{
    frame.Y = request.Metrics.MarginBottom - FootHeight;
    frame.HRule(0, frame.Width());
    frame.Y += advance::SmallGap;
    frame.Small(request.FileName);
    frame.SmallRight(tr_("Page") + QLatin1Char(' ') + QString::number(request.PageIndex + 1) + QLatin1Char('/')
            + QString::number(request.PageCount),
        frame.Width());
}

// One step of the report; a report without steps ends at once, so its page
// holds the head and foot only.
void RunStep(TReportFrame& frame, const TReport& report)
{
    if (report.Step == nullptr) {
        frame.FinishReport();
        return;
    }
    report.Step(frame);
}

// True when the report, from this state on, ends before it draws anything:
// the page that reached the state is then the last one, not the page before
// an empty one.
bool EndsWithoutDrawing(const TPageState& state, const TReport& report, const TPageMetrics& metrics)
{
    TRecordingCanvas probe;
    TReportFrame frame(probe, metrics);
    frame.S = state;
    frame.Y = metrics.MarginTop;
    for (long steps = 0; steps < MaxSilentSteps; ++steps) {
        RunStep(frame, report);
        if (probe.HasInk()) {
            return false;
        }
        if (frame.Done) {
            return true;
        }
        frame.PageBreak = false;
    }
    return true;
}

} // namespace

TReportFrame::TReportFrame(TCanvasPort& canvas, const TPageMetrics& metrics)
    : Canvas_(&canvas)
    , Metrics_(metrics)
{
}

void TReportFrame::GotoSection(int section)
{
    S.Section = section;
    S.Step = 0;
    S.Row = 0;
}

void TReportFrame::TextAt(const QString& text, int x, const TTextKind& kind)
{
    Pen_.Font = kind;
    Canvas_->SetFont(kind);
    Canvas_->Text(Left() + x, Y, text);
}

void TReportFrame::TextRight(const QString& text, int xr, const TTextKind& kind)
{
    const TTextKind regular{kind.Height, false};
    TextAt(text, xr - ReportTextWidth(regular, text), regular);
}

void TReportFrame::Title(const QString& text)
{
    TextAt(text, 0, KindTitle);
    Y += advance::TitleLineAndGap;
}

void TReportFrame::Heading(const QString& text, int x)
{
    TextAt(text, x, KindHeading);
}

void TReportFrame::Label(const QString& text)
{
    TextAt(text + QLatin1Char(':'), 0, KindHeading);
}

void TReportFrame::Value(const QString& text)
{
    TextAt(text, ValueColumn, KindText);
}

void TReportFrame::Plain(const QString& text, int x)
{
    TextAt(text, x, KindText);
}

void TReportFrame::Small(const QString& text, int x)
{
    TextAt(text, x, KindSmall);
}

void TReportFrame::SmallWithin(const QString& text, int x, int width)
{
    TextAt(ReportTextCut(KindSmall, text, width), x, KindSmall);
}

void TReportFrame::SmallRight(const QString& text, int xr)
{
    TextRight(text, xr, KindSmall);
}

void TReportFrame::Cell(const QString& text, int x)
{
    TextAt(text, x, KindCell);
}

void TReportFrame::CellWithin(const QString& text, int x, int width)
{
    TTextKind kind = KindCell;
    while (kind.Height > 1 && ReportTextWidth(kind, text) > width)
        --kind.Height;
    TextAt(text, x, kind);
}

void TReportFrame::CellRight(const QString& text, int xr)
{
    TextRight(text, xr, KindCell);
}

void TReportFrame::VLine(int x)
{
    Canvas_->Line(Left() + x, Y, Left() + x, Y + advance::TableRow);
}

void TReportFrame::HRule(int x1, int x2)
{
    Canvas_->Line(Left() + x1, Y, Left() + x2, Y);
}

void TReportFrame::FillBox(int x1, int y1, int x2, int y2, QRgb colour)
{
    Brush(colour);
    Canvas_->Fill(Left() + x1, y1, Left() + x2, y2);
}

void TReportFrame::Brush(QRgb colour)
{
    Pen_.Brush = colour;
    Canvas_->SetBrush(colour);
}

TTrennungString TReportFrame::SplitToWidth(const QString& text, int width) const
{
    TTrennungString split{text, QString()};
    while (split.Line.size() > 1 && ReportTextWidth(Pen_.Font, split.Line) > width - 20) {
        split.Rest.prepend(split.Line.back());
        split.Line.chop(1);
    }
    return split;
}

TPageOutcome RenderReportPage(TCanvasPort& canvas, const TPageRequest& request, const TReport& report)
{
    const TPageMetrics& m = request.Metrics;
    TReportFrame frame(canvas, m);
    frame.S = request.Start;
    frame.Brush(ReportWhite);
    frame.Y = m.MarginTop;
    DrawHead(frame);

    // Each step is drawn into a buffer first: a step that would reach the
    // foot line goes to the next page instead (unless it is the page's first
    // drawing, so that every page advances the report).
    const int footLine = m.MarginBottom - FootHeight;
    TRecordingCanvas step;
    bool inked = false;
    long silentSteps = 0;
    while (true) {
        const TPageState before = frame.S;
        const int yBefore = frame.Y;
        const TReportFrame::TPen penBefore = frame.Pen();
        step.Clear();
        frame.SetCanvas(step);
        RunStep(frame, report);
        frame.SetCanvas(canvas);
        if (inked && step.HasInk() && step.Bottom() > footLine) {
            frame.S = before;
            frame.Y = yBefore;
            frame.Done = false;
            frame.PageBreak = false;
            frame.RestorePen(penBefore);
            break;
        }
        step.Replay(canvas);
        if (step.HasInk()) {
            inked = true;
            silentSteps = 0;
        } else if (++silentSteps >= MaxSilentSteps) {
            frame.Done = true;
        }
        if (frame.Done) {
            break;
        }
        if (frame.PageBreak) {
            frame.PageBreak = false;
            // Nothing drawn yet: this page already is the new one.
            if (inked) {
                break;
            }
            continue;
        }
        if (report.PageFull != nullptr && report.PageFull(frame)) {
            break;
        }
        if (frame.Y + HeadFootReserve > m.MarginBottom) {
            break;
        }
    }
    if (!frame.Done && EndsWithoutDrawing(frame.S, report, m)) {
        frame.Done = true;
    }
    frame.Brush(ReportWhite);
    DrawFoot(frame, request);
    return TPageOutcome{frame.S, frame.Done};
}

QString ReportFileName()
{
    const QString path = QFile::decodeName(GetProjectFileName());
    // Windows-style names keep their folder after "\" or ":"; ours after "/".
    const qsizetype cut = std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u':'), path.lastIndexOf(u'/')});
    return path.mid(cut + 1);
}
