#pragma once

// Input a user gives a dialog: a pick from an open combo list by mouse, a
// click on a button or radio button where it is shown.

#include "combo_picks.h"
#include "window_wait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

// Opens the combo's list with a click and clicks item i of it.
inline void PickByMouse(QComboBox* combo, int i)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible()) << combo->objectName().toStdString();
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(ListOpen(combo));
    QAbstractItemView* view = combo->view();
    const QRect item = view->visualRect(view->model()->index(i, 0));
    // The list takes no click as quick as a double click after it dropped
    // down (a release of the opening click must not choose), unless the
    // pointer moved onto it; the hand comes from the list's corner, as a
    // pointer left on the entry by an earlier pick would not move at all.
    QTest::mouseMove(view->viewport(), view->viewport()->rect().topLeft());
    QTest::mouseMove(view->viewport(), item.center());
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    ListClosed(combo);
}

// Types text as key presses; a line break is the Return key, a character
// outside ASCII a key that carries only its text (as a dead-key or input
// method would deliver it).
inline void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void ClickButton(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}

template <typename T> T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}
