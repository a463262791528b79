#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameEinAus : public QFrame {
public:
    explicit TFrameEinAus(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameEinAus")); }
};
