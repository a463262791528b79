#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormOverview : public QDialog {
public:
    explicit TFormOverview(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormOverview")); }
};
