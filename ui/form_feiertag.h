#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormFeiertag : public QDialog {
public:
    explicit TFormFeiertag(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertag")); }
};
