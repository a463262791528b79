#pragma once

// The device settings page: formats, summer/winter rule, holiday periods,
// service intervals, external inputs, display, channel combination and, on
// devices whose settings are per channel, the channel's function, signalling
// target and meter pulse. Which sections show and how they stack follows the
// device's flag words (settings_layout); the per-channel rows are in
// settings_rows. Layout (frame_settings.cpp, settings_arrange.cpp), values
// (settings_values.cpp) and storing (settings_store.cpp) are split by theme.

#include "pages/settings_layout.h"
#include "project/project_records.h"
#include "shell/page_frame.h"

#include <QList>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class TPanelExtern;
class TPanelFerien;
class TPanelService;
class TScopedCaptionSource;

namespace Ui {
class TFrameSettings;
}

// The channel combination (Kombi) that shows the changeover day and time.
inline constexpr int KombinationUmschaltung = 2;

class TFrameSettings : public TPageFrame {
public:
    explicit TFrameSettings(QWidget* parent = nullptr);
    ~TFrameSettings() override;

    void Aktivieren() override;
    void Anordnen();
    void Anzeigen() override;
    void FehlerZeigen() override;

    // Settings changes keep undo states of their own (settings_undo).
    bool EigenesUndo() const override { return true; }
    bool UndoMoeglich() const override;
    bool RedoMoeglich() const override;
    bool UndoAusfuehren() override;
    bool RedoAusfuehren() override;

    // The box of a section: open (Tag 0) or closed. The error search opens
    // the sections that hold the faulty setting.
    bool KastenOffen(TKasten k) const;
    void SetKastenOffen(TKasten k, bool offen);
    // A click on a section's box or header line: it opens or closes.
    void ImageKastenClick(TKasten k);
    // A click on the page's background: the page takes the focus and any
    // field edit ends.
    void FrameClick();

    // The section panel of a section.
    QWidget* Sektion(TSektion s) const;
    // The per-channel rows (index 0 is channel 1, or the current channel in
    // the single-channel layout).
    const QList<TPanelFerien*>& FerienZeilen() const { return ferien_; }
    const QList<TPanelService*>& ServiceZeilen() const { return service_; }
    const QList<TPanelExtern*>& ExternZeilen() const { return extern_; }
    QScrollArea* ScrollBox() const;

    void SoWiEditorZeigen();
    void FerienZeigen(int row, int k);
    void ExternZeigen(int row, int k);
    void TarifImpulsZeigen(int k);

    Ui::TFrameSettings& Form() { return *ui; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Layout (settings_arrange.cpp).
    void ListenFuellen();
    void ZeitDatAnordnen();
    void SoWiAnordnen();
    void FerienAnordnen(bool einKanal);
    void ServiceAnordnen(bool einKanal);
    void ExternAnordnen(bool einKanal);
    void TarifImpulsAnordnen();
    void KastenBild(TKasten k);
    void Stapeln();

    // Storing (settings_store.cpp).
    void Verbinden();
    void ZeileVerbinden(TPanelFerien* row);
    void ZeileVerbinden(TPanelService* row);
    void ZeileVerbinden(TPanelExtern* row);
    // A settings change: write, show what follows from it and, when the
    // project changed, keep an undo state and mark the project modified.
    void Aendern(const std::function<void()>& schreiben, const std::function<void()>& danach = {});
    // After a change or an undo step that touches more than one program: the
    // whole project is refreshed, the page is not shown anew.
    void ProjektNeu();
    void ErweiterungClick();
    void KanalFunktionChange(int position);
    void SignalisierungChange(int position);
    void SoWiChange(int position);
    // A left mouse button on a read-only value edit starts its popup edit.
    bool EditMausDruck(QLineEdit* edit, int x);
    void FerienDatumStarten(QLineEdit* edit, bool ende);
    // What a time field's editor is set up with.
    struct TZeitFeld {
        uint32_t Id; // field code with the part that has the keyboard
        uint32_t EditMaske;
        uint32_t ShowMaske;
        TZeit Min;
        TZeit Max;
    };
    void ZeitStarten(QLineEdit* edit, const TZeitFeld& feld, const TZeit& wert);
    void FerienStundeStarten(QLineEdit* edit, bool ende);
    void TimerZeitStarten(QLineEdit* edit, int x);
    void TreppenZeitStarten(QLineEdit* edit);
    void SoWiDatumStarten(bool sommerWinter);
    void UmschaltZeitStarten();
    void ZeitGeaendert();
    void DatumGeaendert();
    void OverviewClick();
    void SoWiEditClick();

    void Uebersetzen();

    std::unique_ptr<Ui::TFrameSettings> ui;
    std::unique_ptr<TScopedCaptionSource> captions_;
    QList<TPanelFerien*> ferien_;
    QList<TPanelService*> service_;
    QList<TPanelExtern*> extern_;
    QPixmap minus_;
    QPixmap plus_;
    TKastenOffen offen_ = AlleOffen;
    // Set while the page itself refreshes the whole project (ProjektNeu):
    // the activation that follows shows no page anew (Aktivieren).
    bool selbstAktualisiert_ = false;
};
