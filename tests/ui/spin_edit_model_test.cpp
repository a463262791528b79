// A number field driven by seeded random keys and checked after every key
// against a model of what it promises (number_field_model.h): what it shows,
// whether the number is unfinished, what it stores and reports, its own undo
// steps and the window's Undo and Redo. A failing sequence is cut to the
// shortest one that still fails before it is reported.

#include "editors/spin_edit.h"
#include "number_field_model.h"
#include "window_fixture.h"
#include "windows/window_keyboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Enough sequences that each key meets each state of the field many times.
constexpr int SequencesPerField = 2000;
// Each random sequence has 1 to this many keys, drawn evenly, plus a final Tab or Return, so a
// sequence runs to at most 17 keys.
constexpr int LongestSequence = 16;
// Distinct faults shown for a field before its sequences stop.
constexpr std::size_t ReportsPerField = 6;

// The field, with the arrows' state open to the test.
class Field : public TSpinEdit {
public:
    using TSpinEdit::TSpinEdit;
    // stepEnabled() is protected in the spin box, so the subclass exposes it: a positive direction
    // tests the up flag, any other the down flag, and a nonzero mask gives true.
    bool CanStep(int direction) const { return stepEnabled() & (direction > 0 ? StepUpEnabled : StepDownEnabled); }
};

// What the field shows and did after a key.
struct Seen {
    QString Text;
    FieldSelection Selection;
    int Value = 0;
    bool Unfinished = false;
    // Filled in only while the field has the keyboard, as are Up and Down; otherwise all four stay
    // false.
    bool OwnUndo = false;
    bool OwnRedo = false;
    bool Up = false;
    bool Down = false;
    bool Focus = false;
    QList<int> Reported; // valueChanged during the key
    // The stored number before the key, so the report check can tell whether a valueChanged was
    // due.
    int ValueBefore = 0;
    // Counts since Run reset them for this sequence, not for the current key alone.
    int WindowUndos = 0;
    int WindowRedos = 0;
};

std::string Show(bool b)
{
    return b ? "yes" : "no";
}

std::string Show(const QString& s)
{
    return '"' + s.toStdString() + '"';
}

std::string Show(const QList<int>& values)
{
    std::string s = "[";
    for (int v : values)
        s += (s.size() > 1 ? " " : "") + std::to_string(v);
    return s + "]";
}

// Each invariant: empty when the field keeps it, else what differs.
struct Invariant {
    const char* Name;
    std::function<std::optional<std::string>(const Seen&, const NumberFieldModel&)> Differs;
};

// Works for any T with == and a Show overload; the Seen fields and the model's getters must be of
// the same type.
template <typename T> std::optional<std::string> Compare(const T& field, const T& model)
{
    if (field == model)
        return std::nullopt;
    return "the field: " + Show(field) + ", the model: " + Show(model);
}

std::optional<std::string> CompareSelection(const FieldSelection& field, const FieldSelection& model)
{
    if (field == model)
        return std::nullopt;
    return "the field: " + field.Name() + ", the model: " + model.Name();
}

