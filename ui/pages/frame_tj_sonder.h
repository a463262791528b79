#pragma once

// The page of the yearly special programs 1..m: the user chooses the
// program in a list above a switching tab (graph and table) and a date tab.

#include "shell/page_frame.h"

#include <memory>

class QComboBox;
class QTabWidget;

namespace Ui {
class TFrameTJSonder;
}

class TFrameTJSonder : public TPageFrame {
public:
    explicit TFrameTJSonder(QWidget* parent = nullptr);
    ~TFrameTJSonder() override;

    void Aktivieren() override;
    void Initialisieren();
    void Anzeigen() override;
    void FehlerZeigen() override;
    void ErstesProgrammZeigen() override;

    // Fills the program list; with marks, the programs of the current
    // channel without entries are marked empty.
    void ProgrammeFuellen(bool marks);

    // The special-program choice.
    QComboBox* ComboBoxProgNr() const;
    // The tabs of switching times and date entries, and the switching-times tab.
    QTabWidget* PageControlTab() const;
    QWidget* TabSheetSZTab() const;
    QWidget* TabSheetDBTab() const;
    Ui::TFrameTJSonder& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct TTabSeite Seite() const;
    void TntPageControlTabChange();
    void TntComboBoxProgNrChange(int index);

    std::unique_ptr<Ui::TFrameTJSonder> ui;
};
