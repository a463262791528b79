#pragma once

#include <QDialog>

// Placeholder until the window is built; it is created once at start.
class TFormAuswertung : public QDialog {
public:
    explicit TFormAuswertung(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAuswertung")); }
};
