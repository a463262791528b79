#pragma once

// The page of special program 1 on the devices whose special program holds
// switching entries of its own (FlagB::Program1Entries): a switching tab
// with graph and table, and a date tab.

#include "shell/page_frame.h"

#include <memory>

class QTabWidget;

namespace Ui {
class TFrameSonderW;
}

class TFrameSonderW : public TPageFrame {
public:
    explicit TFrameSonderW(QWidget* parent = nullptr);
    ~TFrameSonderW() override;

    void Aktivieren() override;
    void Initialisieren();
    void Anzeigen() override;
    void FehlerZeigen() override;

    // The tabs of switching times and date entries, and the switching-times tab.
    QTabWidget* PageControlTab() const;
    QWidget* TabSheetSZTab() const;
    QWidget* TabSheetDBTab() const;
    Ui::TFrameSonderW& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct TTabSeite Seite() const;
    void TntPageControlTabChange();

    std::unique_ptr<Ui::TFrameSonderW> ui;
};
