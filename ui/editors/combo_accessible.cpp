#include "editors/combo_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

class TComboAccessible : public QAccessibleWidget {
public:
    explicit TComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // The caption, the buddy label's text or the tool tip; a list
            // without any of them keeps being named by its entry.
            QString name = QAccessibleWidget::text(t);
            if (name.isEmpty())
                name = Combo()->toolTip();
            return name.isEmpty() ? Wert() : name;
        }
        case QAccessible::Value:
            return Wert();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The open list, as Qt's own interface shows it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() == Combo()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction())
            Combo()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
    QString Wert() const { return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText(); }
};

QAccessibleInterface* ComboFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox") && object != nullptr && object->isWidgetType())
        return new TComboAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void InstallComboAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ComboFactory);
        return true;
    }();
    (void)installed;
}
