#pragma once

#include "window_fixture.h"

#include <QPoint>

class QLineEdit;
class QWidget;

// The main window up with a device-68 project, active, its pages shown; the
// popup editors are children of the weekly page, where a plain edit ("Other")
// stands ready to take the focus away from them.
class EditorTest : public UiTest {
protected:
    void SetUp() override;

    static QWidget* Host();
    static QLineEdit* Other();
    // Gives the focus to another control, as a user's click does.
    static void ClickOther();
};

// Clicks at a point of a widget with the left button.
void ClickAt(QWidget* w, const QPoint& p);
