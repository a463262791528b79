#pragma once

#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"

// The yearly astro table: for one astro channel and one year the switching
// times derived from sunrise and sunset of every day in a month-by-day grid,
// with the location and the earliest and latest times of the year. Its
// printout and CSV export take the channel and year it shows.

#include <memory>

class QAction;
class QMenuBar;
class QPainter;
class TDrawGrid;

namespace Ui {
class TFormAstroTab;
}

class TFormAstroTab : public TModalDialog {
public:
    explicit TFormAstroTab(QWidget* parent = nullptr);
    ~TFormAstroTab() override;

    // Results of the dialog.
    static constexpr int ResultOk = DialogResult::Ok;
    static constexpr int ResultClosed = DialogResult::Closed;

    int Jahr() const;
    int Kanal() const;

    // Lists and the location part, then Anzeigen.
    void Aufbauen();
    // The channel part and the grid.
    void Anzeigen();

    TDrawGrid* Grid() const;
    QMenuBar* MenuBar() const { return menuBar_; }
    Ui::TFormAstroTab& Form() { return *ui; }

    // Computes the year shown and opens the dialog; the year's data of today
    // are back when it closes.
    int exec() override;
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MenuAnlegen();
    void Uebersetzen();
    void JahrGewaehlt(int index);
    void KanalGewaehlt(int index);
    void Drucken(bool preview);
    void Exportieren();
    void DrawCell(QPainter& p, int col, int row, const QRect& rect);
    QString CellText(int col, int row) const;

    std::unique_ptr<Ui::TFormAstroTab> ui;
    QMenuBar* menuBar_ = nullptr;
    QAction* menuFile_ = nullptr;
    QAction* menuExport_ = nullptr;
    QAction* menuPrinterSetup_ = nullptr;
    QAction* menuPrint_ = nullptr;
    QAction* menuPrintPreview_ = nullptr;
    QAction* menuExit_ = nullptr;
};
