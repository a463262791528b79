/*
 * Tests the astro table print: the report is rendered into recording canvases, and the texts and
 * their x positions are checked on each page. UseDevice builds a device of the given type, opens a
 * fresh project, sets the location and table year and computes that year before any rendering. The
 * layout expectations are a location block, a channel block and month columns split into January
 * to June and a page from July. An inactive channel stops after its line, and an own astro table
 * takes the place of the location data. A last test writes the pages to a real PDF and checks the
 * text that pdftotext extracts from it.
 */
#include "report_fixture.h"

#include "astro/astro.h"
#include "astro/astro_table.h"
#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "report/page_renderer.h"
#include "texts/texts.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AstroReportTest : public ReportTest {
protected:
    static void UseDevice(int type, int year)
    {
        BuildDeviceInfo(type, DeviceInfo);
        NewProject();
        Data.Ort = TOrt{-1, -1, 4, 51, 13, 255, 255};
        AstroTabWahl = TAstroTabWahl{year, 1};
        ComputeAstroYear(year);
    }
    // The page that draws the text, -1 when none does.
    static int PageOf(const std::vector<Page>& pages, const QString& text)
    {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (FindText(pages[i].Canvas, text) != nullptr)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(AstroReportTest, LocationChannelAndTwoHalvesOfTheYear)
{
    UseDevice(70, 2027);
    const TPageList list = Counted(TPrintKind::AstroTable);
    const std::vector<Page> pages = RenderAll(list);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(pages.back().Outcome.Done);
    const TRecordingCanvas& first = pages[0].Canvas;
    for (const char* text : {"Astrotable", "Location", "Latitude", "Timezone", "UTC +1h", "Channel  1", "Off Time",
             "On Time", "0 min", "January", "June"})
        EXPECT_NE(FindText(first, QString::fromUtf8(text)), nullptr) << text;
    // Values at their columns, the sunset column of the channel at 850.
    const TCanvasOp* onTime = FindText(first, QStringLiteral("On Time"));
    const TCanvasOp* offTime = FindText(first, QStringLiteral("Off Time"));
    // The Off Time label sits at 450 and the On Time label at 850, 400 units apart.
    EXPECT_EQ(onTime->X1 - offTime->X1, 850 - 450);
    // July starts a page of its own; December is on it too.
    const int july = PageOf(pages, MonatName(7));
    // A value above 0 means July does not start on the first page.
    ASSERT_GT(july, 0);
    EXPECT_EQ(PageOf(pages, MonatName(12)), july);
    EXPECT_EQ(FindText(pages[static_cast<std::size_t>(july)].Canvas, MonatName(6)), nullptr);
    // Day rows: the sunrise right-aligned before 160, the sunset at 185 of
    // the month's column; a common year's 29 February draws nothing.
    const TAstroZeilenTexte jan1 = AstroTabellenTag(1, 2027, 1, 1);
    EXPECT_NE(PageOf(pages, jan1.Aufgang), -1);
    const TCanvasOp* set = FindText(first, jan1.Untergang);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->X1 - DefaultPageMetrics().MarginLeft, 185);
    EXPECT_EQ(AstroTabellenTag(1, 2027, 2, 29).Aufgang, QString());
}

TEST_F(AstroReportTest, InactiveChannelEndsAfterItsLineAndOwnTableReplacesTheLocation)
{
    UseDevice(70, 2027);
    // With Mo set to 2, the report prints "Astro Inactive" and ends after that line: one page and
    // no month columns.
    Data.K[1].Mo = 2;
    std::vector<Page> pages = RenderAll(Counted(TPrintKind::AstroTable));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(FindText(pages[0].Canvas, QStringLiteral("Astro Inactive")), nullptr);
    EXPECT_EQ(FindText(pages[0].Canvas, MonatName(1)), nullptr);

    // Device type 7 with Kf = 1 and En = 1 makes the channel use the project's own table. The
    // heading then names it and the location fields are left out.
    UseDevice(7, 2027);
    Data.K[1].Kf = 1;
    UpdateChannelKinds();
    Data.AstroTab.En = 1;
    pages = RenderAll(Counted(TPrintKind::AstroTable));
    EXPECT_NE(FindText(pages[0].Canvas, QStringLiteral("Own Astro Table")), nullptr);
    EXPECT_EQ(FindText(pages[0].Canvas, QStringLiteral("Latitude")), nullptr);
}

// The printed file as a reader sees it: the text of a PDF of the report.
TEST_F(AstroReportTest, PdfTextHoldsTheTable)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    UseDevice(70, 2027);
    const TPageList list = Counted(TPrintKind::AstroTable);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("astro.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&writer));
        for (int i = 0; i < list.PageCount(); ++i) {
            if (i > 0) {
                // The writer starts with one page, so a new page is added only from the second
                // page on.
                ASSERT_TRUE(writer.newPage());
            }
            const TPageMetrics& m = list.Request(i).Metrics;
            painter.save();
            // Scales the page-metric coordinates the renderer uses onto the A4 device at 300 dpi.
            painter.scale(static_cast<double>(painter.device()->width()) / m.PageWidth,
                static_cast<double>(painter.device()->height()) / m.PageHeight);
            TQtCanvas canvas(painter);
            RenderPage(canvas, list.Request(i));
            painter.restore();
        }
        ASSERT_TRUE(painter.end());
    }
    QProcess p;
    // -layout keeps the table's columns in reading order, and "-" sends the text to standard
    // output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& s : {QStringLiteral("Astrotable"), QStringLiteral("Summer/Winter Rule"), MonatName(1),
             MonatName(7), AstroTabellenTag(1, 2027, 3, 15).Aufgang, AstroTabellenTag(1, 2027, 12, 31).Untergang})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
}

} // namespace
