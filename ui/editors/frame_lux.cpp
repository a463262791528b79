/*
 * Lux editor on TNumberEditor's value handling, limited to 1..99000: Normalisieren rounds the base
 * result down to the sensor steps, and Aufwaerts and Abwaerts step by the size of the current
 * range.
 */
#include "editors/frame_lux.h"

#include "ui_frame_lux.h"

#include <QEvent>

TFrameLux::TFrameLux(QWidget* parent)
    : TNumberEditor(parent)
    , ui(std::make_unique<Ui::TFrameLux>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrameLux"));
    MinValue = 1;
    MaxValue = 99000;
    Verbinden(ui->PanelLux, ui->RightEditLux, ui->SpinButtonLux);
}

TFrameLux::~TFrameLux() = default;

int TFrameLux::LuxStufe(int v)
{
    // Rounds down to the step of its range: 12345 gives 12000, 1234 gives 1200, 123 gives 120.
    if (v >= 10001)
        return v / 1000 * 1000;
    if (v >= 1001)
        return v / 100 * 100;
    if (v >= 101)
        return v / 10 * 10;
    return v;
}

int TFrameLux::Normalisieren(int v) const
{
    return LuxStufe(TNumberEditor::Normalisieren(v));
}

int TFrameLux::Aufwaerts(int v) const
{
    if (v < 100)
        return v + 1;
    if (v < 1000)
        return v + 10;
    if (v < 10000)
        return v + 100;
    return v + 1000;
}

int TFrameLux::Abwaerts(int v) const
{
    // Each range's step applies down to one step above its lower end: 11000 gives 10000, and 1100
    // gives 1000.
    if (v >= 11000)
        return v - 1000;
    if (v >= 1100)
        return v - 100;
    if (v >= 111)
        return v - 10;
    return v - 1;
}

bool TFrameLux::ZeichenErlaubt(QChar c) const
{
    return c.isDigit();
}

void TFrameLux::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TNumberEditor::changeEvent(event);
}
