#pragma once

#include <QFrame>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;

// The field an editor was opened for: the editing state (field code without
// the part bits, row, column, channel and program) at the moment it was shown.
struct TEditZiel {
    uint32_t Feld = 0;
    uint16_t Zeile = 0;
    uint16_t Spalte = 0;
    uint8_t Kanal = 0;
    uint8_t Programm = 0;
    bool operator==(const TEditZiel&) const = default;
};
TEditZiel AktEditZiel();

// Common ground of the four popup value editors: the replaceable handlers
// that each owner assigns when its page is shown, the key filter of the inner
// edits, Enter, and leaving the editor.
//
// An editor is bound to the field it was shown for (Zeigen / Fokussieren).
// It reports a change only while the editing state still names that field,
// so a value typed for one row never lands in another row, channel or
// program after the state moved on; SetEingabe calls Abschliessen first,
// which stores what was typed into the field it was typed for.
class TPopupEditor : public QFrame {
public:
    explicit TPopupEditor(QWidget* parent = nullptr);

    std::function<void()> OnChange;
    std::function<void()> OnEditReturn;
    // Del of the main block or the keypad while the user types: called before
    // the edit deletes its own character.
    std::function<void()> OnDelete;

    // Takes what was typed into the field the editor was shown for, then
    // unbinds the editor. Does nothing when it is not bound.
    void Abschliessen();
    // Forgets the field without storing what was typed: the project it
    // belonged to is gone.
    void Loesen() { ziel_.reset(); }
    bool Gebunden() const { return ziel_.has_value(); }
    const std::optional<TEditZiel>& Ziel() const { return ziel_; }

    // The key filter: may this character be typed?
    virtual bool ZeichenErlaubt(QChar c) const = 0;

    // While OnChange runs for an arrow step: the run of steps it belongs to
    // (one arrow clicked or held, one step after another on one open editor,
    // which make one change); 0 for any other change.
    static uint64_t SchrittLauf() { return aktiverLauf_; }

protected:
    // Binds the editor to the field now being edited.
    void Binden();
    // Fires OnChange when the editor is still bound to the field being edited;
    // schritt for an arrow step, which goes on the run of steps before it.
    void Aendern(bool schritt = false);
    void FilterKeys(QLineEdit* edit);

    // The rule for leaving the editor: take the typed value if it differs.
    virtual void Uebernehmen() = 0;
    virtual void EnterGedrueckt() = 0;
    // A key the editor handles itself before the filter; true when consumed.
    virtual bool SonderTaste(QChar) { return false; }
    virtual void MausAufEdit(QLineEdit*) {}
    // Whether the focus widget still belongs to the editor.
    virtual bool GehoertDazu(const QWidget* w) const;
    virtual void Verlassen() { Uebernehmen(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

    void hideEvent(QHideEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    QPointer<QWidget> herkunft_;

    std::optional<TEditZiel> ziel_;
    bool abschliessend_ = false;
    // The run of arrow steps going on, 0 when the last thing was no step.
    uint64_t lauf_ = 0;
    static uint64_t laufZaehler_;
    static uint64_t aktiverLauf_;
};
