#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameTarifProg : public QFrame {
public:
    explicit TFrameTarifProg(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameTarifProg")); }
};
