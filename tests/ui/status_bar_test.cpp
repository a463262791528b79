/*
 * UI tests that check the main window's status bar against the project data: the memory panel's
 * used/capacity count and the panel that shows errors or the weekly on-time. SetUp shows and
 * starts the main window before each test. Each test changes Data, calls ProjektAktualisieren so
 * the bar is worked out again, and then reads the panel content or a drawn pixel.
 */
#include "devices/device_info.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "rules/memory_count.h"
#include "rules/sz_rules.h"
#include "project/project_globals.h"
#include "shell/status_bar.h"
#include "window_fixture.h"

#include <QImage>
#include <QTabWidget>

namespace {

class StatusBarTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(ShowAndStartMainWindow());
    }
    // Builds a kind-0 entry with state 1 at a minute of the day. For example, minute 485 gives
    // TZeit{8, 5, 0}; the weekday mask is stored unchanged.
    static TSchaltzeit Entry(int minute, uint8_t weekdays)
    {
        TSchaltzeit e;
        e.Ty = 0;
        e.Zu = 1;
        e.Ze = TZeit{minute / 60, minute % 60, 0};
        e.We = weekdays;
        return e;
    }
    // Renders the whole bar and samples the pixel 8 px left of the panel's right edge, at its
    // vertical centre, to get the panel's fill colour.
    static QColor PixelIn(int panel)
    {
        TStatusBar* bar = MainForm->StatusBar();
        const QRect r = bar->PanelRect(panel);
        const QImage image = bar->grab().toImage();
        return image.pixelColor(r.right() - 8, r.center().y());
    }
};

TEST_F(StatusBarTest, MemoryOverTheDeviceCapacity)
{
    auto& sz = Data.K[1].P[0].SZ;
    // Adds six entries more than the device holds, 5 minutes apart, with mask 0xFE. If Speicher
    // were 300, the bold text would read "306/300" in red.
    for (int i = 0; i < DeviceInfo.Speicher + 6; ++i)
        sz.push_back(Entry(i * 5, 0xFE));
    MainForm->ProjektAktualisieren();
    ASSERT_LT(FreeMemory(), 0);
    const TStatusPanelContent c = MemoryPanelContent();
    EXPECT_EQ(c.Text, QStringLiteral("  Memory "));
    EXPECT_EQ(c.BoldText, QString::number(DeviceInfo.Speicher + 6) + u'/' + QString::number(DeviceInfo.Speicher));
    EXPECT_EQ(c.TextColor, QColor(Qt::black));
    EXPECT_EQ(c.BoldColor, QColor(255, 0, 0));
}

// The light-only devices have a memory image but no switching memory: their
// channels take no entry, so the bar reads 0/0 and nothing is over.
TEST_F(StatusBarTest, DevicesWithoutProgramMemoryShowNothingUsed)
{
    for (const int type : {74, 75}) {
        SCOPED_TRACE(type);
        NewProjectFor(type);
        ASSERT_EQ(DeviceInfo.Speicher, 0);
        // With a capacity of 0 the entry is refused, so the channel's list stays empty.
        EXPECT_FALSE(TryAddSZEntry(Entry(8 * 60, 0xFE), 1, 0));
        MainForm->ProjektAktualisieren();
        const TStatusPanelContent c = MemoryPanelContent();
        EXPECT_EQ(c.BoldText, QStringLiteral("0/0"));
        EXPECT_EQ(c.BoldColor, QColor(Qt::black));
    }
}

TEST_F(StatusBarTest, ErrorsAndTheWeeklyOnTime)
{
    QTabWidget* pages = MainForm->PageControl();
    pages->setCurrentWidget(MainForm->findChild<QWidget*>(QStringLiteral("TntTabSheetWeek")));
    // A correct project on the weekly page: the on-time of the channel.
    Data.K[1].P[0].SZ = {Entry(8 * 60, 0xFE)};
    MainForm->ProjektAktualisieren();
    TStatusPanelContent c = ErrorPanelContent(true);
    EXPECT_TRUE(c.Text.startsWith(QStringLiteral("  C1 On/Week:  "))) << c.Text.toStdString();
    EXPECT_FALSE(c.BoldText.isEmpty());
    // Without errors panel 2 keeps the light grey background.
    EXPECT_EQ(PixelIn(2), QColor(0xF0, 0xF0, 0xF0));
    // Another page: empty.
    EXPECT_TRUE(ErrorPanelContent(false).Text.isEmpty());
    // An entry without weekdays is an error: the red box on every page.
    Data.K[1].P[0].SZ.push_back(Entry(9 * 60, 0));
    MainForm->ProjektAktualisieren();
    // The error text and red fill are the same whether or not the weekly page is current.
    for (const bool weekly : {true, false}) {
        c = ErrorPanelContent(weekly);
        EXPECT_EQ(c.Text, QStringLiteral("   Program contains errors"));
        EXPECT_EQ(c.Fill, QColor(255, 51, 51));
    }
    EXPECT_EQ(PixelIn(2), QColor(255, 51, 51));
}

} // namespace
