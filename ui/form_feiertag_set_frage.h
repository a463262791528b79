#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormFeiertagSetFrage : public QDialog {
public:
    explicit TFormFeiertagSetFrage(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertagSetFrage")); }
};
