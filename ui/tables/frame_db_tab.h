#pragma once

// The date-range table: the date entries of the current special program
// (AktKanal, AktProgramm) of Data, one row each below a 48-pixel header and
// above the "New" row. Kinds, Easter and Chinese-New-Year days are chosen in
// combo boxes over the cell, a weekday rule in a panel of three combo boxes,
// dates, hours and numbers through the shared popup editors. Each accepted
// change goes into Data at once, marks the project modified, pushes an undo
// step and refreshes the page (shell/editing.h). The special-program pages
// host the one instance, FrameDBTab.

#include <QFrame>

#include "grid/column_fit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPainter;
class TDrawGrid;
class TZeilenAuswahl;
struct TGridMouse;
struct TDatumsBereich;

namespace Ui {
class TFrameDBTab;
}

enum DBTabSpalte : int {
    DBColNr = 0,
    DBColArt = 1,
    DBColStart = 2,
    DBColStartZeit = 3,
    DBColEnde = 4,
    DBColEndZeit = 5,
    DBColDauer = 6,
    DBColWiederholung = 7,
    DBColHinweis = 8,
    DBColCount = 9,
};

inline constexpr std::array<int, DBColCount> DBTabSpaltenBreiten = {30, 150, 212, 55, 212, 55, 70, 70, 230};
// Room beside the columns for the grid's frame and its vertical scroll bar.
inline constexpr int DBTabRandBreite = 20;

// Pseudo-kind of the "New" row's list: apply a holiday set.
inline constexpr uint8_t DBArtFeiertageAnwenden = 10;

// The kinds the kind list offers on this device, in list order.
std::vector<uint8_t> DBArtenListe(bool neueZeile);
// The weekday combo's item for a stored weekday Ww (1..7), whatever the
// first-weekday setting; never negative.
int WochentagItem(int storedWeekday);

class TFrameDBTab : public QFrame {
public:
    explicit TFrameDBTab(QWidget* parent = nullptr);
    ~TFrameDBTab() override;

    // Layout and lists for the current channel; ends any edit and clears
    // the selections. Hidden on a signalling-target channel.
    void Initialisieren();
    // Rows for the current program, its check codes, and a repaint.
    void Aktualisieren();
    // Ends the in-place controls that do not belong to the field id.
    void CombosVerbergen(uint32_t id);
    // Scrolls so that entry i shows.
    void ZeileZeigen(int i);
    // Change events of the popup editors while one of this table's fields
    // is edited.
    void ZeitGeaendert();
    void DatumGeaendert();
    void ZahlGeaendert();

    // The heading "Date Range": shown on the pages without tabs.
    void UeberschriftZeigen(bool show);

    TDrawGrid* Grid() const;
    QComboBox* ComboTyp() const;
    QComboBox* ComboOstern() const;
    QComboBox* ComboCNY() const;
    QComboBox* ComboTag() const;
    QComboBox* ComboWochentag() const;
    QComboBox* ComboMonat() const;
    QWidget* PanelWochenRegel() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Anzahl() const;
    TDatumsBereich* Eintrag(int index) const;
    // The column widths (wider where a heading needs it) and the grid's.
    void SpaltenSetzen();
    void Einpassen();
    void ListenFuellen();

    void DrawCell(QPainter& p, int col, int row, const QRect& rect);
    void DrawHeader(QPainter& p, int col, const QRect& rect);
    void DrawEntry(QPainter& p, int col, int row, const QRect& rect);
    QString CellText(int col, int row) const;
    QString FeiertagText(int col, const TDatumsBereich& e) const;
    bool Editierbar(int col, const TDatumsBereich& e) const;

    void MouseDown(const TGridMouse& m);
    void LeftDown(const TGridMouse& m);
    void RightDown(const TGridMouse& m);
    void MouseMove(const TGridMouse& m);
    void MouseUp(const TGridMouse& m);

    void KomboOeffnen(QComboBox* combo, int col, int row, int item, int dx, int extraWidth);
    void TypOeffnen(int row, int kind);
    void GrenzeStarten(const TDatumsBereich& e, int col, int row);
    void RegelOeffnen(int row);
    void TypGewaehlt(int index);
    void TagGewaehlt(int index);
    const TDatumsBereich* EditorNehmen(uint32_t id, int row);
    void ZeitStarten(int col, int row, const QPoint& inCell);
    void DatumStarten(uint32_t code, int col, int row);
    void ZahlStarten(uint32_t code, int col, int row);

    void Geaendert();
    void SeiteAktualisieren();
    void Eingabe(uint32_t id);

    std::unique_ptr<Ui::TFrameDBTab> ui;
    std::vector<uint8_t> typArten_;
    int ankerZeile_ = 0;
    std::unique_ptr<TZeilenAuswahl> auswahl_;
    int gridBreite_ = 0;
    std::vector<TSpalte> spalten_; // full widths, as the language needs them
};
