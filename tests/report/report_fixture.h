/*
 * Shared fixture that counts a report's pages into a TPageList, renders them onto TRecordingCanvas
 * objects and searches the recorded text ops. Tests call Counted first, then RenderAll or
 * RenderPage with requests taken from that list.
 */
#pragma once
#include "report/canvas.h"
#include "report/page_list.h"
#include "test_environment.h"

#include <vector>

// Renders reports into recording canvases.
class ReportTest : public PlexaTest {
protected:
    // Every page of the report in sequence, each from the state the page
    // before it left.
    struct Page {
        TRecordingCanvas Canvas;
        TPageOutcome Outcome;
    };
    static std::vector<Page> RenderAll(const TPageList& list)
    {
        // Pages are rendered from list.Request(i), the start state saved while counting.
        std::vector<Page> pages(static_cast<std::size_t>(list.PageCount()));
        for (int i = 0; i < list.PageCount(); ++i) {
            pages[static_cast<std::size_t>(i)].Outcome
                = RenderPage(pages[static_cast<std::size_t>(i)].Canvas, list.Request(i));
        }
        return pages;
    }

    // Uses the default metrics with no printer; the foot prints the file name "hall.plx".
    static TPageList Counted(TPrintKind kind = TPrintKind::Project)
    {
        TPageList list;
        list.Count(kind, DefaultPageMetrics(), QStringLiteral("hall.plx"));
        return list;
    }

    // The texts of a page in drawing order.
    static std::vector<const TCanvasOp*> Texts(const TRecordingCanvas& canvas)
    {
        // The pointers refer to the canvas's ops and stay valid only while the canvas is alive and
        // unchanged.
        std::vector<const TCanvasOp*> texts;
        for (const TCanvasOp& op : canvas.Ops()) {
            if (op.What == TCanvasOp::Kind::Text) {
                texts.push_back(&op);
            }
        }
        return texts;
    }

    static const TCanvasOp* FindText(const TRecordingCanvas& canvas, const QString& text)
    {
        // Returns the first exact match in drawing order, or nullptr if there is none.
        for (const TCanvasOp& op : canvas.Ops()) {
            if (op.What == TCanvasOp::Kind::Text && op.Str == text) {
                return &op;
            }
        }
        return nullptr;
    }
};
