#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameSZTab : public QFrame {
public:
    explicit TFrameSZTab(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameSZTab")); }
};
