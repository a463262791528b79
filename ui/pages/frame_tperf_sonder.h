#pragma once

// The page of the periodic program 1 of the devices with two on- and two off-times: its four times and its date entries.

#include "pages/page_hosting.h"
#include "shell/page_frame.h"

#include <memory>

namespace Ui {
class TFrameTPerfSonder;
}

class TFrameTPerfSonder : public TPageFrame {
public:
    explicit TFrameTPerfSonder(QWidget* parent = nullptr);
    ~TFrameTPerfSonder() override;

    void Aktivieren() override;
    void Initialisieren();
    void Anzeigen() override;
    void FehlerZeigen() override;

    Ui::TFrameTPerfSonder& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;

private:
    TDatumSeite Seite() const;

    std::unique_ptr<Ui::TFrameTPerfSonder> ui;
};
