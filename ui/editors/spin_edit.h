#pragma once

#include <QSpinBox>

class QKeyEvent;

// A whole number typed or stepped with the arrows. What is typed counts once
// the edit is finished: when the field is left (Tab, a click elsewhere),
// with Return, or when its owner takes it (Uebernehmen). valueChanged then
// fires once for the finished edit, never for a half-typed number; a field
// emptied and left shows its value again. An arrow step is a finished edit
// of its own. Escape drops what was typed and not yet taken; with nothing
// typed it is the window's key.
class TSpinEdit : public QSpinBox {
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // Text typed that the value does not hold yet.
    bool Getippt() const;
    // Takes what was typed (valueChanged when the value differs).
    void Uebernehmen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
