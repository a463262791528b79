#pragma once

// One channel's column of the analysis view: its caption, the load edit with
// "W", a second caption and the five read-only result fields.

#include <QFrame>

#include <array>

class QLabel;
class QLineEdit;

class TPanelKanal : public QFrame {
public:
    TPanelKanal(int spalte, QWidget* parent);

    static constexpr int Breite = 128;
    static constexpr int Hoehe = 272;
    static constexpr int Ergebnisse = 5;

    QLabel* FTntLabelKanalA;
    QLineEdit* FEditLeistung;
    QLabel* FTntLabelLeistung;
    QLabel* FTntLabelKanalB;
    QLineEdit* FTntEditEinSek;
    QLineEdit* FTntEditEinStd;
    QLineEdit* FTntEditSchaltPunkteEin;
    QLineEdit* FTntEditVerbrauch;
    QLineEdit* FTntEditKosten;

    std::array<QLineEdit*, Ergebnisse> ErgebnisFelder() const
    {
        return {FTntEditEinSek, FTntEditEinStd, FTntEditSchaltPunkteEin, FTntEditVerbrauch, FTntEditKosten};
    }
    // Captions and the screen reader's names of the fields for channel k.
    void Beschriften(int k, const QString& caption);
    void SetLeistungGueltig(bool gueltig);
};
