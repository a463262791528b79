#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormFeiertagSetNeu : public QDialog {
public:
    explicit TFormFeiertagSetNeu(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertagSetNeu")); }
};