// Checked in this order after each key, and only the first that differs is returned, so the order
// decides which fault a sequence is reported under, and Shortest matches later runs by that Name.
const Invariant Invariants[] = {
    {"shows the model's text", [](const Seen& s, const NumberFieldModel& m) { return Compare(s.Text, m.Text()); }},
    {"has the model's caret and selection",
        [](const Seen& s, const NumberFieldModel& m) {
            // The caret and selection count only while the model has the keyboard; after Tab the
            // field's selection is not compared.
            return m.HasFocus() ? CompareSelection(s.Selection, m.Selection()) : std::nullopt;
        }},
    {"is unfinished when the model is",
        [](const Seen& s, const NumberFieldModel& m) { return Compare(s.Unfinished, m.Unfinished()); }},
    {"stores the model's number",
        [](const Seen& s, const NumberFieldModel& m) {
            return s.Value == m.Value() ? std::nullopt
                                        : std::optional("the field: " + std::to_string(s.Value)
                                            + ", the model: " + std::to_string(m.Value()));
        }},
    {"reports a finished edit once, with the number stored",
        [](const Seen& s, const NumberFieldModel& m) -> std::optional<std::string> {
            // Whether the model's number differs from the one stored before the key.
            const bool changed = m.Value() != s.ValueBefore;
            // No signal is allowed only if the number did not change; otherwise exactly one signal
            // carrying the model's number is required, and it must be due to a change or to a key
            // the model says finished an edit. With 9 stored, "5" and then Return giving [5]
            // passes; [5 5] or [9] fails.
            const bool allowed = s.Reported.isEmpty() ? !changed
                                                      : (changed || m.LastKeyFinished()) && s.Reported == QList<int>{m.Value()};
            if (allowed)
                return std::nullopt;
            return "reported " + Show(s.Reported) + ", the model stores " + std::to_string(m.Value());
        }},
    {"has a step of its own to undo when the model has",
        [](const Seen& s, const NumberFieldModel& m) {
            return m.HasFocus() ? Compare(s.OwnUndo, m.CanUndo()) : std::nullopt;
        }},
    {"has a step of its own to redo when the model has",
        [](const Seen& s, const NumberFieldModel& m) {
            return m.HasFocus() ? Compare(s.OwnRedo, m.CanRedo()) : std::nullopt;
        }},
    {"leaves Undo and Redo to the window when it has nothing of its own",
        [](const Seen& s, const NumberFieldModel& m) -> std::optional<std::string> {
            // Both totals are cumulative, so one stray or missing trigger fails every later key as
            // well.
            if (s.WindowUndos == m.WindowUndos() && s.WindowRedos == m.WindowRedos())
                return std::nullopt;
            return "the window's Undo and Redo ran " + std::to_string(s.WindowUndos) + " and "
                + std::to_string(s.WindowRedos) + " times, the model: " + std::to_string(m.WindowUndos()) + " and "
                + std::to_string(m.WindowRedos());
        }},
    {"enables an arrow when its step does something",
        [](const Seen& s, const NumberFieldModel& m) -> std::optional<std::string> {
            // With the model unfocused, the arrows are not compared; Look leaves Up and Down false
            // then.
            if (!m.HasFocus())
                return std::nullopt;
            if (auto up = Compare(s.Up, m.StepDoesSomething(1)))
                return "up: " + *up;
            if (auto down = Compare(s.Down, m.StepDoesSomething(-1)))
                return "down: " + *down;
            return std::nullopt;
        }},
    {"keeps the keyboard until Tab", [](const Seen& s, const NumberFieldModel& m) { return Compare(s.Focus, m.HasFocus()); }},
};

struct FieldRange {
    const char* Name;
    int Minimum;
    int Maximum;
    int Stored;
};

struct Failure {
    std::size_t After; // index of the key after which an invariant broke
    const char* Invariant;
    std::string Detail;
};

// Builds one sequence from a generator the caller seeds, so the same seed always gives the same
// keys.
std::vector<FieldPress> RandomKeys(std::mt19937& random)
{
    // Digits most often: they make numbers, half-typed ones and refused
    // ones; each other key now and then.
    static const std::vector<std::pair<FieldPress, int>> weighted = {
        {{FieldKey::Character, "0"}, 3}, {{FieldKey::Character, "1"}, 4}, {{FieldKey::Character, "2"}, 4},
        {{FieldKey::Character, "3"}, 3}, {{FieldKey::Character, "5"}, 2}, {{FieldKey::Character, "9"}, 3},
        {{FieldKey::Character, " "}, 3}, {{FieldKey::Character, "x"}, 2}, {{FieldKey::Paste, "1"}, 1},
        {{FieldKey::Paste, "12"}, 1}, {{FieldKey::Paste, "20"}, 1}, {{FieldKey::Paste, "2039"}, 1},
        {{FieldKey::Paste, "7x"}, 1}, {{FieldKey::Cut}, 2}, {{FieldKey::Backspace}, 4}, {{FieldKey::Delete}, 2},
        {{FieldKey::SelectAll}, 4}, {{FieldKey::Home}, 2}, {{FieldKey::End}, 2}, {{FieldKey::ShiftLeft}, 3},
        {{FieldKey::ShiftRight}, 2}, {{FieldKey::ShiftHome}, 1}, {{FieldKey::ShiftEnd}, 1}, {{FieldKey::Undo}, 5},
        {{FieldKey::Redo}, 4}, {{FieldKey::Up}, 2}, {{FieldKey::Down}, 2}, {{FieldKey::PageUp}, 1},
        {{FieldKey::PageDown}, 1}, {{FieldKey::Return}, 1},
    };
    std::vector<int> weights;
    for (const auto& w : weighted)
        weights.push_back(w.second);
    // Each key's chance is its weight over the total of 68: Undo, at 5, comes up about once in 14
    // keys, a single paste once in 68.
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> length(1, LongestSequence);
    std::vector<FieldPress> keys;
    // The length is drawn once, in the loop's start, not on each pass.
    for (int n = length(random); n > 0; --n)
        keys.push_back(weighted[pick(random)].first);
    // A coin flip picks the last key, so each sequence ends by leaving the field or by confirming
    // the text with Return.
    keys.push_back({std::bernoulli_distribution(0.5)(random) ? FieldKey::Tab : FieldKey::Return});
    return keys;
}

