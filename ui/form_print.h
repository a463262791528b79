#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormPrint : public QDialog {
public:
    explicit TFormPrint(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormPrint")); }
};
