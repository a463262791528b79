#pragma once

// What a screen reader hears as the name of a window's lists and spins.

#include <QAccessible>
#include <QComboBox>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>

inline QString AccessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// The lists and spins shown inside root whose name is empty or only the
// value they show, as "objectName: name".
inline QStringList ControlsNamedByTheirValue(QWidget* root)
{
    QStringList found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const auto* combo = qobject_cast<QComboBox*>(w);
        const auto* spin = qobject_cast<QSpinBox*>(w);
        if ((combo == nullptr && spin == nullptr) || !w->isVisibleTo(root))
            continue;
        const QString value = combo != nullptr ? combo->currentText() : spin->text();
        const QString name = AccessibleName(w);
        if (name.isEmpty() || name == value)
            found << w->objectName() + QStringLiteral(": \"") + name + u'"';
    }
    return found;
}
