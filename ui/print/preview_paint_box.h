#pragma once

// The page picture of the print preview: draws one page of a report, mapped
// onto the widget, from the page's saved start state.

#include "report/page_renderer.h"

#include <QWidget>

#include <functional>

class TPreviewPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPaintBox(QWidget* parent = nullptr);

    // The page to show; asked on every paint.
    void SetPageSource(std::function<TPageRequest()> source) { source_ = std::move(source); }
    TPageRequest Request() const { return source_ ? source_() : TPageRequest{}; }

    // The texts of the page shown, top to bottom, for screen readers.
    QStringList PageTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<TPageRequest()> source_;
};

// Draws a page onto any painter, mapping the whole paper onto the rectangle.
void PaintReportPage(QPainter& painter, const QRect& target, const TPageRequest& request);
