#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameDBTab : public QFrame {
public:
    explicit TFrameDBTab(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameDBTab")); }
};
