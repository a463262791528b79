/*
 * Sets the main window's object name, caption and size of 1024 by 740.
 */
#include "main_form.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("  Plexa V2"));
    resize(1024, 740);
}
