#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameZeit : public QFrame {
public:
    explicit TFrameZeit(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameZeit")); }
};
