#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormKNX : public QDialog {
public:
    explicit TFormKNX(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormKNX")); }
};
