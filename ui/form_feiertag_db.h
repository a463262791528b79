#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormFeiertagDB : public QDialog {
public:
    explicit TFormFeiertagDB(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertagDB")); }
};
