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

// A whole number typed or stepped with the arrows. What is typed counts once
// the edit is finished: when the field is left (Tab, a click elsewhere, its
// menu opened, its page switched away), with Return, or when its owner takes
// it (Uebernehmen). valueChanged then fires once for the finished edit, never
// for an unfinished number: one emptied, half-typed, or typed with a key the
// field refused (the "1" left of "13" in a month is not what the user typed).
// A field left with unfinished text shows its value again, and Return on such
// text shows the value again, selected, and goes no further (a dialog's
// default button does not fire). An arrow step (key, wheel or button) is a
// finished edit of its own; after a typed number it steps from that number,
// and unfinished text it drops, showing the value again, at the ends of the
// range too. Escape drops what was typed and not yet taken; with nothing
// typed it is the window's key. The field keeps its own undo history of the
// typing while a number is being typed: Ctrl+Z and Ctrl+Y (and the
// platform's Redo) undo and redo it step by step, the characters typed one
// after another being one step, and each step brings back whether a key was
// refused in it; a key that leaves the text as it was (a blank, which the
// number drops) is no step. Every finished edit, a step and a value the
// program sets among them, starts the history afresh. With nothing of its
// own to undo or redo, the keys are the window's.
class TSpinEdit : public QSpinBox {
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // Text typed that the value does not hold yet.
    bool Getippt() const;
    // Text typed that is no finished number of the range (emptied,
    // half-typed, a key refused): taking it shows the value again.
    bool Unfertig() const;
    // Takes what was typed (valueChanged when the value differs).
    void Uebernehmen();
    // Drops what was typed: the value shows again, selected.
    void Verwerfen();
    // The field dropped unfinished text because a click or a shortcut moved
    // the focus to ziel, and the focus has stayed there since.
    bool VerworfenFuer(const QWidget* ziel) const;
    // A value the program sets is a finished edit: the typing before it is
    // no longer undone. QSpinBox::setValue is not virtual: the field's
    // owners set values through the field's own type.
    void setValue(int wert);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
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
    // What an edit did: the same key again continues a step.
    enum class Art { Sonst, Tippen, Ruecktaste, Entfernen };
    // A state of the typing history.
    struct Zustand {
        QString Text;
        // Right after the edit that led here: a redo shows it.
        Auswahl Danach;
        // When the next edit began: an undo back here shows it.
        Auswahl Davor;
        Art Letzte = Art::Sonst;
        // A key was refused in this state: its number is unfinished.
        bool Abgelehnt = false;
    };

    // The number the text reads as, as the spin itself reads it (its fix-up
    // included); none for text no fix-up makes a number of the range.
    std::optional<int> GetippteZahl() const;
    // The value shows again, without a signal: it has not changed.
    void WertZeigen();
    // The edit is finished (Return, leaving the field, a step, a value the
    // program set): the text's undo history starts afresh.
    void GeschichteLoeschen();
    // The history starts from the text shown.
    void GeschichteBeginnen();
    const Zustand& Aktuell() const { return geschichte_[stand_]; }
    Zustand& Aktuell() { return geschichte_[stand_]; }
    bool KannZurueck() const { return stand_ > 0; }
    bool KannVor() const { return stand_ + 1 < geschichte_.size(); }
    void Zurueck();
    void Vor();
    // Shows the current state's text, the caret and selection as given.
    void Zeigen(Auswahl auswahl);
    // What the edit from the state vorher to the text nachher did.
    static Art ArtDerAenderung(const Zustand& vorher, const QString& nachher, int caretNachher);
    // The user changed the text (typed, deleted, pasted).
    void Bearbeitet(const QString& text);
    // The line edit refused a key or cut a paste.
    void TasteAbgelehnt();

    QPointer<QWidget> verworfenFuer_;
    // Element 0 is the value the history began from.
    std::vector<Zustand> geschichte_;
    std::size_t stand_ = 0;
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
