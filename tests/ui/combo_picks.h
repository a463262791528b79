#pragma once

// Picks from a combo box's list, shared by the window tests of the tables,
// pages and dialogs. A list is picked from once it has the keyboard, and a
// pick ends once the window the list dropped down from has the keyboard
// again, as for a user's pick (see windows/window_keyboard.h).

#include "window_wait.h"
#include "windows/window_keyboard.h"

#include <QAbstractItemView>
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

// Clicks item i of the open list of combo, scrolling it into view as a user
// would with the wheel.
inline void ClickOpenItem(QComboBox* combo, int i)
{
    ASSERT_NO_FATAL_FAILURE(ListOpen(combo));
    QAbstractItemView* view = combo->view();
    const QModelIndex index = view->model()->index(i, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    ListClosed(combo);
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
