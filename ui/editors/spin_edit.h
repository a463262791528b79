#pragma once

#include <QPointer>
#include <QSpinBox>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

class QContextMenuEvent;
class QFocusEvent;
class QHideEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

// A whole number typed or stepped with the arrows. What is typed counts once
// the edit is finished: when the field is left (Tab, a click elsewhere, its
// menu opened, its page switched away), with Return, or when its owner takes
// it (Uebernehmen). valueChanged then fires once for the finished edit, never
// for an unfinished number: one emptied, half-typed, or typed past a key the
// field refused (the "1" left of "13" in a month is not what the user typed).
// A field left with unfinished text shows its value again, and Return on such
// text shows the value again, selected, and goes no further (a dialog's
// default button does not fire). An arrow step (key, wheel or button) is a
// finished edit of its own; after a typed number it steps from that number,
// and unfinished text it drops, showing the value again, at the ends of the
// range too. Keys refused on the stored number leave nothing to drop: the
// number shown is the stored one, and a step steps from it at once. An arrow
// is enabled exactly when its step does something, and a click on a greyed
// one does nothing (the caret stays in the field). Escape
// drops what was typed and not yet taken; with nothing typed it is the
// window's key.
//
// When a refused key stops counting, from the user's side:
// - A key the field refuses or drops (a digit past the range, a letter, a
//   blank it trims at the caret, a paste it cuts short) changes nothing on
//   screen, or not all the key asked for, and is no undo step: the number is
//   unfinished from then on.
// - Keys added at the caret after a refusal, with nothing selected, leave it
//   unfinished: the user typed past a key the field did not take.
// - A correction ends the refusal: a deletion that removes characters
//   (Backspace, Delete, Cut), or keys typed or pasted over a selection, also
//   when the text comes out as it was. A blank typed over a selection is such
//   a correction: it deletes what was selected, and only the blank is
//   dropped. The number then counts as typed.
// - A key the field takes ends the redo branch, also when the text comes out
//   as it was; it is an undo step only when the text changed. Characters
//   typed one after another are one step (the first may replace a
//   selection); so are Backspaces, and Deletes. A selection, a caret moved
//   away, an undo or redo, or another kind of edit begins a new step.
// - Ctrl+Z and Ctrl+Y (and the platform's Redo) bring back each state with
//   its own refusal. Every finished edit (Return, leaving the field, a step,
//   any value or text the program sets that changes what is shown) starts
//   the history afresh. With nothing of its own to undo or redo, the keys
//   are the window's.
class TSpinEdit : public QSpinBox {
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // Text typed that the value does not hold yet.
    bool Getippt() const;
    // The number is unfinished (emptied, half-typed, a key refused since the
    // last correction): taking it shows the value again.
    bool Unfertig() const;
    // Takes what was typed (valueChanged when the value differs).
    void Uebernehmen();
    // Drops what was typed: the value shows again, selected.
    void Verwerfen();
    // The field dropped unfinished text because a click or a shortcut moved
    // the focus to ziel, and the focus has stayed there since.
    bool VerworfenFuer(const QWidget* ziel) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    StepEnabled stepEnabled() const override;
    void stepBy(int steps) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Where the caret is, and what is selected.
    struct Auswahl {
        int Anfang = -1; // nothing selected
        int Laenge = 0;
        int Caret = 0;
        static Auswahl Von(const QLineEdit& edit);
        void Zeigen(QLineEdit& edit) const;
    };
    // The kinds of key whose runs make one step.
    enum class Art { Sonst, Tippen, Ruecktaste, Entfernen };
    // A state of the typing history.
    struct Zustand {
        QString Text;
        // Right after the edit that led here: a redo shows it.
        Auswahl Danach;
        // When the next edit began: an undo back here shows it.
        Auswahl Davor;
        // A key was refused here since the last correction.
        bool Abgelehnt = false;
    };

    // The number the text reads as, as the spin itself reads it (its fix-up
    // included); none for text no fix-up makes a number of the range.
    std::optional<int> GetippteZahl() const;
    // Unfinished text that differs from the stored number: a step drops it.
    bool Verwerfbar() const;
    // The value shows again, without a signal: it has not changed.
    void WertZeigen();
    // The edit is finished (Return, leaving the field, a step): the text's
    // undo history starts afresh, the line edit's own too.
    void GeschichteLoeschen();
    // The history starts from the text shown.
    void GeschichteBeginnen();
    const Zustand& Aktuell() const { return geschichte_[stand_]; }
    Zustand& Aktuell() { return geschichte_[stand_]; }
    bool KannZurueck() const { return Abgeglichen() && stand_ > 0; }
    bool KannVor() const { return Abgeglichen() && stand_ + 1 < geschichte_.size(); }
    void Zurueck();
    void Vor();
    // Shows the current state's text, the caret and selection as given.
    void Zeigen(Auswahl auswahl);
    // The user changed the text (typed, deleted, cut, pasted).
    void Bearbeitet(const QString& text);
    // The line edit refused a key or cut a paste.
    void TasteAbgelehnt();
    // The history holds the text shown: every edit of the user's and the
    // field's own undo and redo keep it so. Any other text the program set
    // (a value, a range that clamps it, by whatever road): the history
    // starts afresh from it, before anything else reaches the field.
    bool Abgeglichen() const;
    void Abgleichen();

    QPointer<QWidget> verworfenFuer_;
    // Element 0 is the text the history began from; there is always one.
    std::vector<Zustand> geschichte_ = std::vector<Zustand>(1);
    std::size_t stand_ = 0;
    // The key being handled, as a kind of run (Sonst: not one that runs).
    Art taste_ = Art::Sonst;
    // The kind of run the last key the field took made, with the caret where
    // it left it; Sonst once a run cannot go on.
    Art lauf_ = Art::Sonst;
    // The field's length cut a paste: the edit reported next is refused.
    bool abgelehntFolgt_ = false;
};

// Before a command acts on what number fields show: a finished typed number
// is taken. Unfinished text, or text a field dropped as the command's own
// click or shortcut took the focus, stops the command: that field shows its
// value again, selected, with the focus, so the user sees the correction
// before anything happens; the next command applies what is shown. True
// when the command may go on.
bool ZahlenFertig(std::initializer_list<TSpinEdit*> felder, const QWidget* befehl);
