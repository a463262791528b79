#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormOption : public QDialog {
public:
    explicit TFormOption(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormOption")); }
};
