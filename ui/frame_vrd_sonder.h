#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameVrdSonder : public TPageFrame {
public:
    explicit TFrameVrdSonder(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameVrdSonder")); }
};
