#pragma once

// Where a user clicks a number field's arrows, and one notch of the mouse
// wheel over it.

#include <QApplication>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

// The middle of the up or the down arrow (QStyle::SC_SpinBoxUp, SC_SpinBoxDown).
inline QPoint ArrowCenter(QSpinBox* spin, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center();
}

// One notch up (+1) or down (-1) over the middle of the field.
inline void WheelNotch(QSpinBox* spin, int direction)
{
    constexpr int NotchDelta = 120;
    const QPoint middle = spin->rect().center();
    QWheelEvent wheel(middle, spin->mapToGlobal(middle), QPoint(), QPoint(0, direction * NotchDelta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
}
