#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameSonderFest : public TPageFrame {
public:
    explicit TFrameSonderFest(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameSonderFest")); }
};
