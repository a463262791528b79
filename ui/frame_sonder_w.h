#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameSonderW : public TPageFrame {
public:
    explicit TFrameSonderW(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameSonderW")); }
};
