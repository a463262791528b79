#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameInt : public QFrame {
public:
    explicit TFrameInt(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameInt")); }
};
