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






class TFrameSettings : public TPageFrame {
public:
    explicit TFrameSettings(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameSettings")); }
};









class TFormAboutBox : public QDialog {
public:
    explicit TFormAboutBox(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAboutBox")); }
};

class TFormAboutDebug : public QDialog {
public:
    explicit TFormAboutDebug(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAboutDebug")); }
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

class TFormAuswertung : public QDialog {
public:
    explicit TFormAuswertung(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAuswertung")); }
};

class TFormCopyProgram : public QDialog {
public:
    explicit TFormCopyProgram(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormCopyProgram")); }
};

class TFormDebug : public QDialog {
public:
    explicit TFormDebug(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormDebug")); }
};

class TFormFavorit : public QDialog {
public:
    explicit TFormFavorit(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFavorit")); }
};






class TFormKNX : public QDialog {
public:
    explicit TFormKNX(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormKNX")); }
};

class TFormOption : public QDialog {
public:
    explicit TFormOption(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormOption")); }
};

class TFormOverview : public QDialog {
public:
    explicit TFormOverview(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormOverview")); }
};

class TFormSimuLegende : public QDialog {
public:
    explicit TFormSimuLegende(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSimuLegende")); }
};

class TFormSimulation : public QDialog {
public:
    explicit TFormSimulation(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSimulation")); }
};

class TFormSort : public QDialog {
public:
    explicit TFormSort(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSort")); }
};


