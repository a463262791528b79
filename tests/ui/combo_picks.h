#pragma once

// Picks from a combo box's list, shared by the window tests of the tables,
// pages and dialogs. A list is picked from once it has the keyboard, and a
// pick ends once the window the list dropped down from has the keyboard
// again, as for a user's pick (see windows/window_keyboard.h). A pick clicks
// once, as the user does, and checks that the list closed on that click: a
// list that ignores a click fails the test, it is never clicked again.

#include "window_wait.h"
#include "windows/window_keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

// The list of combo has dropped down and has the keyboard.
inline void ListOpen(const QComboBox* combo)
{
    const QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, WindowWaitMs)) << "the list drops down";
    ASSERT_TRUE(WaitForKeyboard(view)) << "the list has the keyboard";
}

// The list of combo has closed, and the window it dropped down from has the
// keyboard again.
inline void ListClosed(QComboBox* combo)
{
    const QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, WindowWaitMs)) << "the list closes";
    ASSERT_TRUE(GiveKeyboardTo(combo->window())) << "the window of the list has the keyboard again";
}

// Where a user clicks item i of the open list of combo: the list scrolled to
// it as with the wheel, the middle of the part of it the list shows (an
// entry's rectangle may reach past the list's right edge, where a click is
// not the list's).
inline void EntryShown(QComboBox* combo, int i, QPoint& at)
{
    QAbstractItemView* view = combo->view();
    const QModelIndex item = view->model()->index(i, 0);
    ASSERT_TRUE(item.isValid()) << combo->objectName().toStdString() << " has no entry " << i;
    view->scrollTo(item);
    const QRect shown = view->visualRect(item) & view->viewport()->rect();
    ASSERT_FALSE(shown.isEmpty()) << combo->objectName().toStdString() << ": entry " << i << " shows in the list";
    at = shown.center();
}

// Clicks item i of the open list of combo.
inline void ClickOpenItem(QComboBox* combo, int i)
{
    ASSERT_NO_FATAL_FAILURE(ListOpen(combo));
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(EntryShown(combo, i, at));
    QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ListClosed(combo);
}

// Opens the list of a shown combo box with a click and clicks item i of it,
// once, as a user does; a list that ignores the click fails the pick.
inline void PickByMouse(QComboBox* combo, int i)
{
    ASSERT_NE(combo, nullptr);
    const std::string name = combo->objectName().toStdString();
    ASSERT_TRUE(combo->isVisible()) << name;
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(ListOpen(combo));
    // A list takes no click within the double-click time of the click that
    // opened it (its release would count as the opening click's), as with a
    // user's hand, which needs that long to reach the entry. The list's
    // timer for it is due once the wait is over and runs before the click.
    QTest::qWait(QApplication::doubleClickInterval());
    QCoreApplication::processEvents();
    // The hand comes from the list's corner, as a pointer left on the entry
    // by an earlier pick would not move at all, to the entry where the list
    // shows it then (a row cut at the corner scrolls into view as the
    // pointer crosses it).
    QWidget* viewport = combo->view()->viewport();
    QTest::mouseMove(viewport, viewport->rect().topLeft());
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(EntryShown(combo, i, at));
    QTest::mouseMove(viewport, at);
    ASSERT_EQ(combo->view()->indexAt(at).row(), i) << name << ": the pointer is on entry " << i;
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_NO_FATAL_FAILURE(ListClosed(combo)) << name << ": entry " << i << " chosen with one click";
}

// Clicks item i of a shown combo box whose list is open.
inline void PickOpenItem(QComboBox* combo, int i)
{
    ASSERT_TRUE(combo->isVisible());
    ClickOpenItem(combo, i);
}

// Opens a combo box's list from the keyboard (a list opened by a mouse press
// ignores a release that follows within the double-click time) and picks
// item i with the mouse.
inline void PickItem(QComboBox* combo, int i)
{
    combo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    PickOpenItem(combo, i);
}
