#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameDate : public QFrame {
public:
    explicit TFrameDate(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameDate")); }
};
