#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormFeiertagNeu : public QDialog {
public:
    explicit TFormFeiertagNeu(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertagNeu")); }
};
