#pragma once

// The holiday editor: one holiday of an own set, its name, its kind and the
// start and end of its range in the form its kind needs. Dates, times and
// the duration are edited through the shared popup editors. The caller puts
// the holiday into AktFeiertag, shows the dialog and, on the result 1, takes
// AktFeiertag back.

#include "holidays/holidays.h"
#include "shell/modal_dialog.h"

#include <array>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace Ui {
class TFormFeiertagNeu;
}

class TFormFeiertagNeu : public TModalDialog {
public:
    explicit TFormFeiertagNeu(QWidget* parent = nullptr);
    ~TFormFeiertagNeu() override;

    // The holiday handed in and, after "Save", handed back.
    TFeiertag AktFeiertag;

    // 0 when the holiday may be saved, else the check code (6 a name is
    // missing, 137 the end is not after the begin).
    int Pruefen() const;

    // The working copy of a kind (0..4).
    const TFeiertag& FeiertagJeArt(int kind) const { return jeArt_[static_cast<size_t>(kind)]; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFeiertag& Kopie();
    // Names every field for a screen reader by its row's caption and what
    // it holds; again after a change of language.
    void Benennen();
    void Aktivieren();
    void ListenFuellen();
    void ArtZeigen();
    void WerteZeigen();
    void ArtGewaehlt(int kind);
    void Speichern();
    void DatumEditorZeigen(QLineEdit* edit, const TDatum& date, int style);
    void ZeitEditorZeigen(QLineEdit* edit, const TZeit& time);
    void ZahlEditorZeigen(QLineEdit* edit, int value, int max);
    void DatumGeaendert();
    void ZeitGeaendert();
    void IntGeaendert();
    // The popup editor a press on one of the value edits opens; false for
    // another widget.
    bool EditorOeffnen(QObject* watched);

    std::unique_ptr<Ui::TFormFeiertagNeu> ui;
    std::array<TFeiertag, 5> jeArt_;
    std::array<QRadioButton*, 5> radios_{};
    std::array<QWidget*, 5> panels_{};
};
