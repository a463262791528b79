#include "editors/spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

bool IstUndo(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Undo);
}

// The main window binds Ctrl+Y besides the platform's sequence.
bool IstRedo(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Redo)
        || (key->key() == Qt::Key_Y && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier);
}

bool FokusDurchBefehl(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setKeyboardTracking(false);
    // Leaving the field and Return finish the edit.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TSpinEdit::GeschichteLoeschen);
    // A drop counts for the focus change that caused it only; the focus out
    // of this field is that change itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget*) {
        if (alt != this)
            verworfenFuer_ = nullptr;
    });
}

bool TSpinEdit::Getippt() const
{
    return cleanText() != textFromValue(value());
}

bool TSpinEdit::Unfertig() const
{
    if (!Getippt())
        return false;
    // As the spin itself reads the text: what its fix-up cannot make valid
    // falls back to the value.
    QString text = lineEdit()->displayText();
    int pos = lineEdit()->cursorPosition();
    if (validate(text, pos) == QValidator::Acceptable)
        return false;
    const QString vorher = text;
    fixup(text);
    return text == vorher || validate(text, pos) != QValidator::Acceptable;
}

void TSpinEdit::Uebernehmen()
{
    if (Getippt())
        interpretText();
    GeschichteLoeschen();
}

void TSpinEdit::Verwerfen()
{
    {
        // The value shows again; it has not changed, so nothing is stored.
        const QSignalBlocker block(this);
        setValue(value());
    }
    GeschichteLoeschen();
    selectAll();
}

bool TSpinEdit::VerworfenFuer(const QWidget* ziel) const
{
    return ziel != nullptr && verworfenFuer_ == ziel;
}

void TSpinEdit::GeschichteLoeschen()
{
    QLineEdit* edit = lineEdit();
    if (!edit->isUndoAvailable() && !edit->isRedoAvailable())
        return;
    // A line edit starts its history afresh with each text set; the caret
    // and the selection stay where they were.
    const int start = edit->selectionStart();
    const int laenge = edit->selectionLength();
    const int caret = edit->cursorPosition();
    const QSignalBlocker block(edit);
    edit->setText(edit->text());
    if (start < 0)
        edit->setCursorPosition(caret);
    else if (caret == start)
        edit->setSelection(start + laenge, -laenge);
    else
        edit->setSelection(start, laenge);
}

bool TSpinEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The text's own history first; with nothing of its own the keys
        // pass on to the window's Undo and Redo.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((IstUndo(key) && !lineEdit()->isUndoAvailable()) || (IstRedo(key) && !lineEdit()->isRedoAvailable())) {
            event->ignore();
            return true;
        }
    }
    return QSpinBox::event(event);
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ohneModifier = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool verwerfen = (key == Qt::Key_Escape && ohneModifier && Getippt())
        || ((key == Qt::Key_Return || key == Qt::Key_Enter) && Unfertig());
    if (verwerfen) {
        Verwerfen();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    const bool unfertig = Unfertig();
    QSpinBox::focusOutEvent(event);
    verworfenFuer_ = unfertig && FokusDurchBefehl(event->reason()) ? QApplication::focusWidget() : nullptr;
}

bool ZahlenFertig(std::initializer_list<TSpinEdit*> felder, const QWidget* befehl)
{
    for (TSpinEdit* feld : felder) {
        if (feld->VerworfenFuer(befehl) || feld->Unfertig()) {
            feld->setFocus(Qt::OtherFocusReason);
            feld->Verwerfen();
            return false;
        }
    }
    for (TSpinEdit* feld : felder)
        feld->Uebernehmen();
    return true;
}
