#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormSort : public QDialog {
public:
    explicit TFormSort(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSort")); }
};
