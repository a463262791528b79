/*
 * Checks the integer and lux number editors as a user drives them: typing into their right-aligned
 * edit, clicking their spin buttons, and ending with Return or a click elsewhere.
 * NumberEditorTest::Open sets an editor's limits and start value, shows it, and hooks its OnChange
 * and OnEditReturn callbacks to counters that each case then compares with its expectations. The
 * integer cases check clamping to the limits and what an empty or sign-only text reads as. The lux
 * cases check the spin step sizes and the rounding of typed values.
 */
#include "editor_fixture.h"

#include "editors/frame_int.h"
#include "editors/frame_lux.h"
#include "editors/right_edit.h"
#include "editors/spin_button.h"
#include "project/project_globals.h"
#include "shell/forms.h"

#include <QTest>
#include <QToolButton>

namespace {

class NumberEditorTest : public EditorTest {
protected:
    template <class Editor>
    void Open(Editor* e, uint32_t field, int min, int max, int value)
    {
        // AktEingabe is set before the editor is set up, as the editor is opened for that field
        // number.
        AktEingabe = field;
        e->MinValue = min;
        e->MaxValue = max;
        // Each change report counts once, and stored keeps the value the editor reported last, so
        // a case can check both how often and what was reported.
        e->OnChange = [this, e] {
            ++changes;
            stored = e->Value();
        };
        e->OnEditReturn = [this] { ++returns; };
        e->Platzieren(20, 60, 100, 21, 3);
        e->SetValue(value);
        e->Zeigen();
        // The counters are zeroed only after SetValue and Zeigen, so any report caused by setting
        // up the start value is not counted against a case.
        changes = 0;
        returns = 0;
    }
    static void Spin(TNumberEditor* e, bool up)
    {
        // The two editors name their spin buttons differently, so the name is chosen by which
        // editor is passed; any editor that is not FrameInt is searched as the lux one.
        auto* spin = e->findChild<TSpinButton*>(e == FrameInt ? QStringLiteral("SpinButtonInt") : QStringLiteral("SpinButtonLux"));
        ASSERT_NE(spin, nullptr);
        QToolButton* b = up ? spin->UpButton() : spin->DownButton();
        ClickAt(b, b->rect().center());
    }
    static void Type(TRightEdit* edit, const QString& text)
    {
        // End followed by one Backspace per character empties the field whatever it held. The text
        // is then typed key by key, so each character passes the editor's own key checks; for
        // example, "12a345678" leaves "12345".
        QTest::keyClick(edit, Qt::Key_End);
        for (qsizetype i = edit->text().size(); i > 0; --i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static TRightEdit* IntEdit() { return FrameInt->findChild<TRightEdit*>(QStringLiteral("RightEditInt")); }
    static TRightEdit* LuxEdit() { return FrameLux->findChild<TRightEdit*>(QStringLiteral("RightEditLux")); }

    int changes = 0;
    int returns = 0;
    int stored = 0;
};

TEST_F(NumberEditorTest, IntegerTypedSpunAndClamped)
{
    struct Case {
        const char* what;
        int min, max, start;
        const char* typed; // nullptr: no typing
        int spin; // +1 up, -1 down, 0 none
        bool enter; // else leave the editor
        int value;
        int changes;
    };
    const Case cases[] = {
        {"typed, Enter", -90, 90, 10, "45", 0, true, 45, 1},
        {"typed above the limit", -90, 90, 10, "123", 0, true, 90, 1},
        {"typed negative", -90, 90, 10, "-95", 0, false, -90, 1},
        {"equal limits still clamp", 1, 1, 1, "7", 0, true, 1, 1},
        {"no number reads the lower limit", 5, 90, 10, "-", 0, true, 5, 1},
        {"no number reads 0 with a negative limit", -90, 90, 10, "", 0, false, 0, 1},
        {"same value, no change", 0, 99999, 10, "10", 0, true, 10, 0},
        {"spin up", 0, 10, 9, nullptr, 1, false, 10, 1},
        {"spin up at the limit does nothing", 0, 10, 10, nullptr, 1, false, 10, 0},
        {"spin down at the limit does nothing", 3, 10, 3, nullptr, -1, false, 3, 0},
        {"spin down", 3, 10, 4, nullptr, -1, false, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reopens the same editor with its own limits and start value, so nothing from
        // the previous case carries over.
        Open(FrameInt, 160, c.min, c.max, c.start);
        if (c.typed != nullptr)
            Type(IntEdit(), QString::fromLatin1(c.typed));
        if (c.spin != 0)
            Spin(FrameInt, c.spin > 0);
        if (c.enter)
            QTest::keyClick(IntEdit(), Qt::Key_Return);
        else
            ClickOther();
        EXPECT_EQ(FrameInt->IntValue(), c.value);
        // The edit shows the clamped value and not the typed one: "123" typed with a maximum of 90
        // reads "90" after Return.
        EXPECT_EQ(IntEdit()->text(), QString::number(c.value));
        EXPECT_EQ(changes, c.changes);
        // stored is compared only when a change was reported, because without a report it still
        // holds a value from an earlier case.
        if (c.changes > 0) {
            EXPECT_EQ(stored, c.value);
        }
        // Only Return calls OnEditReturn; leaving the editor through ClickOther must not call it.
        EXPECT_EQ(returns, c.enter ? 1 : 0);
    }
    // Five characters at most, letters never.
    Open(FrameInt, 160, 0, 99999, 0);
    // The letter is refused, and after five digits the rest is refused too, so "12a345678" ends up
    // as "12345".
    Type(IntEdit(), QStringLiteral("12a345678"));
    EXPECT_EQ(IntEdit()->text(), QStringLiteral("12345"));
}

TEST_F(NumberEditorTest, LuxStepsAndRounding)
{
    struct Case {
        int start;
        int spin;
        int value;
    };
    // The spin step grows with the value: 1 below 100, 10 up to 990, 100 up to 9900, and 1000 from
    // 10000 on. Down from the start of a band uses the band below, so 1000 goes to 990 and 10000
    // goes to 9900.
    const Case spins[] = {{99, 1, 100}, {100, 1, 110}, {990, 1, 1000}, {9900, 1, 10000}, {10000, 1, 11000},
        {98000, 1, 99000}, {11000, -1, 10000}, {10000, -1, 9900}, {1100, -1, 1000}, {1000, -1, 990},
        {120, -1, 110}, {2, -1, 1},
        // 109 is cut down to the tens below it.
        {110, -1, 100}};
    for (const Case& c : spins) {
        SCOPED_TRACE(c.start);
        Open(FrameLux, 101, 1, 99000, c.start);
        Spin(FrameLux, c.spin > 0);
        EXPECT_EQ(FrameLux->Lux(), c.value);
        // Every spin in the list moves the value, so each one must report exactly one change.
        EXPECT_EQ(changes, 1);
    }
    // The lowest value stays.
    Open(FrameLux, 101, 1, 99000, 1);
    Spin(FrameLux, false);
    EXPECT_EQ(FrameLux->Lux(), 1);
    // At the lower limit of 1, spinning down leaves the value unchanged and reports nothing.
    EXPECT_EQ(changes, 0);

    // A typed value is cut down to its two leading digits and then limited to the range: "5678"
    // becomes 5600 and "12345" becomes 12000, while "0" rises to the minimum of 1 and "99999"
    // falls to 99000.
    const std::pair<const char*, int> typed[] = {{"12345", 12000}, {"5678", 5600}, {"567", 560}, {"99", 99},
        {"0", 1}, {"99999", 99000}};
    for (const auto& [text, value] : typed) {
        SCOPED_TRACE(text);
        Open(FrameLux, 101, 1, 99000, 500);
        Type(LuxEdit(), QString::fromLatin1(text));
        QTest::keyClick(LuxEdit(), Qt::Key_Return);
        EXPECT_EQ(stored, value);
        EXPECT_EQ(LuxEdit()->text(), QString::number(value));
    }
    // No minus sign in lux.
    Open(FrameLux, 101, 1, 99000, 500);
    Type(LuxEdit(), QStringLiteral("-20"));
    // The minus sign is refused as a key, so only "20" reaches the field.
    EXPECT_EQ(LuxEdit()->text(), QStringLiteral("20"));
}

} // namespace
