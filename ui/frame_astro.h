#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameAstro : public TPageFrame {
public:
    explicit TFrameAstro(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameAstro")); }
};
