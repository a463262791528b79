#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameTJSonder : public TPageFrame {
public:
    explicit TFrameTJSonder(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameTJSonder")); }
};
