#pragma once

// The switching-time table: the switching entries of the current program
// (AktKanal, AktProgramm) of Data, one row each below a 48-pixel header and
// above the "New" row. Every cell is edited in place: kind, state and the
// cycle's days through one combo box over the cell, weekdays by clicking
// their check boxes, times through the shared time editor. Each accepted
// change goes into Data at once, marks the project modified, pushes an undo
// step and refreshes the page (shell/editing.h). The pages that show
// switching entries host the one instance, FrameSZTab.

#include "drawing/check_boxes.h"

#include <QFrame>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QPainter;
class TDrawGrid;
class TZeilenAuswahl;
struct TGridMouse;
struct TSchaltzeit;

namespace Ui {
class TFrameSZTab;
}

// The columns of the table.
enum SZTabSpalte : int {
    SZColNr = 0,
    SZColArt = 1,
    SZColStatus = 2,
    SZColZeit = 3,
    SZColWochentag = 4,
    SZColImpuls = 5,
    SZColPuls = 6,
    SZColPause = 7,
    SZColZyklusEnde = 8,
    SZColEndTag = 9,
    SZColZweiteZeit = 10,
    SZColZweiteTage = 11,
    SZColHinweis = 12,
    SZColCount = 13,
};

inline constexpr std::array<int, SZColCount> SZTabSpaltenBreiten = {30, 70, 90, 55, 168, 55, 55, 55, 55, 100, 55,
    168, 220};

// The widths of the columns for a channel's kind bits; -1 hides a column.
std::array<int, SZColCount> SZTabSpalten(uint32_t kanalArt);
// The grid's width for those columns: every shown column with its line,
// plus room for the frame and the vertical scroll bar.
int SZTabBreite(const std::array<int, SZColCount>& widths);

class TFrameSZTab : public QFrame {
public:
    explicit TFrameSZTab(QWidget* parent = nullptr);
    ~TFrameSZTab() override;

    // Lays the table out for the current channel, ends any edit, and clears
    // the selections; the next entry added through the kind column is "On".
    void Initialisieren();
    // Rows for the current program, its check codes, and a repaint.
    void Aktualisieren();
    // Scrolls so that entry i shows.
    void ZeileZeigen(int i);
    // Makes grid row r the current row.
    void ZeileWaehlen(int r);
    // The time editor's change: stores the edited time.
    void ZeitGeaendert();

    TDrawGrid* Grid() const;
    QComboBox* Combo() const { return combo_; }
    int AnkerZeile() const { return ankerZeile_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    uint32_t K() const;
    int Anzahl() const;
    TSchaltzeit* Eintrag(int index) const;

    void DrawCell(QPainter& p, int col, int row, const QRect& rect);
    void DrawHeader(QPainter& p, int col, const QRect& rect);
    void DrawNewRow(QPainter& p, int col, const QRect& rect);
    void DrawEntry(QPainter& p, int col, int row, const QRect& rect);
    const QPixmap& Bild(TCheckBild kind) const;
    void DrawBoxes(QPainter& p, const QRect& rect, uint8_t shownMask, uint8_t markedMask, bool disabled);
    QString CellText(int col, int row) const;

    void MouseDown(const TGridMouse& m);
    void LeftDown(const TGridMouse& m);
    void RightDown(const TGridMouse& m);
    void MouseMove(const TGridMouse& m);
    void MouseUp(const TGridMouse& m);
    void TopLeftChanged();
    bool Editierbar(const TGridMouse& m) const;

    void KomboOeffnen(int col, int row, int item);
    void KomboGewaehlt(int index);
    void CombosVerbergen(uint32_t id);
    void ZeitStarten(int col, int row, const QPoint& inCell);
    bool TagesTaste(class QKeyEvent* event);
    bool ZeitTaste(class QKeyEvent* event);

    void Geaendert();
    void SeiteAktualisieren();
    void Eingabe(uint32_t id);

    std::unique_ptr<Ui::TFrameSZTab> ui;
    QComboBox* combo_ = nullptr;
    int ankerZeile_ = 0;
    std::unique_ptr<TZeilenAuswahl> auswahl_;
    std::array<QPixmap, 4> bilder_; // the day boxes, by TCheckBild
};
