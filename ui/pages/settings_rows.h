#pragma once

// The per-channel rows of the device settings page: holiday period, service
// interval and external input of one channel. The frame creates them and
// gives their controls its handlers; each control's channel is its row's
// (the current channel in the single-channel layout).

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class TSpinEdit;

// A date edit and an hour edit side by side (begin or end of a holiday).
class TPanelDatumStunde : public QFrame {
public:
    TPanelDatumStunde(QWidget* parent, int kanal);
    QLineEdit* FEditDatum;
    QLineEdit* FEditStunde;
};

class TPanelFerien : public QFrame {
public:
    TPanelFerien(QWidget* parent, int kanal);
    int Kanal;
    QLabel* FTntLabelC;
    QComboBox* FTntComboBoxZustand;
    TPanelDatumStunde* FPanelStart;
    TPanelDatumStunde* FPanelEnde;
    QLabel* FTntLabelNote;
};

class TPanelService : public QFrame {
public:
    TPanelService(QWidget* parent, int kanal);
    int Kanal;
    QLabel* FTntLabelC;
    TSpinEdit* FSpinEditService;
    QLabel* FTntLabelh;
};

// The timer of a push button, or the staircase light: a choice, a time and
// the time's format.
class TPanelZeitWahl : public QFrame {
public:
    TPanelZeitWahl(QWidget* parent, int kanal, const char* comboName);
    QComboBox* Combo;
    QLineEdit* FEditZeit;
    QLabel* FTntLabelhm;
    // The edit's width; the format hint follows its right edge.
    void EditBreite(int width, const QString& hint);
};

class TPanelTimer : public TPanelZeitWahl {
public:
    TPanelTimer(QWidget* parent, int kanal) : TPanelZeitWahl(parent, kanal, "FTntComboBoxZustand") {}
    QComboBox* FTntComboBoxZustand() const { return Combo; }
};

class TPanelTreppenlicht : public TPanelZeitWahl {
public:
    TPanelTreppenlicht(QWidget* parent, int kanal) : TPanelZeitWahl(parent, kanal, "FTntComboBoxNachschaltbar") {}
    QComboBox* FTntComboBoxNachschaltbar() const { return Combo; }
};

class TPanelExtern : public QFrame {
public:
    TPanelExtern(QWidget* parent, int kanal);
    int Kanal;
    QLabel* FTntLabelC;
    QComboBox* FTntComboBoxEingang;
    QComboBox* FTntComboBoxTaster;
    QComboBox* FTntComboBoxSchalter;
    TPanelTimer* FPanelTimer;
    TPanelTreppenlicht* FPanelTreppenlicht;
};
