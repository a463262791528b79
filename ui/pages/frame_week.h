#pragma once

// The weekly program page (program 0): the channel selector, the switching
// graph above and the switching-time table below.

#include "shell/page_frame.h"

#include <memory>

namespace Ui {
class TFrameWeek;
}

class TFrameWeek : public TPageFrame {
public:
    explicit TFrameWeek(QWidget* parent = nullptr);
    ~TFrameWeek() override;

    void Aktivieren() override;
    void Initialisieren();
    void Anzeigen() override;
    void FehlerZeigen() override;

    Ui::TFrameWeek& Form() { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TFrameWeek> ui;
};
