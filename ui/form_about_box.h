#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormAboutBox : public QDialog {
public:
    explicit TFormAboutBox(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAboutBox")); }
};
