// The popup menus a user opens on a table, the week graph or the lux grid,
// read as a screen reader reads them: reached from the application's
// accessible tree (not only by asking the menu itself), a popup menu whose
// items are menu items named by their texts.

#include "editors/frame_lux.h"
#include "graph/frame_szg.h"
#include "grid/draw_grid.h"
#include "pages/frame_light.h"
#include "menu_picks.h"
#include "project/project_globals.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "tables/frame_sz_tab.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <functional>
#include <set>

namespace {

class PopupMenuAccessibilityTest : public ActiveMainWindowTest {
protected:
    PopupMenuAccessibilityTest() : ActiveMainWindowTest(QSize(1280, 860)) {}
};

// Whether target is reached from the application's root, descending only
// into what is shown (a reader never walks hidden windows).
bool ReachedFromApplication(const QAccessibleInterface* target)
{
    std::set<const QAccessibleInterface*> seen;
    std::function<bool(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (node == nullptr || !seen.insert(node).second)
            return false;
        if (node == target)
            return true;
        if (depth == 0 || node->state().invisible)
            return false;
        // Table cells hold nothing further; their number would only slow
        // the walk.
        if (node->role() == QAccessible::Table)
            return false;
        for (int i = 0; i < node->childCount(); ++i)
            if (walk(node->child(i), depth - 1))
                return true;
        return false;
    };
    constexpr int Depth = 6;
    return walk(QAccessible::queryAccessibleInterface(qApp), Depth);
}

struct Opening {
    const char* What;
    int Device;
    TSheet Page;
    std::function<QMenu*()> Open; // opens the menu as a user does
};

TEST_F(PopupMenuAccessibilityTest, OpenPopupMenusAreMenusOfTheApplicationTree)
{
    const auto switchingEntry = [] {
        TSchaltzeit e;
        e.Zu = 1;
        e.Ze = TZeit{6, 0, 0};
        e.We = 0x02;
        Data.K[1].P[0].SZ = {e};
        MainForm->SeiteAktualisieren();
    };
    const Opening openings[] = {
        {"lux grid, Shift+F10", 73, TSheet::Light,
            [] {
                TDrawGrid* grid = FrameLight->Grid();
                grid->setFocus(Qt::TabFocusReason);
                grid->SetCurrentCell(1, 1);
                QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
                return FrameLight->PopupMenuLux();
            }},
        {"switching table, menu key", 43, TSheet::Week,
            [&] {
                switchingEntry();
                TDrawGrid* grid = FrameSZTab->Grid();
                grid->setFocus(Qt::TabFocusReason);
                grid->SetCurrentCell(1, 1);
                QTest::keyClick(grid, Qt::Key_Menu);
                return MainForm->ClipboardCommands()->EditPopup();
            }},
        {"week graph, right click", 43, TSheet::Week,
            [&] {
                switchingEntry();
                QWidget* graph = FrameSZG->Gitter();
                QTest::mouseClick(graph, Qt::RightButton, {}, graph->rect().center());
                return MainForm->ClipboardCommands()->EditPopup();
            }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.What);
        NewProjectFor(o.Device);
        MainForm->SetActivePage(MainForm->Sheet(o.Page));
        QApplication::processEvents();
        QMenu* menu = o.Open();
        ASSERT_NO_FATAL_FAILURE(MenuOpen(menu));

        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::PopupMenu);
        EXPECT_TRUE(ReachedFromApplication(a)) << "the open menu is not in the application's tree";
        ASSERT_NE(a->parent(), nullptr);
        EXPECT_GE(a->parent()->indexOfChild(a), 0) << "the menu's parent does not list it";
        QStringList items, texts;
        for (int i = 0; i < a->childCount(); ++i) {
            EXPECT_EQ(a->child(i)->role(), QAccessible::MenuItem) << i;
            items << a->child(i)->text(QAccessible::Name);
        }
        for (const QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible())
                texts << action->text();
        EXPECT_FALSE(texts.isEmpty());
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << "the menu has no name";
        EXPECT_EQ(items, texts);

        menu->hide();
        ASSERT_NO_FATAL_FAILURE(MenuClosed(menu, MainForm));
        EXPECT_FALSE(ReachedFromApplication(a)) << "a closed menu stays in the tree";
        MainForm->SetEingabe(0);
    }
}

} // namespace
