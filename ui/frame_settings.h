#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameSettings : public TPageFrame {
public:
    explicit TFrameSettings(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameSettings")); }
};
