#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormAboutDebug : public QDialog {
public:
    explicit TFormAboutDebug(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAboutDebug")); }
};
