#pragma once

// The page of a fixed special program (always on or always off, the last
// two programs of some devices): its title and its date entries.

#include "pages/page_hosting.h"
#include "shell/page_frame.h"

#include <memory>

namespace Ui {
class TFrameSonderFest;
}

class TFrameSonderFest : public TPageFrame {
public:
    explicit TFrameSonderFest(QWidget* parent = nullptr);
    ~TFrameSonderFest() override;

    void Aktivieren() override;
    void Initialisieren();
    void Anzeigen() override;
    void FehlerZeigen() override;

    Ui::TFrameSonderFest& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;

private:
    TDatumSeite Seite() const;

    std::unique_ptr<Ui::TFrameSonderFest> ui;
};
