#pragma once

#include <QFrame>

// Placeholder until it is built; the main window already creates and owns it.
class TFrameAuswahl : public QFrame {
public:
    explicit TFrameAuswahl(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameAuswahl")); }
};
