#pragma once

#include "editors/number_editor.h"

#include <memory>

namespace Ui {
class TFrameLux;
}

// The lux editor: an illuminance of 1 to 99000 lx, held to the steps a light
// sensor offers (units below 100, tens, hundreds, thousands above).
class TFrameLux : public TNumberEditor {
public:
    explicit TFrameLux(QWidget* parent = nullptr);
    ~TFrameLux() override;

    int Lux() const { return Value(); }
    void SetLux(int v) { SetValue(v); }

    bool ZeichenErlaubt(QChar c) const override;
    Ui::TFrameLux& Form() { return *ui; }

    // The value held to the steps above.
    static int LuxStufe(int v);

protected:
    int Normalisieren(int v) const override;
    int Aufwaerts(int v) const override;
    int Abwaerts(int v) const override;
    int OhneZahl() const override { return MinValue; }
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TFrameLux> ui;
};
