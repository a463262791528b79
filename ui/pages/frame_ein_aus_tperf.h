#pragma once

// The four fixed switching times of program 1 on the devices whose first
// special program is two on- and two off-times (FlagB::PerfProgram). The
// page of that program hosts the one instance, FrameEinAusTPerf.

#include <QFrame>

#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class TFrameEinAusTPerf;
}

class TFrameEinAusTPerf : public QFrame {
public:
    explicit TFrameEinAusTPerf(QWidget* parent = nullptr);
    ~TFrameEinAusTPerf() override;

    void Hinweise() {}
    // Shows the four times; a time that program 1 does not hold shows as
    // none.
    void Anzeigen();
    // The time editor's change: stores the edited time.
    void ZeitGeaendert();

    Ui::TFrameEinAusTPerf& Form() { return *ui; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ZeitStarten(int tag, int x);
    std::array<QLineEdit*, 4> Edits() const;

    std::unique_ptr<Ui::TFrameEinAusTPerf> ui;
};
