#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormAstroTab : public QDialog {
public:
    explicit TFormAstroTab(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAstroTab")); }
};
