#pragma once

// Window tests of the astro page and its dialogs: the main window started,
// a device chosen, and the user's ways of choosing and typing.

#include "combo_picks.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class AstroWindowTest : public ActiveMainWindowTest {
protected:
    explicit AstroWindowTest(QSize size = {}) : ActiveMainWindowTest(size) {}
    // A new project of the device, its astro page shown.
    void AstroPageFor(int device);
};

// Opens the list and clicks item i, as the user does.
inline void ChooseFromList(QComboBox* combo, int i)
{
    combo->showPopup();
    PickOpenItem(combo, i);
}

// Replaces the text of a popup editor's edit and presses Return.
inline void TypeValue(QLineEdit* edit, const QString& text)
{
    QTest::keyClick(edit, Qt::Key_End);
    for (qsizetype i = edit->text().size(); i > 0; --i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

template <typename T> T* Named(const QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

class TDrawGrid;
// A click into a cell of a grid, at its centre or at inCell.
void ClickGridCell(TDrawGrid* grid, int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier,
    Qt::MouseButton button = Qt::LeftButton, QPoint inCell = {});
