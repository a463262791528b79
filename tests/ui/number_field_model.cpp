/*
 * Models what a number field does with each key, without sharing code with the field. Press works
 * out the text as it would be with the selection taken out and the caret placed there. Keys that
 * change the text go through Edit, which validates the new text, trims blanks, and keeps the undo
 * history. Arrow keys, Return and Tab finish an edit: they store value_, show it fully selected,
 * and start the history afresh. Number, Typed and Unfinished are all derived from text_, value_
 * and the refusal flag of the current history step. The Name functions turn keys and selections
 * into readable text for test messages.
 */
#include "number_field_model.h"

#include <algorithm>
#include <cstdlib>

namespace {

// PageUp and PageDown move the number by this many units, where Up and Down move it by one.
constexpr int PageSteps = 10;
// More significant digits than any range here holds.
constexpr qsizetype LongestNumber = 9;

// A Start of -1 marks that nothing is selected; only the caret position counts.
FieldSelection Caret(int caret)
{
    return {-1, 0, caret};
}

// The field selects its number from the end back to the start.
FieldSelection All(const QString& text)
{
    // Empty text has nothing to select, so it gets a plain caret at 0. A zero-length selection
    // with Start 0 would count as a selection in Press.
    return text.isEmpty() ? Caret(0) : FieldSelection{0, static_cast<int>(text.size()), 0};
}

int Size(const QString& text)
{
    return static_cast<int>(text.size());
}

} // namespace

// A character key shows its own text, except a single blank, which shows as "<Space>" so it can be
// seen in a message.
std::string FieldPress::Name() const
{
    switch (Key) {
    case FieldKey::Character: return Text == " " ? "<Space>" : Text;
    case FieldKey::Paste: return "<Paste " + Text + ">";
    case FieldKey::Cut: return "<Ctrl+X>";
    case FieldKey::Backspace: return "<Backspace>";
    case FieldKey::Delete: return "<Del>";
    case FieldKey::SelectAll: return "<Ctrl+A>";
    case FieldKey::Home: return "<Home>";
    case FieldKey::End: return "<End>";
    case FieldKey::ShiftLeft: return "<Shift+Left>";
    case FieldKey::ShiftRight: return "<Shift+Right>";
    case FieldKey::ShiftHome: return "<Shift+Home>";
    case FieldKey::ShiftEnd: return "<Shift+End>";
    case FieldKey::Undo: return "<Ctrl+Z>";
    case FieldKey::Redo: return "<Ctrl+Y>";
    case FieldKey::Up: return "<Up>";
    case FieldKey::Down: return "<Down>";
    case FieldKey::PageUp: return "<PgUp>";
    case FieldKey::PageDown: return "<PgDown>";
    case FieldKey::Return: return "<Return>";
    case FieldKey::Tab: return "<Tab>";
    }
    // This is reached only for a FieldKey value that none of the cases above lists.
    return "?";
}

std::string FieldSelection::Name() const
{
    const std::string caret = "caret " + std::to_string(Caret);
    // Gives, for example, "caret 0" with nothing selected, or "caret 1, 2 selected from 1".
    return Start < 0 ? caret : caret + ", " + std::to_string(Length) + " selected from " + std::to_string(Start);
}

NumberFieldModel::NumberFieldModel(int minimum, int maximum, int value, FieldSelection shown)
    : minimum_(minimum)
    , maximum_(maximum)
    , value_(value)
    , text_(QString::number(value))
    , selection_(shown)
{
    // Restart gives the history its first step, made from the initial text and selection.
    // Unfinished and Press index history_[current_], so that step must exist before any key
    // arrives.
    Restart();
}

