#pragma once

// Windows and frames that are not built yet. They keep their names and the
// start-up creation order; each one moves to a file of its own in its theme
// folder when it is built.

#include "shell/page_frame.h"

#include <QDialog>
#include <QFrame>


class TFrameAstro : public TPageFrame {
public:
    explicit TFrameAstro(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameAstro")); }
};

class TFormAstroEditFill : public QDialog {
public:
    explicit TFormAstroEditFill(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAstroEditFill")); }
};

class TFormAstroEditTab : public QDialog {
public:
    explicit TFormAstroEditTab(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAstroEditTab")); }
};

class TFormAstroTab : public QDialog {
public:
    explicit TFormAstroTab(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAstroTab")); }
};

class TFormFavorit : public QDialog {
public:
    explicit TFormFavorit(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFavorit")); }
};