// Key names joined by single spaces; this string also serves, with the invariant's name, as the
// key that keeps repeated reports out.
std::string Names(const std::vector<FieldPress>& keys)
{
    std::string s;
    for (const FieldPress& k : keys)
        s += (s.empty() ? "" : " ") + k.Name();
    return s;
}

// A field of its own in a window whose Undo and Redo take the keys the
// field leaves to it, and a button that Tab moves to.
class SpinEditModelTest : public UiTest {
protected:
    // The button is what Tab moves to; the window's two actions count how often the shortcuts
    // reach the window rather than the field.
    void SetUp() override
    {
        UiTest::SetUp();
        auto* next = new QPushButton(QStringLiteral("Next"), &window_);
        next->setGeometry(10, 50, 100, 30);
        auto* undo = new QAction(&window_);
        undo->setShortcuts(QKeySequence::Undo);
        QObject::connect(undo, &QAction::triggered, [this] { ++windowUndos_; });
        // The window binds Ctrl+Y besides the platform's Redo, as the main
        // window does.
        QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
        // Ctrl+Y is appended only when the platform's Redo bindings lack it, so it is not listed
        // twice.
        if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
            redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
        auto* redo = new QAction(&window_);
        redo->setShortcuts(redoKeys);
        QObject::connect(redo, &QAction::triggered, [this] { ++windowRedos_; });
        window_.addActions({undo, redo});
        window_.resize(200, 100);
        window_.show();
        // The keys go to the application's focus widget, so the window must hold the keyboard
        // before any sequence runs.
        ASSERT_TRUE(GiveKeyboardTo(&window_));
    }

    // Whether the field takes Ctrl+key for its own history.
    bool TakesOwn(Qt::Key key) const
    {
        // A ShortcutOverride event that the widget accepts claims the key before the window's
        // shortcuts; QEvent starts out accepted, so ignore() first leaves acceptance to the field
        // alone.
        QKeyEvent e(QEvent::ShortcutOverride, key, Qt::ControlModifier);
        e.ignore();
        QApplication::sendEvent(field_, &e);
        return e.isAccepted();
    }

    // Reads the field after a key; the Ctrl+Z and Ctrl+Y probes and the arrow flags are taken only
    // while the field has the keyboard.
    Seen Look(int valueBefore) const
    {
        // The spin box's line edit holds the text, caret and selection.
        const QLineEdit* edit = field_->findChild<QLineEdit*>();
        Seen s;
        s.Text = edit->text();
        // Ordered as FieldSelection takes them: start, length, caret.
        s.Selection = {edit->selectionStart(), static_cast<int>(edit->selectionLength()), edit->cursorPosition()};
        s.Value = field_->value();
        s.Unfinished = field_->Unfertig();
        s.Focus = field_->hasFocus();
        if (s.Focus) {
            s.OwnUndo = TakesOwn(Qt::Key_Z);
            s.OwnRedo = TakesOwn(Qt::Key_Y);
            s.Up = field_->CanStep(1);
            s.Down = field_->CanStep(-1);
        }
        // Holds only this key's signals, since Run clears reported_ before each key.
        s.Reported = reported_;
        s.ValueBefore = valueBefore;
        s.WindowUndos = windowUndos_;
        s.WindowRedos = windowRedos_;
        return s;
    }

