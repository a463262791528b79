#pragma once

// The main window sees the keys of its controls before they do, for the two
// keys that act on the whole window whatever has the focus:
// - Escape clears every selection, puts the graph's tool away and shows the
//   page again, unless the focused control takes the key itself (a popup
//   editor or an open list dropping its edit); the next Escape then goes to
//   the window;
// - Del deletes the selected rows of the table with the clipboard focus and
//   still reaches the focused control, so a field being typed in keeps its
//   Del while no row is selected.
// The window's other keys are its menu items' shortcuts, which a focused
// editor can claim for itself.

#include <QObject>

class TMainForm;

class TTastenVorschau : public QObject {
public:
    explicit TTastenVorschau(TMainForm& form);
    ~TTastenVorschau() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Escape();

    TMainForm& form_;
    bool zustellen_ = false; // an Escape is on its way to the focused control
};
