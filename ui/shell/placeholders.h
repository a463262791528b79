/*
 * Declares top-level windows and page frames, each set up only by naming its object after its
 * class without the leading T. TFrameSettings and TFrameTarif derive from TPageFrame. They
 * therefore inherit its hooks: activation and display do nothing, and undo and redo report nothing
 * possible and no change. The dialogs derive from plain QDialog rather than TModalDialog, so
 * Escape or the close box ends exec() with 0.
 */
#pragma once

// Windows and frames that are not built yet. They keep their names and the
// start-up creation order; each one moves to a file of its own in its theme
// folder when it is built.

#include "shell/page_frame.h"

#include <QDialog>
#include <QFrame>








// As a TPageFrame, the main window can call Aktivieren and Anzeigen on this frame, and both return
// at once. EigenesUndo answers false, so undo stays with the program undo ring.
class TFrameSettings : public TPageFrame {
public:
    explicit TFrameSettings(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameSettings")); }
};



// This frame has the same inherited hooks as TFrameSettings, so the error search's FehlerZeigen
// changes nothing on it.
class TFrameTarif : public TPageFrame {
public:
    explicit TFrameTarif(QWidget* parent = nullptr) : TPageFrame(parent) { setObjectName(QStringLiteral("FrameTarif")); }
};

// This is a plain QFrame, not a TPageFrame. It has none of the page hooks, so it cannot be handled
// as a page through the TPageFrame interface.
class TFrameTarifProg : public QFrame {
public:
    explicit TFrameTarifProg(QWidget* parent = nullptr) : QFrame(parent) { setObjectName(QStringLiteral("FrameTarifProg")); }
};





// This dialog and each dialog below set nothing but their object name. exec() returns 0 for Escape
// and for the close box, the same as QDialog::Rejected.
class TFormAboutBox : public QDialog {
public:
    explicit TFormAboutBox(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAboutBox")); }
};

class TFormAboutDebug : public QDialog {
public:
    explicit TFormAboutDebug(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormAboutDebug")); }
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

class TFormFeiertag : public QDialog {
public:
    explicit TFormFeiertag(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertag")); }
};

class TFormFeiertagDB : public QDialog {
public:
    explicit TFormFeiertagDB(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertagDB")); }
};

class TFormFeiertagNeu : public QDialog {
public:
    explicit TFormFeiertagNeu(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertagNeu")); }
};

class TFormFeiertagSetFrage : public QDialog {
public:
    explicit TFormFeiertagSetFrage(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertagSetFrage")); }
};

class TFormFeiertagSetNeu : public QDialog {
public:
    explicit TFormFeiertagSetNeu(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormFeiertagSetNeu")); }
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

class TFormSoWiFill : public QDialog {
public:
    explicit TFormSoWiFill(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSoWiFill")); }
};

class TFormSoWiTab : public QDialog {
public:
    explicit TFormSoWiTab(QWidget* parent = nullptr) : QDialog(parent) { setObjectName(QStringLiteral("FormSoWiTab")); }
};
