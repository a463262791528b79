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















class TFormAboutBox : public QDialog {
public:
    explicit TFormAboutBox(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAboutBox")); }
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

class TFormCopyProgram : public QDialog {
public:
    explicit TFormCopyProgram(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormCopyProgram")); }
};


class TFormFavorit : public QDialog {
public:
    explicit TFormFavorit(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFavorit")); }
};







class TFormOption : public QDialog {
public:
    explicit TFormOption(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormOption")); }
};


class TFormSort : public QDialog {
public:
    explicit TFormSort(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSort")); }
};


