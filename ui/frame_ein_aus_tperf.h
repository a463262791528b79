#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameEinAusTPerf : public QFrame {
public:
    explicit TFrameEinAusTPerf(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameEinAusTPerf")); }
};
