/*
 * Sets up the editing tests: the main window started, its page control shown, the window exposed
 * and active, a plain line edit named Other placed on the weekly page, and the popup editors taken
 * onto that page. Host, Other and ClickOther let a test move the focus off an editor as a user's
 * click would.
 */
#include "editor_fixture.h"
#include "window_wait.h"

#include "devices/device_info.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "pages/frame_week.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

void EditorTest::SetUp()
{
    UiTest::SetUp();
    ASSERT_TRUE(ShowAndStartMainWindow());
    MainForm->PageControl()->show();
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm, WindowWaitMs));
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm, WindowWaitMs));
    // Owned by the host page, and found again by its name in Other().
    auto* other = new QLineEdit(Host());
    other->setObjectName(QStringLiteral("Other"));
    other->setGeometry(400, 300, 80, 21);
    other->show();
    TakeEditors(Host());
}

QWidget* EditorTest::Host()
{
    return FrameWeek;
}

QLineEdit* EditorTest::Other()
{
    return Host()->findChild<QLineEdit*>(QStringLiteral("Other"));
}

void EditorTest::ClickOther()
{
    ClickAt(Other(), QPoint(5, 5));
}

void ClickAt(QWidget* w, const QPoint& p)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
}
