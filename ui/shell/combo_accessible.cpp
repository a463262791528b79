/*
 * Installs, once per process, a Qt accessibility factory that gives each plain, non-editable
 * QComboBox an interface of its own. That interface takes the widget's accessible name (or buddy
 * label) as the Name and the current text as the Value, and falls back to the text as the Name
 * when there is no name. The open list view is its only child, its expanded state follows whether
 * that view is visible, and both of its actions toggle the popup.
 */
#include "shell/combo_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

class TComboAccessible : public QAccessibleWidget {
public:
    explicit TComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // For example, a list named "Set" that shows "Deutschland" reports Name "Set" and Value
    // "Deutschland"; without a name it reports "Deutschland" for both.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Combo()->currentText();
        const QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            return Combo()->currentText();
        return text;
    }
    // The open list is the one child, as with Qt's own combo box.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() == Combo()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    // Both accepted actions toggle: a visible list is hidden and a hidden one is shown. Any other
    // action name does nothing.
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (Combo()->view()->isVisible())
            Combo()->hidePopup();
        else
            Combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ComboFactory(const QString& className, QObject* object)
{
    // Only the plain drop-down list; an editable one is its line edit too,
    // and a class of its own may bring its own interface.
    auto* combo = qobject_cast<QComboBox*>(object);
    // Qt passes the object's class name, so a QComboBox subclass gets null here and keeps whatever
    // interface Qt would give it otherwise.
    if (combo == nullptr || combo->isEditable() || className != QLatin1String("QComboBox"))
        return nullptr;
    return new TComboAccessible(combo);
}

} // namespace

void InstallComboAccessibility()
{
    // The static flag stops the factory from being installed a second time when several windows
    // call this.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(ComboFactory);
        installed = true;
    }
}
