#pragma once

// Input a user gives a dialog: typed text, a click on a button or radio
// button where it is shown, and the picks from combo lists (combo_picks.h).

#include "combo_picks.h"
#include "window_wait.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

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
