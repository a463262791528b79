#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormAstroEditTab : public QDialog {
public:
    explicit TFormAstroEditTab(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAstroEditTab")); }
};
