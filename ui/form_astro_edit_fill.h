#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormAstroEditFill : public QDialog {
public:
    explicit TFormAstroEditFill(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAstroEditFill")); }
};
