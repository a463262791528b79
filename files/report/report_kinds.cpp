/*
 * Maps each print kind to a fixed report of a step function and an optional page function, and
 * draws one page of that report through the shared page renderer.
 */
#include "report/report_kinds.h"

#include "report/astro_report.h"
#include "report/evaluation_report.h"
#include "report/project_report.h"

const TReport& ReportOf(TPrintKind kind)
{
    // Only the project report has a page function; the astro and evaluation reports pass null in
    // its place.
    static const TReport project{&ProjectReportStep, &ProjectPageFull};
    static const TReport astro{&AstroReportStep, nullptr};
    static const TReport evaluation{&EvaluationReportStep, nullptr};
    static const TReport none{};
    switch (kind) {
    case TPrintKind::Project:
        return project;
    case TPrintKind::AstroTable:
        return astro;
    case TPrintKind::Evaluation:
        return evaluation;
    }
    return none;
}

TPageOutcome RenderPage(TCanvasPort& canvas, const TPageRequest& request)
{
    return RenderReportPage(canvas, request, ReportOf(request.Kind));
}
