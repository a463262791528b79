#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormDebug : public QDialog {
public:
    explicit TFormDebug(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormDebug")); }
};
