#pragma once

// The rows of the astro page, one per astro channel shown: offsets, mode
// and twilight reference, each with its "C n" caption.

#include <QFrame>

class QComboBox;
class QLabel;
class TRightEdit;

// Height of a row and the top of row r in its panel.
inline constexpr int AstroZeilenHoehe = 28;
inline int OffsetZeilenTop(int r) { return AstroZeilenHoehe * r + 24; }
inline int ModeZeilenTop(int r) { return AstroZeilenHoehe * r + 8; }

class TPanelOffset : public QFrame {
public:
    TPanelOffset(QWidget* parent, int r, int morgensX, int abendsX);
    QLabel* FTntLabelCMorgens;
    QLabel* FTntLabelCAbends;
    TRightEdit* FRightEditMorgens;
    TRightEdit* FRightEditAbends;
    QLabel* FTntLabelMorgens;
    QLabel* FTntLabelAbends;
    void SetCaptionShown(bool shown);
};

class TPanelMode : public QFrame {
public:
    TPanelMode(QWidget* parent, int r, const char* comboName);
    QLabel* FTntLabelC;
    QComboBox* FTntComboBoxMode; // the list of the row (mode, or twilight reference)
};

// Same geometry and parts as the mode row.
class TPanelZeit : public TPanelMode {
public:
    TPanelZeit(QWidget* parent, int r) : TPanelMode(parent, r, "FTntComboBoxZeit") {}
    QComboBox* FTntComboBoxZeit() const { return FTntComboBoxMode; }
};
