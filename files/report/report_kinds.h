#pragma once
// The reports of the print form by their kind: the project report, the
// yearly astro table and the evaluation. The page frame draws whichever
// report it is handed; this is the one place that knows which report a kind
// stands for.
#include "report/page_renderer.h"

// The report of a kind; an unknown kind gives a report that ends at once.
const TReport& ReportOf(TPrintKind kind);

// Draws one page of the report that request.Kind names.
TPageOutcome RenderPage(TCanvasPort& canvas, const TPageRequest& request);
