#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormSimulation : public QDialog {
public:
    explicit TFormSimulation(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSimulation")); }
};
