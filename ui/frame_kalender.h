#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameKalender : public QFrame {
public:
    explicit TFrameKalender(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameKalender")); }
};