// Validate has three outcomes. Empty or blank text is Intermediate, because more typing can still
// make a number. Any character other than a digit, including a minus sign or an inner blank, is
// Invalid. A number above the maximum is Invalid. A number below the minimum is Intermediate: with
// a minimum of 5, "1" can still grow into "15".
NumberFieldModel::Validity NumberFieldModel::Validate(const QString& text) const
{
    const QString number = text.trimmed();
    if (number.isEmpty())
        return Validity::Intermediate;
    if (!std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return Validity::Invalid;
    qsizetype first = 0;
    // Leading zeros are skipped but the last digit is always kept, so "0007" is measured as "7"
    // and "000" as "0". Limiting to nine significant digits means toInt only ever sees a value
    // that fits in an int.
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
    // Number gives a value only for Acceptable text. A number below the minimum therefore has no
    // value yet.
    if (Validate(text_) != Validity::Acceptable)
        return std::nullopt;
    return text_.trimmed().toInt();
}

bool NumberFieldModel::Typed() const
{
    // Typed compares the trimmed text with the canonical decimal form of the stored number, so
    // "007" shown for a stored 7 counts as typed.
    return text_.trimmed() != QString::number(value_);
}

bool NumberFieldModel::Unfinished() const
{
    return history_[current_].Refused || !Number();
}

bool NumberFieldModel::StepDoesSomething(int direction) const
{
    // Unfinished typed text is dropped by an arrow key, so the key always does something. In every
    // other case the dereference below relies on the shown text being a number of the range.
    if (Unfinished() && Typed())
        return true;
    const int from = *Number();
    // At the maximum, Up does nothing, and at the minimum, Down does nothing.
    return direction > 0 ? from < maximum_ : from > minimum_;
}

void NumberFieldModel::ShowValue()
{
    text_ = QString::number(value_);
    selection_ = All(text_);
}

void NumberFieldModel::Restart()
{
    // After a restart the next key cannot join an earlier run, and undo cannot reach back behind
    // the finished edit.
    history_.assign(1, Step{text_, false, selection_, selection_});
    current_ = 0;
    run_ = Run::None;
}

int NumberFieldModel::Anchor() const
{
    // With nothing selected, the anchor is the caret itself. Otherwise it is the end of the
    // selection away from the caret: Start 1, Length 2 and Caret 1 give an anchor of 3.
    if (selection_.Start < 0)
        return selection_.Caret;
    return selection_.Caret == selection_.Start ? selection_.Start + selection_.Length : selection_.Start;
}

void NumberFieldModel::Select(int anchor, int caret)
{
    // The anchor and caret may come in either order: an anchor of 3 and a caret of 1 give Start 1,
    // Length 2, Caret 1.
    selection_ = anchor == caret ? Caret(caret) : FieldSelection{std::min(anchor, caret), std::abs(anchor - caret), caret};
}

void NumberFieldModel::Refuse()
{
    // The flag sits on the current step, so Unfinished holds until a correction clears it, and
    // undo or redo bring it back together with its step.
    history_[current_].Refused = true;
}

void NumberFieldModel::Edit(const QString& candidate, int caret, Run run, bool over)
{
    // Refused: text, caret and selection stay as they were.
    if (Validate(candidate) == Validity::Invalid) {
        Refuse();
        return;
    }
    // The field drops blanks at either end; the caret moves back by as many.
    const QString text = candidate.trimmed();
    // The caret moves back by the number of blanks that were dropped. Typing a blank in front of
    // "12" gives the candidate " 12" with the caret at 1; the text becomes "12" and the caret 0.
    caret = std::clamp(caret - (Size(candidate) - Size(text)), 0, Size(text));
    // The selection from before the key decides below whether this key may join the previous run.
    const FieldSelection before = selection_;
    // The new caret is set before the check that follows, so a key whose blank was dropped still
    // moves the caret.
    selection_ = Caret(caret);
    if (text == text_ && !over) {
        // A blank dropped: nothing on screen changed.
        Refuse();
        return;
    }
    // Taken: the steps undone are gone.
    history_.resize(current_ + 1);
    // Only a key that is not a correction keeps the current refusal. A deletion, or a key typed
    // over a selection, clears it.
    const bool correction = over || text.size() < text_.size();
    const bool refused = !correction && history_[current_].Refused;
    // The text can only be the same here when the key replaced a selection with the same
    // characters. No step is added, but the refusal flag is updated and the run ends.
    if (text == text_) {
        history_[current_].Refused = refused;
        run_ = Run::None;
        return;
    }
    // Keys join one step only when they are of the same kind, nothing was selected before the key,
    // and the caret stands where the last taken key left it. Typing "1" and then "2" at the end
    // makes one step, and one undo removes both.
    const bool joins = run != Run::None && run == run_ && before.Start < 0 && before.Caret == runCaret_;
    if (!joins) {
        history_.emplace_back();
        ++current_;
    }
    // After and Before both start as the new selection; Before is overwritten at the end of Press
    // by the selection the next key finds.
    history_[current_] = Step{text, refused, selection_, selection_};
    text_ = text;
    run_ = run;
    runCaret_ = caret;
}

void NumberFieldModel::Arrow(int steps)
{
    // With the stored number shown, a refused key left nothing to drop.
    if (Unfinished() && Typed()) {
        // Dropping typed text only restores the stored number: it is not a finished edit, so
        // finished_ stays false.
        ShowValue();
        Restart();
        return;
    }
    if (!StepDoesSomething(steps))
        return;
    // The result is limited to the range: with a stored 95 and a maximum of 99, PageUp gives 99
    // rather than 105.
    value_ = std::clamp(*Number() + steps, minimum_, maximum_);
    ShowValue();
    Restart();
    finished_ = true;
}

void NumberFieldModel::Press(const FieldPress& press)
{
    // finished_ is cleared on every key, so LastKeyFinished reports only the key just pressed.
    finished_ = false;
    const bool selected = selection_.Start >= 0;
    // The text with the selection taken out, and where the caret is then.
    QString rest = text_;
    int at = selection_.Caret;
    if (selected) {
        rest.remove(selection_.Start, selection_.Length);
        at = selection_.Start;
    }
    switch (press.Key) {
    case FieldKey::Character:
    case FieldKey::Paste: {
        const QString typed = QString::fromStdString(press.Text);
        // A paste is never part of a typing run, so it always makes a step of its own. over
        // records whether it replaced a selection.
        const Run run = press.Key == FieldKey::Character ? Run::Typing : Run::None;
        Edit(QString(rest).insert(at, typed), at + Size(typed), run, selected);
        break;
    }
    case FieldKey::Cut:
        // Cut without a selection does nothing.
        if (selected)
            Edit(rest, at, Run::None, true);
        break;
    case FieldKey::Backspace:
        if (selected)
            Edit(rest, at, Run::None, true);
        else if (at > 0)
            Edit(QString(rest).remove(at - 1, 1), at - 1, Run::Backspace, false);
        break;
    case FieldKey::Delete:
        if (selected)
            Edit(rest, at, Run::None, true);
        else if (at < Size(rest))
            Edit(QString(rest).remove(at, 1), at, Run::Delete, false);
        break;
    case FieldKey::SelectAll: selection_ = All(text_); break;
    case FieldKey::Home: selection_ = Caret(0); break;
    case FieldKey::End: selection_ = Caret(Size(text_)); break;
    case FieldKey::ShiftLeft:
        if (selection_.Caret > 0)
            Select(Anchor(), selection_.Caret - 1);
        break;
    case FieldKey::ShiftRight:
        if (selection_.Caret < Size(text_))
            Select(Anchor(), selection_.Caret + 1);
        break;
    // The spin selects from the caret to the start or the end, whatever was
    // selected before; at that end already, nothing changes.
    case FieldKey::ShiftHome:
        if (selection_.Caret > 0)
            Select(selection_.Caret, 0);
        break;
    case FieldKey::ShiftEnd:
        if (selection_.Caret < Size(text_))
            Select(selection_.Caret, Size(text_));
        break;
    case FieldKey::Undo:
        // Undo moves to the step before and shows its text with the caret as it was when the next
        // key came. The refusal flag comes back with the step. With no step of the field's own
        // left, the key counts as the window's Undo.
        if (CanUndo()) {
            --current_;
            text_ = history_[current_].Text;
            selection_ = history_[current_].Before;
            run_ = Run::None;
        } else {
            ++windowUndos_;
        }
        break;
    case FieldKey::Redo:
        if (CanRedo()) {
            // Redo shows the selection from right after the step was made, which is the After of
            // that step.
            ++current_;
            text_ = history_[current_].Text;
            selection_ = history_[current_].After;
            run_ = Run::None;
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
        // Only a finished number is stored; unfinished text leaves value_ as it was and is
        // replaced by the stored number.
        if (!unfinished)
            value_ = *Number();
        finished_ = !unfinished;
        ShowValue();
        Restart();
        // Return leaves the focus in the field, while Tab moves it away.
        focus_ = press.Key == FieldKey::Return;
        break;
    }
    }
    // The caret and selection as the next key finds them.
    history_[current_].Before = selection_;
}
