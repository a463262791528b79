#pragma once

// Menus opened and closed as a user does, shared by the window tests. A menu
// is clicked in once it has the keyboard; once it has closed, the keyboard is
// where a desktop puts it: with a window the chosen item showed, if that is
// still shown, else with the window the menu belongs to (see
// windows/window_keyboard.h).

#include "window_wait.h"
#include "windows/window_keyboard.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>

// The menu has appeared and has the keyboard.
inline void MenuOpen(const QMenu* menu)
{
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, WindowWaitMs)) << "the menu opens";
    ASSERT_TRUE(WaitForKeyboard(menu)) << "the menu has the keyboard";
}

// The menu has closed, and window, the one it belongs to, has the keyboard
// again.
inline void MenuClosed(const QMenu* menu, QWidget* window)
{
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, WindowWaitMs)) << "the menu closes";
    ASSERT_TRUE(GiveKeyboardTo(window)) << "the window of the menu has the keyboard again";
}

// The windows shown while it lives, other than popups: the keyboard goes to
// the last of them that is still shown once a chosen item has run.
class WindowsShown : public QObject {
public:
    WindowsShown() { qApp->installEventFilter(this); }
    ~WindowsShown() override { qApp->removeEventFilter(this); }
    QWidget* LastStillShown() const
    {
        for (auto w = shown_.crbegin(); w != shown_.crend(); ++w)
            if (!w->isNull() && (*w)->isVisible())
                return *w;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                shown_.push_back(w);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QWidget>> shown_;
};

// Clicks item of the open menu; the menus of path, the open menu last, close
// with it. An item that cannot be chosen leaves them open: they are closed.
inline void ClickMenuItem(std::initializer_list<QMenu*> path, QAction* item, QWidget* window)
{
    QMenu* menu = *(path.end() - 1);
    ASSERT_NO_FATAL_FAILURE(MenuOpen(menu));
    WindowsShown shown;
    const bool chosen = item->isEnabled();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    for (QMenu* m : path) {
        if (chosen) {
            ASSERT_FALSE(m->isVisible()) << "the menus close with the item chosen";
        } else {
            m->hide();
        }
    }
    if (QWidget* opened = shown.LastStillShown()) {
        ASSERT_TRUE(WaitForKeyboard(opened)) << "the window the item showed has the keyboard";
    } else {
        ASSERT_TRUE(GiveKeyboardTo(window)) << "the window of the menu has the keyboard again";
    }
}

// Opens menu from the menu bar of window with a click, opens each submenu of
// path in turn with a click, and clicks item, as a user does.
inline void ChooseFromMenuBar(QWidget* window, std::initializer_list<QMenu*> path, QAction* item)
{
    QMenuBar* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(path.size() > 0 && item != nullptr);
    QMenu* first = *path.begin();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(first->menuAction()).center());
    for (auto m = path.begin(); m + 1 != path.end(); ++m) {
        ASSERT_NO_FATAL_FAILURE(MenuOpen(*m));
        QTest::mouseClick(*m, Qt::LeftButton, {}, (*m)->actionGeometry((*(m + 1))->menuAction()).center());
    }
    ClickMenuItem(path, item, window);
}
