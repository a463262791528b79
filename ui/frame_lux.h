#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameLux : public QFrame {
public:
    explicit TFrameLux(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameLux")); }
};
