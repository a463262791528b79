#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormSimuLegende : public QDialog {
public:
    explicit TFormSimuLegende(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSimuLegende")); }
};
