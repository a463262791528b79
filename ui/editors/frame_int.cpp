/*
 * Integer editor: the constructor hands its panel, edit and spin button to TNumberEditor through
 * Verbinden, and only digits and '-' are accepted as typed characters.
 */
#include "editors/frame_int.h"

#include "ui_frame_int.h"

#include <QEvent>

TFrameInt::TFrameInt(QWidget* parent)
    : TNumberEditor(parent)
    , ui(std::make_unique<Ui::TFrameInt>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrameInt"));
    Verbinden(ui->PanelInt, ui->RightEditInt, ui->SpinButtonInt);
}

TFrameInt::~TFrameInt() = default;

bool TFrameInt::ZeichenErlaubt(QChar c) const
{
    return c.isDigit() || c == u'-';
}

void TFrameInt::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TNumberEditor::changeEvent(event);
}