    // Maps each FieldKey onto a real key click; Paste first puts its text on the clipboard and
    // then presses Ctrl+V.
    static void Press(QWidget* w, const FieldPress& k)
    {
        switch (k.Key) {
        // A Character press carries one character; only the first of Text is typed.
        case FieldKey::Character: QTest::keyClick(w, k.Text.front()); break;
        case FieldKey::Paste:
            QGuiApplication::clipboard()->setText(QString::fromStdString(k.Text));
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            break;
        case FieldKey::Cut: QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier); break;
        case FieldKey::Backspace: QTest::keyClick(w, Qt::Key_Backspace); break;
        case FieldKey::Delete: QTest::keyClick(w, Qt::Key_Delete); break;
        case FieldKey::SelectAll: QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier); break;
        case FieldKey::Home: QTest::keyClick(w, Qt::Key_Home); break;
        case FieldKey::End: QTest::keyClick(w, Qt::Key_End); break;
        case FieldKey::ShiftLeft: QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier); break;
        case FieldKey::ShiftRight: QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier); break;
        case FieldKey::ShiftHome: QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier); break;
        case FieldKey::ShiftEnd: QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier); break;
        case FieldKey::Undo: QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); break;
        case FieldKey::Redo: QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier); break;
        case FieldKey::Up: QTest::keyClick(w, Qt::Key_Up); break;
        case FieldKey::Down: QTest::keyClick(w, Qt::Key_Down); break;
        case FieldKey::PageUp: QTest::keyClick(w, Qt::Key_PageUp); break;
        case FieldKey::PageDown: QTest::keyClick(w, Qt::Key_PageDown); break;
        case FieldKey::Return: QTest::keyClick(w, Qt::Key_Return); break;
        case FieldKey::Tab: QTest::keyClick(w, Qt::Key_Tab); break;
        }
    }

    // Types the keys into the field, which shows the number stored, after a
    // click into it; the first invariant that breaks.
    std::optional<Failure> Run(const FieldRange& range, const std::vector<FieldPress>& keys)
    {
        // A field of its own for each sequence: nothing of the last one's
        // typing is left in it.
        delete field_;
        // Deleting null on the first run does nothing; each later run drops the field the last one
        // typed into, its signal connection with it.
        field_ = new Field(&window_);
        field_->setGeometry(10, 10, 72, 24);
        field_->setRange(range.Minimum, range.Maximum);
        field_->setValue(range.Stored);
        QObject::connect(field_, &QSpinBox::valueChanged, [this](int v) { reported_ << v; });
        field_->show();
        windowUndos_ = windowRedos_ = 0;
        QLineEdit* edit = field_->findChild<QLineEdit*>();
        // A click 4 pixels in from the left, halfway down, as a user clicks into the number.
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
        if (!field_->hasFocus())
            return Failure{0, "takes the keyboard at a click", "it did not"};
        // The model starts from whatever caret and selection the click left, so both begin alike.
        NumberFieldModel model(range.Minimum, range.Maximum, range.Stored,
            {edit->selectionStart(), static_cast<int>(edit->selectionLength()), edit->cursorPosition()});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int before = field_->value();
            reported_.clear();
            // Sent to the focus widget, not to the field, so keys after a Tab reach the button as
            // a user's would.
            Press(QApplication::focusWidget(), keys[i]);
            model.Press(keys[i]);
            const Seen seen = Look(before);
            // The first broken invariant ends the run; the keys after it are not pressed.
            for (const Invariant& inv : Invariants)
                if (std::optional<std::string> d = inv.Differs(seen, model))
                    return Failure{i, inv.Name, *d};
        }
        return std::nullopt;
    }

    // The shortest sequence, one key left out at a time, that still breaks
    // the same invariant.
    std::pair<std::vector<FieldPress>, Failure> Shortest(const FieldRange& range, std::vector<FieldPress> keys, Failure failure)
    {
        // Keys after the one that broke the invariant are cut off at once.
        keys.resize(failure.After + 1);
        // Tries leaving out each key in turn; when the shorter sequence still breaks the same
        // invariant, it is cut at its new failing key and the search restarts from the first key.
        // It ends when no single key can go, each try on a fresh field.
        for (std::size_t i = 0; i < keys.size();) {
            std::vector<FieldPress> shorter = keys;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
            // An empty sequence is never run; it counts as passing.
            const std::optional<Failure> f = shorter.empty() ? std::nullopt : Run(range, shorter);
            // Compared as strings, since the first-click failure names an invariant absent from
            // the table.
            if (f && std::string(f->Invariant) == failure.Invariant) {
                shorter.resize(f->After + 1);
                keys = shorter;
                failure = *f;
                i = 0;
            } else {
                ++i;
            }
        }
        return {keys, failure};
    }

    // Parent of the button, the actions and each field, so it deletes whatever field is left at
    // the end.
    QWidget window_;
    Field* field_ = nullptr;
    QList<int> reported_;
    int windowUndos_ = 0;
    int windowRedos_ = 0;
};

