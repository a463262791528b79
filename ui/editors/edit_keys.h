#pragma once

#include <QKeyEvent>
#include <QKeySequence>

// The keys of an edit's own undo and redo. The main window binds Ctrl+Y
// besides the platform's Redo, which on an X desktop is Ctrl+Shift+Z alone:
// an edit takes both for its own typing while it has something to redo.
inline bool IstUndoTaste(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Undo);
}

inline bool IstRedoTaste(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Redo)
        || (key->key() == Qt::Key_Y && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier);
}
