#pragma once

// The two daily time ranges of a special program, "Light On" (SE for DE)
// and "Night Break" (SA for DA), each with a check box that takes the range
// into use or out of it. The light-sensor and the two-range special pages
// host the one instance, FrameEinAus; it always shows the current program.

#include <QFrame>

#include <cstdint>
#include <memory>

class QLineEdit;

namespace Ui {
class TFrameEinAus;
}

class TFrameEinAus : public QFrame {
public:
    explicit TFrameEinAus(QWidget* parent = nullptr);
    ~TFrameEinAus() override;

    // The headings for the current channel's astro mode.
    void Hinweise();
    // Shows the two ranges of the current program.
    void Anzeigen();
    // The time editor's change: stores the edited time.
    void ZeitGeaendert();

    Ui::TFrameEinAus& Form() { return *ui; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BereichZeigen(const struct TZeit& start, const struct TZeit& dauer, QLineEdit* startEdit,
        QLineEdit* dauerEdit, class QCheckBox* box);
    void CheckBoxGeklickt(bool tagEin);
    void ZeitStarten(QLineEdit* edit, int x);

    std::unique_ptr<Ui::TFrameEinAus> ui;
};
