#include "editors/spin_edit.h"

#include <QKeyEvent>
#include <QSignalBlocker>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setKeyboardTracking(false);
}

bool TSpinEdit::Getippt() const
{
    return cleanText() != textFromValue(value());
}

void TSpinEdit::Uebernehmen()
{
    if (Getippt())
        interpretText();
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && Getippt()) {
        // The value shows again; it has not changed, so nothing is stored.
        const QSignalBlocker block(this);
        setValue(value());
        selectAll();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}
