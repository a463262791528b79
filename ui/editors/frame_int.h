/*
 * Declares the integer editor, a TNumberEditor whose IntValue and SetIntValue pass straight
 * through to Value and SetValue, with its generated form reachable through Form.
 */
#pragma once

#include "editors/number_editor.h"

#include <memory>

namespace Ui {
class TFrameInt;
}

// The integer editor (offsets, coordinates, repetition counts).
class TFrameInt : public TNumberEditor {
public:
    explicit TFrameInt(QWidget* parent = nullptr);
    ~TFrameInt() override;

    int IntValue() const { return Value(); }
    void SetIntValue(int v) { SetValue(v); }

    bool ZeichenErlaubt(QChar c) const override;
    Ui::TFrameInt& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TFrameInt> ui;
};
