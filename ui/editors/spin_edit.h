#pragma once

#include <QPointer>
#include <QSpinBox>

#include <initializer_list>
#include <optional>

class QFocusEvent;
class QKeyEvent;

// A whole number typed or stepped with the arrows. What is typed counts once
// the edit is finished: when the field is left (Tab, a click elsewhere),
// with Return, or when its owner takes it (Uebernehmen). valueChanged then
// fires once for the finished edit, never for an unfinished number: one
// emptied, half-typed, or typed with a key the field refused (the "1" left
// of "13" in a month is not what the user typed). A field left with
// unfinished text shows its value again, and Return on such text shows the
// value again, selected, and goes no further (a dialog's default button does
// not fire). An arrow step (key, wheel or button) is a finished edit of its
// own; after a typed number it steps from that number, at the ends of the
// range too. Escape drops what was typed and not yet taken; with nothing
// typed it is the window's key. The text's own undo history lasts while a
// number is being typed: Ctrl+Z and Ctrl+Y (and the platform's Redo) undo
// and redo the typing while there is some; with nothing of its own to undo
// or redo, they are the window's.
class TSpinEdit : public QSpinBox {
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // Text typed that the value does not hold yet.
    bool Getippt() const;
    // Text typed that is no finished number of the range (emptied,
    // half-typed, a key refused): taking it shows the value again.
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
    StepEnabled stepEnabled() const override;
    void stepBy(int steps) override;

private:
    // The number the text reads as, as the spin itself reads it (its fix-up
    // included); none for text no fix-up makes a number of the range.
    std::optional<int> GetippteZahl() const;
    // The value shows again, without a signal: it has not changed.
    void WertZeigen();
    // The edit is finished: the text's undo history starts afresh.
    void GeschichteLoeschen();

    QPointer<QWidget> verworfenFuer_;
    // A key was refused since the user last changed the text.
    bool abgelehnt_ = false;
    // The text when it was refused: a paste cut at the field's length is
    // refused first and changes the text after.
    QString abgelehntBei_;
};

// Before a command acts on what number fields show: a finished typed number
// is taken. Unfinished text, or text a field dropped as the command's own
// click or shortcut took the focus, stops the command: that field shows its
// value again, selected, with the focus, so the user sees the correction
// before anything happens; the next command applies what is shown. True
// when the command may go on.
bool ZahlenFertig(std::initializer_list<TSpinEdit*> felder, const QWidget* befehl);
