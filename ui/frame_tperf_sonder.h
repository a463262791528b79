#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameTPerfSonder : public TPageFrame {
public:
    explicit TFrameTPerfSonder(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameTPerfSonder")); }
};
