#pragma once

// The grid of the tariff page: one row per tariff program 1..100 below a
// header row, with the program's name (edited in place, upper case), its
// four channels (chosen from a list over the cell) and its check hint. Rows
// are selected by the number column for the Edit menu's clipboard commands.

#include <QFrame>

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QLineEdit;
class QPainter;
class TDrawGrid;
class TZeilenAuswahl;
struct TGridMouse;
struct TTarifProg;

namespace Ui {
class TFrameTarifProg;
}

enum TarifSpalte : int {
    TarifColNr = 0,
    TarifColName = 1,
    TarifColKanal1 = 2,
    TarifColMeter = 10,
    TarifColHinweis = 11,
    TarifColCount = 12,
};

inline constexpr std::array<int, TarifColCount> TarifSpaltenBreiten = {30, 200, 160, 70, 160, 70, 160, 70, 160, 70, 100, 200};
// Room beside the columns for the grid's frame and its vertical scroll bar.
inline constexpr int TarifRandBreite = 20;
inline constexpr double TarifMindestAnteil = 0.5;

// The column widths (-1 hidden) for a grid of platz pixels: the full widths
// where they fit, else the name, channel and hint columns narrowed alike.
std::array<int, TarifColCount> TarifSpaltenFuerPlatz(uint32_t flagsA, int platz);

class TFrameTarifProg : public QFrame {
public:
    explicit TFrameTarifProg(QWidget* parent = nullptr);
    ~TFrameTarifProg() override;

    // Column widths by the device's flags, the grid's size within the page,
    // the channel list; then Aktivieren.
    void Initialisieren();
    // The clipboard works on tariff programs; no edit, no selection.
    void Aktivieren();
    // Sums, checks and error flags, then a repaint and the status bar.
    void Anzeigen();
    // Hides the in-place controls that do not belong to the field id.
    void EingabeEnde(uint32_t id);
    // Scrolls so that program p (1..100) shows.
    void ZeileZeigen(int p);
    // The grid's size within the page (also on every resize).
    void Anordnen();

    TDrawGrid* Grid() const;
    QLineEdit* EditName() const;
    QComboBox* ComboTarif() const;
    // The frame's width with every shown column.
    int GesamtBreite() const { return gesamtBreite_; }

protected:
    void changeEvent(QEvent* event) override;
    // A new size lays the grid out again; the selection and the edit stay.
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawCell(QPainter& p, int col, int row, const QRect& rect);
    QString CellText(int col, int row) const;
    void MouseDown(const TGridMouse& m);
    void MouseMove(const TGridMouse& m);
    void MouseUp(const TGridMouse& m);
    // A left click (or Return) into a program's cell.
    void ZelleOeffnen(int col, int row);
    void NameGeaendert();
    void KanalGewaehlt(int item);
    void ListeFuellen();

    std::unique_ptr<Ui::TFrameTarifProg> ui;
    int ankerZeile_ = 0; // program index 0..99 of the range anchor
    std::unique_ptr<TZeilenAuswahl> auswahl_;
    int gesamtBreite_ = 0;
    int kanalSlot_ = 1; // channel field 1..4 the list edits
};
