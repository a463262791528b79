#pragma once

// The own summer/winter table of the project (Data.Setting.SoWiTab): one row
// per year 2008 to 2099 with the dates and hours of both changes, its name,
// and the automatic fill. Dates go through the shared date editor, hours
// through a list over the cell; every accepted change goes into the project
// at once. The rows take part in the Edit menu's clipboard commands.

#include "shell/modal_dialog.h"

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QLineEdit;
class QPainter;
class TDrawGrid;
class TZeilenAuswahl;
struct TGridMouse;

namespace Ui {
class TFormSoWiTab;
}

inline constexpr std::array<int, 5> SoWiSpaltenBreiten = {50, 85, 80, 85, 80};

class TFormSoWiTab : public TModalDialog {
public:
    explicit TFormSoWiTab(QWidget* parent = nullptr);
    ~TFormSoWiTab() override;

    void Anzeigen();
    void EingabeEnde(uint32_t id);

    TDrawGrid* Grid() const;
    QLineEdit* EditName() const;
    QComboBox* ComboStunde() const;

    // The buttons.
    void AutoFillClick();
    void ClearClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Aktivieren();
    // The keys of the table: Delete, Ctrl+A/C/V/X and Escape. True when
    // consumed.
    bool TabellenTaste(QKeyEvent* key);
    void DrawCell(QPainter& p, int col, int row, const QRect& rect);
    QString CellText(int col, int row) const;
    void MouseDown(const TGridMouse& m);
    void ZelleOeffnen(int col, int row);
    void StundeOeffnen(int col, int row);
    void StundeGewaehlt(int item);
    void DatumGeaendert();
    void NameGeaendert();

    std::unique_ptr<Ui::TFormSoWiTab> ui;
    int ankerZeile_ = 0; // year - 2008 of the range anchor
    std::unique_ptr<TZeilenAuswahl> auswahl_;
};

// Shows the table dialog modally, then refreshes the main window's view: the
// settings page's table button calls it after ending its own edit.
void ShowSoWiTab();
