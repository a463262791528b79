/*
 * Replaces the application's accessible root with one that lists, after the windows the standard
 * root reports, every visible top-level popup menu whose accessible parent is the application.
 * OpenPopupMenus is rebuilt on every call. childCount, child and indexOfChild therefore agree only
 * while the set of open menus stays the same between calls. InstallPopupMenuAccessibility
 * registers the factory once and drops any root cached before it.
 */
#include "shell/popup_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QMenu>

namespace {

// The open popup menus whose accessible parent is the application: those a
// menu bar owns are reached through its items.
QList<QMenu*> OpenPopupMenus()
{
    QList<QMenu*> menus;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (menu == nullptr || !menu->isVisible())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        // Menus whose accessible parent is something else, such as a menu bar, are left out, so no
        // menu is listed under two parents.
        if (iface != nullptr && iface->parent() == root)
            menus << menu;
    }
    return menus;
}

class TApplicationAccessible final : public QAccessibleApplication {
public:
    int childCount() const override { return QAccessibleApplication::childCount() + int(OpenPopupMenus().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        // Indices below the window count go to the standard root. For example, with 3 windows and
        // 2 open menus, index 4 is the second menu and index 5 gives nullptr.
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QList<QMenu*> menus = OpenPopupMenus();
        const qsizetype i = index - windows;
        return i < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(i)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int index = QAccessibleApplication::indexOfChild(child);
        // A null child, or one the standard root already knows, keeps the standard answer.
        if (index >= 0 || child == nullptr)
            return index;
        const qsizetype i = OpenPopupMenus().indexOf(qobject_cast<QMenu*>(child->object()));
        return i < 0 ? -1 : QAccessibleApplication::childCount() + int(i);
    }
};

QAccessibleInterface* ApplicationFactory(const QString& className, QObject* object)
{
    // The factory answers only for the application object and only for its own class name. Every
    // other lookup falls through to the other factories.
    if (object != nullptr && object == qApp && className == QLatin1String(object->metaObject()->className()))
        return new TApplicationAccessible;
    return nullptr;
}

} // namespace

void InstallPopupMenuAccessibility()
{
    // The static's initialiser runs once, so later calls only repeat the cache check below.
    static const bool installed = [] {
        QAccessible::installFactory(ApplicationFactory);
        return true;
    }();
    (void)installed;
    if (qApp == nullptr)
        return;
    // A root asked for before the factory came stays in the cache: drop it,
    // so that the next question makes ours.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
    if (root != nullptr && dynamic_cast<TApplicationAccessible*>(root) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(root));
}
