#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormCopyProgram : public QDialog {
public:
    explicit TFormCopyProgram(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormCopyProgram")); }
};
