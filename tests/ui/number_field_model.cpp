#include "number_field_model.h"

#include <algorithm>

namespace {

constexpr int PageSteps = 10;
// More significant digits than any range here holds.
constexpr qsizetype LongestNumber = 9;

FieldSelection Caret(int caret)
{
    return {-1, 0, caret};
}

// The field selects its number from the end back to the start.
FieldSelection All(const QString& text)
{
    return text.isEmpty() ? Caret(0) : FieldSelection{0, static_cast<int>(text.size()), 0};
}

} // namespace

std::string FieldPress::Name() const
{
    switch (Key) {
    case FieldKey::Character: return Char == ' ' ? "<Space>" : std::string(1, Char);
    case FieldKey::Backspace: return "<Backspace>";
    case FieldKey::Delete: return "<Del>";
    case FieldKey::SelectAll: return "<Ctrl+A>";
    case FieldKey::Home: return "<Home>";
    case FieldKey::End: return "<End>";
    case FieldKey::Undo: return "<Ctrl+Z>";
    case FieldKey::Redo: return "<Ctrl+Y>";
    case FieldKey::Up: return "<Up>";
    case FieldKey::Down: return "<Down>";
    case FieldKey::PageUp: return "<PgUp>";
    case FieldKey::PageDown: return "<PgDown>";
    case FieldKey::Return: return "<Return>";
    case FieldKey::Tab: return "<Tab>";
    }
    return "?";
}

std::string FieldSelection::Name() const
{
    const std::string caret = "caret " + std::to_string(Caret);
    return Start < 0 ? caret : caret + ", " + std::to_string(Length) + " selected from " + std::to_string(Start);
}

NumberFieldModel::NumberFieldModel(int minimum, int maximum, int value, FieldSelection shown)
    : minimum_(minimum)
    , maximum_(maximum)
    , value_(value)
    , text_(QString::number(value))
    , selection_(shown)
{
    Restart();
}

NumberFieldModel::Validity NumberFieldModel::Validate(const QString& text) const
{
    const QString number = text.trimmed();
    if (number.isEmpty())
        return Validity::Intermediate;
    if (!std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return Validity::Invalid;
    qsizetype first = 0;
    while (first + 1 < number.size() && number.at(first) == u'0')
        ++first;
    if (number.size() - first > LongestNumber)
        return Validity::Invalid;
    const int n = number.mid(first).toInt();
    if (n > maximum_)
        return Validity::Invalid;
    return n < minimum_ ? Validity::Intermediate : Validity::Acceptable;
}

std::optional<int> NumberFieldModel::Number() const
{
    if (Validate(text_) != Validity::Acceptable)
        return std::nullopt;
    return text_.trimmed().toInt();
}

bool NumberFieldModel::Typed() const
{
    return text_.trimmed() != QString::number(value_);
}

bool NumberFieldModel::Unfinished() const
{
    return Typed() && (history_[current_].Refused || !Number());
}

bool NumberFieldModel::StepDoesSomething(int direction) const
{
    if (Unfinished())
        return true;
    const int from = Typed() ? *Number() : value_;
    return direction > 0 ? from < maximum_ : from > minimum_;
}

void NumberFieldModel::ShowValue()
{
    text_ = QString::number(value_);
    selection_ = All(text_);
}

void NumberFieldModel::Restart()
{
    history_.assign(1, UndoState{text_, selection_, selection_, Edit::Other, false});
    current_ = 0;
}

void NumberFieldModel::Change(const QString& candidate, int caret, Edit kind)
{
    // A refused key leaves text, caret and selection as they were, and the
    // number as it is now unfinished.
    if (Validate(candidate) == Validity::Invalid) {
        history_[current_].Refused = true;
        return;
    }
    // The field drops blanks at either end; the caret moves back by as many.
    const QString text = candidate.trimmed();
    caret = std::clamp(caret - static_cast<int>(candidate.size() - text.size()), 0, static_cast<int>(text.size()));
    if (text.size() != candidate.size())
        kind = Edit::Other;
    const FieldSelection at = selection_;
    selection_ = Caret(caret);
    // A key that leaves the text as it was is no step of its own.
    if (text == text_)
        return;
    // The same key again, with the caret where the last edit left it and
    // nothing selected, continues that step; the steps undone are gone.
    const UndoState& last = history_[current_];
    const bool goesOn = current_ > 0 && kind != Edit::Other && kind == last.Kind && at.Start < 0
        && at.Caret == last.After.Caret;
    history_.resize(current_ + 1);
    if (!goesOn) {
        history_.emplace_back();
        ++current_;
    }
    history_[current_] = UndoState{text, selection_, selection_, kind, false};
    text_ = text;
}

void NumberFieldModel::Arrow(int steps)
{
    if (Unfinished()) {
        ShowValue();
        Restart();
        return;
    }
    if (!StepDoesSomething(steps))
        return;
    const int from = Typed() ? *Number() : value_;
    value_ = std::clamp(from + steps, minimum_, maximum_);
    ShowValue();
    Restart();
    finished_ = true;
}

void NumberFieldModel::Press(const FieldPress& press)
{
    finished_ = false;
    QString text = text_;
    int caret = selection_.Caret;
    const bool selected = selection_.Start >= 0;
    if (selected && (press.Key == FieldKey::Character || press.Key == FieldKey::Backspace || press.Key == FieldKey::Delete)) {
        text.remove(selection_.Start, selection_.Length);
        caret = selection_.Start;
    }
    switch (press.Key) {
    case FieldKey::Character:
        text.insert(caret, QChar::fromLatin1(press.Char));
        Change(text, caret + 1, Edit::Typing);
        break;
    case FieldKey::Backspace:
        if (selected)
            Change(text, caret, Edit::Other);
        else if (caret > 0)
            Change(text.remove(caret - 1, 1), caret - 1, Edit::Backspace);
        break;
    case FieldKey::Delete:
        if (selected)
            Change(text, caret, Edit::Other);
        else if (caret < text.size())
            Change(text.remove(caret, 1), caret, Edit::Delete);
        break;
    case FieldKey::SelectAll: selection_ = All(text_); break;
    case FieldKey::Home: selection_ = Caret(0); break;
    case FieldKey::End: selection_ = Caret(static_cast<int>(text_.size())); break;
    case FieldKey::Undo:
        if (CanUndo()) {
            --current_;
            text_ = history_[current_].Text;
            selection_ = history_[current_].Before;
        } else {
            ++windowUndos_;
        }
        break;
    case FieldKey::Redo:
        if (CanRedo()) {
            ++current_;
            text_ = history_[current_].Text;
            selection_ = history_[current_].After;
        } else {
            ++windowRedos_;
        }
        break;
    case FieldKey::Up: Arrow(1); break;
    case FieldKey::Down: Arrow(-1); break;
    case FieldKey::PageUp: Arrow(PageSteps); break;
    case FieldKey::PageDown: Arrow(-PageSteps); break;
    case FieldKey::Return:
    case FieldKey::Tab: {
        // Unfinished text is dropped; a finished number is taken.
        const bool unfinished = Unfinished();
        if (!unfinished && Typed())
            value_ = *Number();
        finished_ = !unfinished;
        ShowValue();
        Restart();
        focus_ = press.Key == FieldKey::Return;
        break;
    }
    }
    // The caret and selection as the next edit finds them.
    history_[current_].Before = selection_;
}
