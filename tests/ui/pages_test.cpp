/*
 * UI tests for the main window's program pages, run against a shown and started main form. Each
 * test first builds a new project for a device number, then checks which tabs show, which page
 * opens, and which write, simulation, analysis and KNX commands are available. Other tests switch
 * pages and check how the current program (`AktProgramm`) follows the page. They also check that
 * the shared special-program frames move under the page being shown, and that sorting is offered
 * only on the weekly page.
 */
#include "devices/device_info.h"
#include "shell/forms.h"
#include "pages/frame_nocta_sonder.h"
#include "pages/frame_sonder_fest.h"
#include "shell/main_form.h"
#include "project/project_globals.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

class PagesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CreateWindows();
        MainForm->show();
        // Stops the test here if the main form cannot start, so no test runs against a half-built
        // window.
        ASSERT_TRUE(MainForm->Starten({}));
    }
    // Each lookup goes by object name across all children of the main form and returns null when
    // no such child exists.
    static QAction* Action(const char* name) { return MainForm->findChild<QAction*>(QString::fromLatin1(name)); }
    static QToolButton* Button(const char* name)
    {
        return MainForm->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    static QWidget* Sheet(const char* name) { return MainForm->findChild<QWidget*>(QString::fromLatin1(name)); }
};

// Collects the captions of the shown tabs in tab order, skipping hidden ones, so the list can be
// compared whole with an expected list.
QStringList VisibleTabs(QTabWidget* pages)
{
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            tabs << pages->tabText(i);
    return tabs;
}

TEST_F(PagesTest, TabsCaptionsAndCommandsPerDevice)
{
    const QStringList weekly3 = {"Standard Program", "Extra Program 1", "Extra Program 2", "Extra Program 3"};
    // The captions are compared exactly, so the two trailing spaces in the range caption are part
    // of what is expected.
    const QStringList yearly16 = {"Standard Program", "Extra Program 1 .. 14  ", "Extra Program 15",
        "Extra Program 16", "Device Settings", "Astro Settings"};
    struct Case {
        int device;
        QStringList tabs;
        const char* active;
        bool write, simulation, analysis, knx;
    };
    // Each case gives the device number, its visible captions in order, the object name of the
    // page that opens, then whether writing, simulation, analysis and the KNX menu are available.
    const Case cases[] = {
        {68, weekly3 + QStringList{"Device Settings"}, "TntTabSheetWeek", true, true, true, false},
        {73, QStringList{"Light"} + weekly3 + QStringList{"Device Settings"}, "TntTabSheetLight", true, false, false,
            false},
        {70, {"Astro", "Program", "Device Settings"}, "TntTabSheetAstro", true, true, true, false},
        {43, yearly16, "TntTabSheetWeek", true, true, true, true},
        {7, yearly16, "TntTabSheetWeek", true, true, true, false},
        {37, {"Standard Program", "Extra Program 1 .. 5  ", "Packet", "Device Settings"}, "TntTabSheetWeek", true,
            true, false, false},
        {60, weekly3, "TntTabSheetWeek", false, true, true, false},
        // Families the device choice does not offer.
        {10, {"Light", "Device Settings"}, "TntTabSheetLight", true, false, false, false},
        {23, {"Astro", "Program", "Device Settings"}, "TntTabSheetAstro", true, true, true, false},
        {61, weekly3 + QStringList{"Device Settings", "Astro Settings"}, "TntTabSheetWeek", false, true, true, false},
    };
    for (const Case& c : cases) {
        // Every case runs in this one test, so the trace tags each failure with its device number.
        SCOPED_TRACE(c.device);
        NewProjectFor(c.device);
        QTabWidget* pages = MainForm->PageControl();
        EXPECT_EQ(VisibleTabs(pages), c.tabs);
        EXPECT_EQ(pages->currentWidget()->objectName(), QString::fromLatin1(c.active));
        EXPECT_EQ(Action("MenuKestromWrite")->isEnabled(), c.write);
        EXPECT_EQ(Button("TntToolButtonWriteKestrom")->isEnabled(), c.write);
        EXPECT_EQ(Action("MenuSimulation")->isVisible(), c.simulation);
        EXPECT_EQ(Button("TntToolButtonSimulation")->isEnabled(), c.simulation);
        EXPECT_EQ(Button("TntToolButtonAuswertung")->isEnabled(), c.analysis);
        EXPECT_EQ(Action("MenuAuswertung")->isVisible(), c.analysis);
        EXPECT_EQ(MainForm->findChild<QMenu*>(QStringLiteral("MenuKNX"))->menuAction()->isVisible(), c.knx);
        // The device label shows the name padded with three spaces on each side.
        EXPECT_EQ(MainForm->findChild<QLabel*>(QStringLiteral("LabelDevice"))->text(),
            QStringLiteral("   ") + GetDeviceName(c.device) + QStringLiteral("   "));
        // A fresh project for any device starts on channel 1 and counts as unchanged.
        EXPECT_EQ(AktKanal, 1);
        EXPECT_EQ(ProjektGeaendert, 0);
    }
}

TEST_F(PagesTest, SharedFramesMoveToTheShownSpecialPage)
{
    NewProjectFor(73); // light-sensor programs 1 and 2, fixed programs 2 and 3
    // With n programs, the second fixed sheet edits program n-1 and the third edits program n; one
    // `FrameSonderFest` is reparented to whichever of the two is active.
    const int n = DeviceInfo.Programme;
    MainForm->SetActivePage(Sheet("TntTabSheetSonder1"));
    EXPECT_EQ(AktProgramm, 1);
    EXPECT_EQ(FrameNoctaSonder->parentWidget(), Sheet("TntTabSheetSonder1"));
    MainForm->SetActivePage(Sheet("TntTabSheetSonder2"));
    EXPECT_EQ(AktProgramm, n - 1);
    EXPECT_EQ(FrameSonderFest->parentWidget(), Sheet("TntTabSheetSonder2"));
    EXPECT_EQ(MainForm->FrameOfPage(Sheet("TntTabSheetSonder2")), FrameSonderFest);
    MainForm->SetActivePage(Sheet("TntTabSheetSonder3"));
    EXPECT_EQ(AktProgramm, n);
    EXPECT_EQ(FrameSonderFest->parentWidget(), Sheet("TntTabSheetSonder3"));
}

TEST_F(PagesTest, SortOnlyOnTheWeeklyPage)
{
    NewProjectFor(73);
    MainForm->SetActivePage(Sheet("TntTabSheetWeek"));
    // The toolbar is refreshed after each switch, before the sort command's state is read.
    MainForm->ToolbarAktualisieren();
    EXPECT_TRUE(Action("MenuSort")->isEnabled());
    EXPECT_TRUE(Button("TntToolButtonSort")->isEnabled());
    for (const char* sheet : {"TntTabSheetLight", "TntTabSheetSettings"}) {
        MainForm->SetActivePage(Sheet(sheet));
        MainForm->ToolbarAktualisieren();
        EXPECT_FALSE(Action("MenuSort")->isEnabled()) << sheet;
    }
}

TEST_F(PagesTest, AUserPageChangeResetsTheProgram)
{
    NewProjectFor(68);
    QTabWidget* pages = MainForm->PageControl();
    // Switching through the tab widget itself acts like a user's tab click. For device 68, the
    // second special sheet selects program 2, and the weekly sheet sets the program back to 0.
    pages->setCurrentWidget(Sheet("TntTabSheetSonder2"));
    EXPECT_EQ(AktProgramm, 2);
    pages->setCurrentWidget(Sheet("TntTabSheetWeek"));
    EXPECT_EQ(AktProgramm, 0);
}

} // namespace
