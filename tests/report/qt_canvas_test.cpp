#include "report_fixture.h"

#include "report/page_renderer.h"
#include "rich_project.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Draws a page onto an image the way the preview does: the whole page
// mapped onto the picture.
QImage PageImage(const TPageRequest& request, int width)
{
    const TPageMetrics& m = request.Metrics;
    const int height = width * m.PageHeight / m.PageWidth;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(static_cast<double>(width) / m.PageWidth, static_cast<double>(height) / m.PageHeight);
    TQtCanvas canvas(painter);
    RenderPage(canvas, request);
    return image;
}

bool DarkIn(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(ReportTest, QtCanvasDrawsHeadTablesAndFoot)
{
    BuildRichProject(43);
    const TPageList list = Counted();
    ASSERT_GT(list.PageCount(), 2);
    // 1 logical unit = 1/4 pixel at this width (2133 / 4 = 533).
    const QImage first = PageImage(list.Request(0), 533);
    // Head text at the top left, the head rule at y 162 / 4 across the page.
    EXPECT_TRUE(DarkIn(first, QRect(150 / 4, 100 / 4, 20, 12)));
    EXPECT_TRUE(DarkIn(first, QRect(260, 162 / 4 - 1, 1, 3)));
    // Nothing between the left paper edge and the margin.
    EXPECT_FALSE(DarkIn(first, QRect(0, 0, 150 / 4 - 2, first.height())));
    // The foot rule.
    EXPECT_TRUE(DarkIn(first, QRect(260, 2793 / 4 - 1, 1, 3)));

    const QImage second = PageImage(list.Request(1), 533);
    // A grey table header or shaded row somewhere on the channel page.
    bool grey = false;
    for (int y = 0; y < second.height() && !grey; ++y) {
        grey = second.pixel(50, y) == QColor(0xE0, 0xE0, 0xE0).rgb() || second.pixel(50, y) == QColor(0xE8, 0xE8, 0xE8).rgb();
    }
    EXPECT_TRUE(grey);
    if (qEnvironmentVariableIsSet("PLEXA_REPORT_PNG")) {
        const QString dir = qEnvironmentVariable("PLEXA_REPORT_PNG");
        for (int i = 0; i < list.PageCount() && i < 6; ++i) {
            PageImage(list.Request(i), 1066).save(QStringLiteral("%1/page%2.png").arg(dir).arg(i + 1));
        }
        PageImage(list.Request(list.PageCount() - 1), 1066).save(dir + QStringLiteral("/last.png"));
    }
}

} // namespace
