#pragma once

// The page of the light-sensor special programs 1 and 2: the program's lux
// values, its Light On and Night Break ranges and its date entries.

#include "pages/page_hosting.h"
#include "shell/page_frame.h"

#include <memory>

namespace Ui {
class TFrameNoctaSonder;
}

class TFrameNoctaSonder : public TPageFrame {
public:
    explicit TFrameNoctaSonder(QWidget* parent = nullptr);
    ~TFrameNoctaSonder() override;

    void Aktivieren() override;
    void Initialisieren();
    void Anzeigen() override;
    void FehlerZeigen() override;
    // The lux editor's change: stores the edited value.
    void LuxGeaendert();

    Ui::TFrameNoctaSonder& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;

private:
    TDatumSeite Seite() const;
    void LuxStarten(bool aus);

    std::unique_ptr<Ui::TFrameNoctaSonder> ui;
};
