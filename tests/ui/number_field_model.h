#pragma once

// What a number field (editors/spin_edit.h) promises, as a small model of its
// own that shares no code with the field: what each key does to the text, the
// caret and selection, the number stored, whether the typed number is
// unfinished, and the field's own undo steps. The field is a line edit that
// takes a key only when the text it makes is still a number of the range or
// on its way to one (blanks at either end dropped), and refuses it otherwise.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class FieldKey {
    Character, // a digit, a letter or a blank: what it types is FieldPress::Char
    Backspace,
    Delete,
    SelectAll,
    Home,
    End,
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
    FieldKey Key = FieldKey::Character;
    char Char = 0;
    // As a key sequence reads: "5", "<Space>", "<Ctrl+Z>".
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
    // Typed text that is no number of the range, or one a refused key left.
    bool Unfinished() const;
    // An arrow key (+1 up, -1 down) does something: it drops unfinished text
    // or steps the number.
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
    enum class Edit { Other, Typing, Backspace, Delete };
    struct UndoState {
        QString Text;
        FieldSelection After; // right after the edit: a redo shows it
        FieldSelection Before; // when the next edit began: an undo shows it
        Edit Kind = Edit::Other;
        bool Refused = false;
    };
    enum class Validity { Invalid, Intermediate, Acceptable };

    Validity Validate(const QString& text) const;
    std::optional<int> Number() const;
    void Change(const QString& candidate, int caret, Edit kind);
    void Arrow(int steps);
    void ShowValue();
    void Restart();

    int minimum_;
    int maximum_;
    int value_;
    QString text_;
    FieldSelection selection_;
    std::vector<UndoState> history_;
    std::size_t current_ = 0;
    bool focus_ = true;
    bool finished_ = false;
    int windowUndos_ = 0;
    int windowRedos_ = 0;
};
