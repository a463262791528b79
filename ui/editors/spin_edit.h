#pragma once

#include <QPointer>
#include <QSpinBox>

#include <initializer_list>

class QFocusEvent;
class QKeyEvent;

// A whole number typed or stepped with the arrows. What is typed counts once
// the edit is finished: when the field is left (Tab, a click elsewhere),
// with Return, or when its owner takes it (Uebernehmen). valueChanged then
// fires once for the finished edit, never for a half-typed number; a field
// emptied or half-typed and left shows its value again, and Return on such
// text shows the value again, selected, and goes no further (a dialog's
// default button does not fire). An arrow step is a finished edit of its
// own. Escape drops what was typed and not yet taken; with nothing typed it
// is the window's key. The text's own undo history lasts while a number is
// being typed: with nothing of its own to undo or redo, the Undo and Redo
// keys are the window's.
class TSpinEdit : public QSpinBox {
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // Text typed that the value does not hold yet.
    bool Getippt() const;
    // Text typed that is no finished number of the range (emptied,
    // half-typed): taking it would show the value again.
    bool Unfertig() const;
    // Takes what was typed (valueChanged when the value differs).
    void Uebernehmen();
    // Drops what was typed: the value shows again, selected.
    void Verwerfen();
    // The field dropped unfinished text because a click or a shortcut moved
    // the focus to ziel, and the focus has stayed there since.
    bool VerworfenFuer(const QWidget* ziel) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The edit is finished: the text's undo history starts afresh.
    void GeschichteLoeschen();

    QPointer<QWidget> verworfenFuer_;
};

// Before a command acts on what number fields show: a finished typed number
// is taken. Unfinished text, or text a field dropped as the command's own
// click or shortcut took the focus, stops the command: that field shows its
// value again, selected, with the focus, so the user sees the correction
// before anything happens; the next command applies what is shown. True
// when the command may go on.
bool ZahlenFertig(std::initializer_list<TSpinEdit*> felder, const QWidget* befehl);
