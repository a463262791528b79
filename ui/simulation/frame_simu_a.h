#pragma once

// The analysis frame: the period, the prices and the high-tariff window, and
// one column per channel with its load and results. Every change of a load
// or price evaluates again at once.

#include "analysis/analysis_values.h"
#include "project/project_records.h"

#include <QFrame>

#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TFrameSimuA;
}
class QLineEdit;
class TPanelKanal;
struct TAuswertungTexte;

class TFrameSimuA : public QFrame {
public:
    explicit TFrameSimuA(QWidget* parent = nullptr);
    ~TFrameSimuA() override;

    void Initialisieren();
    void KanaeleAnordnen();
    void Berechnen();
    void DatumGewaehlt();
    void ZeitGewaehlt();

    TDatumZeit ZeitraumStart;
    TDatumZeit ZeitraumEnde; // exclusive

    TPanelKanal* KanalPanel(int spalte) const;
    // The current text of one of the frame's labels (for the printout's and
    // the CSV export's captions).
    std::optional<QString> LabelText(std::string_view name) const;
    // The texts of the fields as they stand, a load or price the frame
    // refused included (for the printout and the CSV export).
    TAuswertungTexte FeldTexte() const;
    // How many runs the frame made (a new load or price makes none).
    int Laeufe() const { return laeufe_; }

    std::function<void()> OnPrint;
    std::function<void()> OnExport;

    Ui::TFrameSimuA& Form() { return *ui; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DatumAuf(QLineEdit* edit, uint32_t feld);
    void ZeitAuf(QLineEdit* edit, uint32_t feld);
    void Klick();
    // Stores the load or price typed into `edit` and evaluates again.
    void Getippt(QLineEdit* edit);
    double* WertVon(const QLineEdit* edit) const;
    void SetGueltig(QLineEdit* edit, bool gueltig);

    std::unique_ptr<Ui::TFrameSimuA> ui;
    std::array<TPanelKanal*, MaxKanal> panels_{};
    TAuswertungsCache cache_;
    uint64_t revision_ = 0;
    int laeufe_ = 0;
};