// Sequences users reported, checked against the model key by key as the
// random ones are: a refusal ends with a correction, not with the next key,
// and typing ends the redo branch.
TEST_F(SpinEditModelTest, ReportedSequencesKeepWhatTheFieldPromises)
{
    const FieldRange month{"a month", 1, 12, 9};
    const FieldRange monthAtTop{"a month stored at the top", 1, 12, 12};
    const FieldRange year{"a year", 2008, 2099, 2036};
    // One Character press per character of the text.
    const auto typed = [](const char* text) {
        std::vector<FieldPress> keys;
        for (const char* c = text; *c != 0; ++c)
            keys.push_back({FieldKey::Character, std::string(1, *c)});
        return keys;
    };
    const auto join = [](std::initializer_list<std::vector<FieldPress>> parts) {
        std::vector<FieldPress> keys;
        for (const auto& part : parts)
            keys.insert(keys.end(), part.begin(), part.end());
        return keys;
    };
    const FieldPress all{FieldKey::SelectAll};
    const struct {
        const char* Name;
        FieldRange Range;
        std::vector<FieldPress> Keys;
    } cases[] = {
        {"a digit typed on after a refused one", month, join({{all}, typed("130"), {{FieldKey::Tab}}})},
        {"all typed over after a refused digit", month, join({{all}, typed("13"), {all}, typed("1"), {{FieldKey::Tab}}})},
        {"the last digit retyped over itself after a refused one", year,
            join({{all}, typed("20399"), {{FieldKey::ShiftLeft}}, typed("9"), {{FieldKey::Return}}})},
        {"typing after an undo", month,
            join({{all}, typed("5"), {{FieldKey::Undo}}, {all}, typed("9"), {{FieldKey::Redo}, {FieldKey::Tab}}})},
        {"a step after a letter refused on the stored month", month,
            join({{{FieldKey::End}}, typed("x"), {{FieldKey::Up}, {FieldKey::Tab}}})},
        {"a step after a blank dropped on the stored month", month,
            join({{{FieldKey::End}}, typed(" "), {{FieldKey::Down}, {FieldKey::Tab}}})},
        {"the arrows after a digit refused on the stored top", monthAtTop,
            join({{{FieldKey::End}}, typed("3"), {{FieldKey::Up}, {FieldKey::Down}, {FieldKey::Tab}}})},
    };
    // A case failing is reported with its keys up to and including the one after which the
    // invariant broke.
    for (const auto& c : cases) {
        if (const std::optional<Failure> failure = Run(c.Range, c.Keys))
            ADD_FAILURE() << c.Name << ": after the keys " << Names({c.Keys.begin(), c.Keys.begin() + failure->After + 1})
                          << " the field no longer " << failure->Invariant << ": " << failure->Detail;
    }
}

TEST_F(SpinEditModelTest, RandomKeysKeepWhatTheFieldPromises)
{
    const FieldRange ranges[] = {
        {"a month", 1, 12, 9},
        {"a month stored at the top", 1, 12, 12},
        {"a year", 2008, 2099, 2034},
    };
    for (const FieldRange& range : ranges) {
        // Each shortest failing sequence once: one fault reached from many
        // seeds is one report.
        std::set<std::string> reported;
        // Seeds run from 1 until 2000 are tried or six distinct faults are reported, whichever
        // comes first.
        for (int seed = 1; seed <= SequencesPerField && reported.size() < ReportsPerField; ++seed) {
            // The seed in a report rebuilds the same sequence.
            std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
            const std::vector<FieldPress> keys = RandomKeys(random);
            const std::optional<Failure> failure = Run(range, keys);
            if (!failure)
                continue;
            const auto [shortest, last] = Shortest(range, keys, *failure);
            // A fault reached again from another seed, with the same shortest keys and invariant,
            // is not reported twice.
            if (!reported.insert(Names(shortest) + last.Invariant).second)
                continue;
            ADD_FAILURE() << range.Name << " (" << range.Minimum << " to " << range.Maximum << ", stored "
                          << range.Stored << "), seed " << seed << ": after the keys " << Names(shortest)
                          << " the field no longer " << last.Invariant << ": " << last.Detail;
        }
    }
}

} // namespace
