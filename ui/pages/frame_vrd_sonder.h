#pragma once

// The page of program 1 of the two-range devices: its Light On and Night Break ranges and its date entries.

#include "pages/page_hosting.h"
#include "shell/page_frame.h"

#include <memory>

namespace Ui {
class TFrameVrdSonder;
}

class TFrameVrdSonder : public TPageFrame {
public:
    explicit TFrameVrdSonder(QWidget* parent = nullptr);
    ~TFrameVrdSonder() override;

    void Aktivieren() override;
    void Initialisieren();
    void Anzeigen() override;
    void FehlerZeigen() override;

    Ui::TFrameVrdSonder& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;

private:
    TDatumSeite Seite() const;

    std::unique_ptr<Ui::TFrameVrdSonder> ui;
};
