#pragma once

#include "editors/popup_editor.h"

class QFrame;
class TRightEdit;
class TSpinButton;

// The integer and lux editors: one right-aligned edit and a spin button.
// Limits always hold, equal ones included; spin steps are changes even when
// the value stays (at a limit the step is refused instead).
class TNumberEditor : public TPopupEditor {
public:
    int MinValue = 0;
    int MaxValue = 99999;

    void Platzieren(int left, int top, int width, int height, int editTop);
    void Zeigen();

    void SetValue(int v);
    int Value() const;

    void SpinUp();
    void SpinDown();

protected:
    explicit TNumberEditor(QWidget* parent = nullptr);
    // The widgets of the derived form.
    void Verbinden(QFrame* panel, TRightEdit* edit, TSpinButton* spin);

    virtual int Normalisieren(int v) const; // clamped into the limits
    virtual int Aufwaerts(int v) const { return v + 1; }
    virtual int Abwaerts(int v) const { return v - 1; }
    // What a text that is no number reads.
    virtual int OhneZahl() const { return MinValue < 0 ? 0 : MinValue; }

    void Uebernehmen() override;
    void EnterGedrueckt() override;

private:
    // schritt: an arrow step, a change even when the value stays.
    void Aenderung(int v, bool schritt);

    QFrame* panel_ = nullptr;
    TRightEdit* edit_ = nullptr;
    TSpinButton* spin_ = nullptr;
    int last_ = 0;
};
