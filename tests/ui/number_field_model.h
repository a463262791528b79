#pragma once

// What a number field (editors/spin_edit.h) promises, as a small model of its
// own that shares no code with the field and knows only what a user sees and
// does: the keys, the caret, the selection and the text. It says what each
// key does to the text, the caret and selection, the number stored, whether
// the typed number is unfinished, and the field's own undo steps.
//
// The field takes a key only when the text it makes is still a number of the
// range or on its way to one (blanks at either end dropped), and refuses it
// otherwise. The rule of refusals, as users are promised it:
// - a key refused or dropped changes nothing on screen and is no undo step;
//   the number is unfinished from then on;
// - keys added at the caret with nothing selected keep it so;
// - a correction ends it: a deletion that removes characters, or keys typed
//   or pasted over a selection, also when the text comes out as it was;
// - a key taken ends the redo branch; it is a step when the text changed;
//   characters typed one after another (the caret where the last key taken
//   left it, nothing selected, no undo or redo between) join one step, the
//   first of which may have replaced a selection; so do Backspaces, and
//   Deletes;
// - undo and redo bring back each state with its own refusal; every finished
//   edit (Return, Tab, an arrow step) starts the history afresh;
// - an arrow drops unfinished text that differs from the stored number; with
//   the stored number shown (only refused keys typed on it) it steps from it
//   at once, and is enabled as that number lets it.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class FieldKey {
    Character, // a digit, a letter or a blank: what it types is FieldPress::Text
    Paste, // Ctrl+V with FieldPress::Text on the clipboard
    Cut, // Ctrl+X
    Backspace,
    Delete,
    SelectAll,
    Home,
    End,
    ShiftLeft,
    ShiftRight,
    ShiftHome,
    ShiftEnd,
    Undo,
    Redo,
    Up,
    Down,
    PageUp,
    PageDown,
    Return,
    Tab,
};

struct FieldPress {
    FieldPress(FieldKey key = FieldKey::Character, std::string text = {}) // NOLINT: keys read as {FieldKey::Tab}
        : Key(key)
        , Text(std::move(text))
    {
    }
    FieldKey Key;
    std::string Text;
    // As a key sequence reads: "5", "<Space>", "<Ctrl+Z>", "<Paste 12>".
    std::string Name() const;
};

struct FieldSelection {
    int Start = -1; // nothing selected
    int Length = 0;
    int Caret = 0;
    bool operator==(const FieldSelection&) const = default;
    std::string Name() const;
};

class NumberFieldModel {
public:
    NumberFieldModel(int minimum, int maximum, int value, FieldSelection shown);

    void Press(const FieldPress& press);

    const QString& Text() const { return text_; }
    const FieldSelection& Selection() const { return selection_; }
    int Value() const { return value_; }
    // Text typed that the value does not hold yet.
    bool Typed() const;
    // A key was refused since the last correction, or the text is no number
    // of the range.
    bool Unfinished() const;
    // An arrow key (+1 up, -1 down) does something: it drops unfinished typed
    // text or steps the number.
    bool StepDoesSomething(int direction) const;
    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < history_.size(); }
    bool HasFocus() const { return focus_; }
    // The last key finished an edit (Return, Tab, an arrow step): the field
    // may report its value, once.
    bool LastKeyFinished() const { return finished_; }
    // Ctrl+Z and Ctrl+Y that the field had nothing of its own for: the
    // window's Undo and Redo.
    int WindowUndos() const { return windowUndos_; }
    int WindowRedos() const { return windowRedos_; }

private:
    // The keys whose runs join one step.
    enum class Run { None, Typing, Backspace, Delete };
    struct Step {
        QString Text;
        bool Refused = false;
        FieldSelection After; // right after the key that made it: a redo shows it
        FieldSelection Before; // when the next key came: an undo shows it
    };
    enum class Validity { Invalid, Intermediate, Acceptable };

    Validity Validate(const QString& text) const;
    std::optional<int> Number() const;
    // A key that would make the text candidate, with the caret behind what it
    // inserted; over: it replaced a selection.
    void Edit(const QString& candidate, int caret, Run run, bool over);
    void Refuse();
    void Select(int anchor, int caret);
    int Anchor() const;
    void Arrow(int steps);
    void ShowValue();
    void Restart();

    int minimum_;
    int maximum_;
    int value_;
    QString text_;
    FieldSelection selection_;
    std::vector<Step> history_;
    std::size_t current_ = 0;
    Run run_ = Run::None;
    int runCaret_ = 0;
    bool focus_ = true;
    bool finished_ = false;
    int windowUndos_ = 0;
    int windowRedos_ = 0;
};
