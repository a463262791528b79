#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameSZG : public QFrame {
public:
    explicit TFrameSZG(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameSZG")); }
};
