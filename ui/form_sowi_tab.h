#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormSoWiTab : public QDialog {
public:
    explicit TFormSoWiTab(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSoWiTab")); }
};
