#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameNoctaSonder : public TPageFrame {
public:
    explicit TFrameNoctaSonder(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameNoctaSonder")); }
};
