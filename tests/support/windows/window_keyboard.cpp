#include "window_keyboard.h"

#include "window_wait.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtCore/qtestsupport_core.h>

bool HasKeyboard(const QWidget* w)
{
    if (w == nullptr)
        return false;
    const QWidget* window = w->window();
    if (!window->isVisible() || window->windowHandle() == nullptr
        || QGuiApplication::focusWindow() != window->windowHandle())
        return false;
    return window->windowType() == Qt::Popup || QApplication::activeWindow() == window;
}

bool WaitForKeyboard(const QWidget* w)
{
    return QTest::qWaitFor([w] { return HasKeyboard(w); }, WindowWaitMs);
}

bool GiveKeyboardTo(QWidget* w)
{
    if (w == nullptr || !w->window()->isVisible())
        return false;
    // Asked of the window system itself: QWidget::activateWindow() asks
    // nothing while a window of the same family, a closed list or dialog,
    // still has the keyboard.
    if (!HasKeyboard(w))
        w->window()->windowHandle()->requestActivate();
    return WaitForKeyboard(w);
}
