#pragma once

#include "page_frame.h"

// Placeholder until its page is built; the main window already hosts it.
class TFrameTarif : public TPageFrame {
public:
    explicit TFrameTarif(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameTarif")); }
};
