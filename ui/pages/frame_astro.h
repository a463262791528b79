#pragma once

// The astro page: per astro channel the twilight reference, the offsets
// after sunrise and before sunset, the astro mode and the astro pulse; for
// the project the location from which sunrise and sunset are computed, and
// the switch to the project's own sunrise and sunset table. It opens the
// yearly astro table, the favourites and the own-table editor.
//
// Every accepted change is written into Data at once, marks the project
// modified and is one undo step.

#include "shell/page_frame.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TPanelMode;
class TPanelOffset;
class TPanelZeit;

namespace Ui {
class TFrameAstro;
}

class TFrameAstro : public TPageFrame {
public:
    explicit TFrameAstro(QWidget* parent = nullptr);
    ~TFrameAstro() override;

    void Aktivieren() override;
    // Captions, lists and the stacking of the panels, then Anzeigen.
    void Aufbauen();
    void Anzeigen() override;
    // After the favourites dialog changed the favourites.
    void OrtUebernommen();

    // Rows 1 and 2 of each kind.
    TPanelOffset* PanelOffsetRow(int r) const { return panelsOffset_[static_cast<std::size_t>(r - 1)]; }
    TPanelMode* PanelModeRow(int r) const { return panelsMode_[static_cast<std::size_t>(r - 1)]; }
    TPanelZeit* PanelZeitRow(int r) const { return panelsZeit_[static_cast<std::size_t>(r - 1)]; }
    Ui::TFrameAstro& Form() { return *ui; }
    bool Bereit() const { return bereit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ZeilenAnlegen();
    void KanalListeFuellen();
    void PanelsStapeln();
    // Rows shown of each kind.
    int Zeilen() const;
    // The pulse panel by the current channel's mode, then the stacking.
    void ImpulsAnordnen();
    void OrtAnzeigen();
    void EigeneTabelleAnzeigen();

    // Change handlers.
    void ZeitGewaehlt(int r, int index);
    void ModeGewaehlt(int r, int index);
    void ImpulsModeGewaehlt(int index);
    void LandGewaehlt(int index);
    void StadtGewaehlt(int index);
    void ZeitZoneGewaehlt(int index);
    void KanalGewaehlt(int index);
    void EigeneTabelleGeklickt(bool on);
    void AstroTabelleZeigen();
    void FavoritenZeigen();
    void EigeneTabelleBearbeiten();

    // Popup editors.
    void ZahlStarten(uint32_t code, QLineEdit* over, int row, int lo, int hi, int value);
    void ImpulsZeitStarten(int x);
    void ZahlGeaendert();
    void ZeitGeaendert();
    // Marks the project modified and pushes the undo step.
    void Geaendert();

    std::unique_ptr<Ui::TFrameAstro> ui;
    std::array<TPanelOffset*, 2> panelsOffset_{};
    std::array<TPanelMode*, 2> panelsMode_{};
    std::array<TPanelZeit*, 2> panelsZeit_{};
    bool bereit_ = false;
};
