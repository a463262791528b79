#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormSoWiFill : public QDialog {
public:
    explicit TFormSoWiFill(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSoWiFill")); }
};
