/*
 * Draws one report page for the preview and for the printer, and gives the preview an accessible
 * interface. The box asks its page source for a request on each paint and on each text query.
 * PaintReportPage scales the page's own size onto any target rectangle, so the preview and the
 * printer share one drawing path.
 */
#include "print/preview_paint_box.h"

#include "report/report_kinds.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// The preview is owner-drawn: a screen reader gets the page number as its
// name and the page's texts as its value.
class TPreviewAccessible : public QAccessibleWidget {
public:
    explicit TPreviewAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The factory creates this interface only for TPreviewPaintBox widgets, so the cast
        // matches the widget.
        const auto* box = static_cast<const TPreviewPaintBox*>(widget());
        if (t == QAccessible::Name) {
            return box->accessibleName();
        }
        if (t == QAccessible::Value || t == QAccessible::Description) {
            // The page is rendered again on every query.
            return box->PageTexts().join(u'\n');
        }
        return QAccessibleWidget::text(t);
    }
};

// Returns null for any other class, so the other installed factories can answer for it.
QAccessibleInterface* PreviewAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TPreviewPaintBox") && object && object->isWidgetType()) {
        return new TPreviewAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

TPreviewPaintBox::TPreviewPaintBox(QWidget* parent)
    : QWidget(parent)
{
    // The static is initialised only once, so only the first box constructed installs the factory.
    static const bool installed = [] {
        QAccessible::installFactory(PreviewAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("PaintBoxPreview"));
    // PaintReportPage fills the whole rect white first, so Qt need not erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QStringList TPreviewPaintBox::PageTexts() const
{
    // The canvas only records operations; the texts are kept in the order they were drawn.
    TRecordingCanvas canvas;
    RenderPage(canvas, Request());
    QStringList texts;
    for (const TCanvasOp& op : canvas.Ops()) {
        if (op.What == TCanvasOp::Kind::Text) {
            texts << op.Str;
        }
    }
    return texts;
}

void TPreviewPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintReportPage(painter, rect(), Request());
}

void PaintReportPage(QPainter& painter, const QRect& target, const TPageRequest& request)
{
    const TPageMetrics& m = request.Metrics;
    painter.fillRect(target, Qt::white);
    // With no page size or an empty target, only the white background is drawn; this also keeps
    // the scale below from dividing by zero.
    if (m.PageWidth <= 0 || m.PageHeight <= 0 || target.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    // Page units map onto the target, and the two axes are scaled separately: a page 1000 units
    // wide on a 500-pixel target is scaled by 0.5 across.
    painter.scale(static_cast<double>(target.width()) / m.PageWidth, static_cast<double>(target.height()) / m.PageHeight);
    TQtCanvas canvas(painter);
    RenderPage(canvas, request);
    // Restoring the painter leaves it as it was, ready for the next page drawn with it.
    painter.restore();
}
