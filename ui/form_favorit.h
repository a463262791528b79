#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormFavorit : public QDialog {
public:
    explicit TFormFavorit(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFavorit")); }
};
