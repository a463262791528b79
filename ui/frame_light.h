#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameLight : public TPageFrame {
public:
    explicit TFrameLight(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameLight")); }
};
