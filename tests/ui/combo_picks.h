#pragma once

// Mouse picks shared by the window tests of the tables and dialogs.

#include "window_wait.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

// Clicks item i of a combo box whose list is open, scrolling it into view
// as a user would with the wheel.
inline void PickOpenItem(QComboBox* combo, int i)
{
    ASSERT_TRUE(combo->isVisible());
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, WindowWaitMs)) << "the list drops down";
    const QModelIndex index = view->model()->index(i, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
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
