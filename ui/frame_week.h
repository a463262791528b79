#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameWeek : public TPageFrame {
public:
    explicit TFrameWeek(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameWeek")); }
};
