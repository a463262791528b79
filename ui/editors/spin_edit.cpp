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

// The main window binds Ctrl+Y besides the platform's sequence, which on an
// X desktop is Ctrl+Shift+Z alone: the field takes both for its own typing.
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
    connect(lineEdit(), &QLineEdit::inputRejected, this, [this] {
        abgelehnt_ = true;
        abgelehntBei_ = lineEdit()->text();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != abgelehntBei_)
            abgelehnt_ = false;
        abgelehntBei_.clear();
    });
}

bool TSpinEdit::Getippt() const
{
    return cleanText() != textFromValue(value());
}

std::optional<int> TSpinEdit::GetippteZahl() const
{
    QString text = lineEdit()->displayText();
    int pos = lineEdit()->cursorPosition();
    if (validate(text, pos) != QValidator::Acceptable) {
        const QString vorher = text;
        fixup(text);
        if (text == vorher || validate(text, pos) != QValidator::Acceptable)
            return std::nullopt;
    }
    return valueFromText(text);
}

bool TSpinEdit::Unfertig() const
{
    return Getippt() && (abgelehnt_ || !GetippteZahl());
}

void TSpinEdit::WertZeigen()
{
    const QSignalBlocker block(this);
    setValue(value());
    abgelehnt_ = false;
}

void TSpinEdit::Uebernehmen()
{
    // The spin itself would take the number shown after a refused key.
    if (Unfertig())
        WertZeigen();
    else if (Getippt())
        interpretText();
    GeschichteLoeschen();
}

void TSpinEdit::Verwerfen()
{
    WertZeigen();
    GeschichteLoeschen();
    selectAll();
}

bool TSpinEdit::VerworfenFuer(const QWidget* ziel) const
{
    return ziel != nullptr && verworfenFuer_ == ziel;
}

void TSpinEdit::GeschichteLoeschen()
{
    abgelehnt_ = false;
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
        const bool undo = IstUndo(key);
        if (undo || IstRedo(key)) {
            const bool eigene = undo ? lineEdit()->isUndoAvailable() : lineEdit()->isRedoAvailable();
            event->setAccepted(eigene);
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
    // Both keys the field claimed for its typing, whichever the platform's
    // own: the line edit knows only the platform's.
    if (IstUndo(event) && lineEdit()->isUndoAvailable()) {
        lineEdit()->undo();
        event->accept();
        return;
    }
    if (IstRedo(event) && lineEdit()->isRedoAvailable()) {
        lineEdit()->redo();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    const bool unfertig = Unfertig();
    if (unfertig)
        WertZeigen();
    QSpinBox::focusOutEvent(event);
    verworfenFuer_ = unfertig && FokusDurchBefehl(event->reason()) ? QApplication::focusWidget() : nullptr;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // A step after typing starts from the typed number (stepBy takes it
    // first), so the ends of the range are judged by that number, not by
    // the value stored before.
    if (isReadOnly() || wrapping() || !Getippt() || abgelehnt_)
        return QSpinBox::stepEnabled();
    const std::optional<int> getippt = GetippteZahl();
    if (!getippt)
        return QSpinBox::stepEnabled();
    StepEnabled erlaubt = StepNone;
    if (*getippt < maximum())
        erlaubt |= StepUpEnabled;
    if (*getippt > minimum())
        erlaubt |= StepDownEnabled;
    return erlaubt;
}

void TSpinEdit::stepBy(int steps)
{
    // Unfinished text is dropped, not stepped from; the spin itself would
    // step from the number shown after a refused key.
    if (Unfertig()) {
        Verwerfen();
        return;
    }
    QSpinBox::stepBy(steps);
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
