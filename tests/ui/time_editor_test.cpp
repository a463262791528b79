/*
 * Exercises the time editor frame, made of hour, minute and second parts plus a spin button,
 * through clicks and keys. The fixture hooks `OnChange` to count changes and copy the time each
 * change hands out, and hooks `OnEditReturn` to count Enter presses. `Open` sets the global
 * `AktEingabe`, the edit and show masks, wrap, limits and place, then sets the value and focuses
 * the frame. It zeroes the counters last, so they hold only what the test does afterwards. The
 * tests cover spin steps with limits, wrap and day carry; typed values clamped on Enter or on
 * leaving; no time and the minus key; and the layout of the shown parts.
 */
#include "editor_fixture.h"

#include "editors/frame_zeit.h"
#include "editors/right_edit.h"
#include "editors/spin_button.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/texts.h"

#include <QTest>
#include <QToolButton>

namespace {

// Field 208 stands for any time field here; the editor does not know it.
constexpr uint32_t Field = 208;

class TimeEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // `stored` is copied inside the handler, so tests check the time handed out with the
        // change, not only the frame's final state.
        FrameZeit->OnChange = [this] {
            ++changes;
            stored = FrameZeit->GetZeit();
        };
        FrameZeit->OnEditReturn = [this] { ++returns; };
    }

    // Parts are looked up by object name on every call rather than held.
    static TRightEdit* Part(const char* name) { return FrameZeit->findChild<TRightEdit*>(QString::fromLatin1(name)); }
    static TRightEdit* Hour() { return Part("RightEditZeith"); }
    static TRightEdit* Minute() { return Part("RightEditZeitm"); }
    static TRightEdit* Second() { return Part("RightEditZeits"); }
    static TSpinButton* Spin() { return FrameZeit->findChild<TSpinButton*>(QStringLiteral("SpinButtonZeit")); }

    // Opens the editor over a value as an owner does.
    void Open(uint32_t part, const TZeit& value, const TZeit& min = {0, 0, 0}, const TZeit& max = {24, 0, 0},
        bool wrap = false, uint32_t show = TFrameZeit::ShowHMS)
    {
        // The part bit in `AktEingabe` picks which part takes the focus, as the layout test shows
        // for the minute and second.
        AktEingabe = Field | part;
        // All parts editable here; a test narrows `EditMaske` afterwards to check which parts stay
        // enabled.
        FrameZeit->EditMaske = EditPartBits;
        FrameZeit->ShowMaske = show;
        FrameZeit->Wrap = wrap;
        FrameZeit->Inaktiv = false;
        FrameZeit->SetMinZeit(min);
        FrameZeit->SetMaxZeit(max);
        FrameZeit->Platzieren(20, 20, 90, 21, 3);
        FrameZeit->SetZeit(value);
        FrameZeit->Fokussieren();
        // Zeroed after `SetZeit` and `Fokussieren`, so the counts hold only the test's own
        // actions.
        changes = 0;
        returns = 0;
    }
    // Replaces the text of a part the way a user does: click, clear, type.
    static void Type(TRightEdit* edit, const QString& text)
    {
        // Click, End and two Backspaces empty a two-digit part before the new text is typed.
        ClickAt(edit, QPoint(edit->width() / 2, edit->height() / 2));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // The three part texts joined with colons, for example "04:30:00".
    static QString Shown() { return Hour()->text() + u':' + Minute()->text() + u':' + Second()->text(); }

    int changes = 0;
    int returns = 0;
    TZeit stored;
};

TEST_F(TimeEditorTest, SpinStepsWithLimitsWrapAndCarryDay)
{
    enum Dir { Up, Down };
    struct Case {
        const char* what;
        uint32_t part;
        TZeit start, min, max;
        bool wrap;
        Dir dir;
        TZeit result;
        int carry;
        const char* shown;
    };
    // Each case is one spin click from a start time. It lists the expected time, the day carry (+1
    // past the upper limit, -1 below the lower), and the text shown afterwards.
    const Case cases[] = {
        {"hour past the upper hour", EditPartHour, {23, 0, 0}, {0, 0, 0}, {23, 0, 0}, false, Up, {0, 0, 0}, 1,
            "00:00:00"},
        {"hour up to 24 is no time", EditPartHour, {23, 30, 0}, {0, 0, 0}, {24, 0, 0}, false, Up, {24, 0, 0}, 0,
            "--:--:00"},
        {"hour down at the lower hour", EditPartHour, {0, 30, 0}, {0, 0, 0}, {24, 0, 0}, false, Down,
            {24, 0, 0}, -1, "--:--:00"},
        {"hour down", EditPartHour, {5, 30, 0}, {0, 0, 0}, {24, 0, 0}, false, Down, {4, 30, 0}, 0, "04:30:00"},
        {"minute wraps into the next hour", EditPartMinute, {10, 59, 0}, {0, 0, 0}, {23, 59, 0}, true, Up,
            {11, 0, 0}, 0, "11:00:00"},
        {"minute past the upper limit", EditPartMinute, {23, 59, 0}, {0, 0, 0}, {23, 59, 0}, true, Up, {0, 0, 0},
            1, "00:00:00"},
        {"minute below the lower limit", EditPartMinute, {0, 0, 0}, {0, 0, 0}, {23, 59, 0}, true, Down,
            {23, 59, 0}, -1, "23:59:00"},
        {"minute without wrap stays in the hour", EditPartMinute, {10, 59, 0}, {0, 0, 0}, {23, 59, 0}, false, Up,
            {10, 0, 0}, 0, "10:00:00"},
        {"minute without wrap, down", EditPartMinute, {10, 0, 0}, {0, 0, 0}, {23, 59, 0}, false, Down,
            {10, 59, 0}, 0, "10:59:00"},
        {"second up from 59", EditPartSecond, {0, 1, 59}, {0, 0, 0}, {24, 0, 0}, false, Up, {0, 1, 0}, 0,
            "00:01:00"},
        {"second down from 0", EditPartSecond, {0, 1, 0}, {0, 0, 0}, {24, 0, 0}, false, Down, {0, 1, 59}, 0,
            "00:01:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.part, c.start, c.min, c.max, c.wrap);
        QToolButton* button = c.dir == Up ? Spin()->UpButton() : Spin()->DownButton();
        ClickAt(button, button->rect().center());
        EXPECT_EQ(FrameZeit->GetZeit(), c.result);
        EXPECT_EQ(FrameZeit->CarryDay(), c.carry);
        EXPECT_EQ(Shown(), QString::fromLatin1(c.shown));
        // Each click gives exactly one change, and the stored copy matches the result.
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(stored, c.result);
    }
}

TEST_F(TimeEditorTest, TypedTextEnterAndLeaving)
{
    // Minutes above 59 become 59.
    Open(EditPartHour, {10, 5, 0});
    // 75 minutes is clamped to 59 on Return; one change and one Return are reported.
    Type(Minute(), QStringLiteral("75"));
    QTest::keyClick(Minute(), Qt::Key_Return);
    EXPECT_EQ(stored, (TZeit{10, 59, 0}));
    EXPECT_EQ(Minute()->text(), QStringLiteral("59"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(AktEingabe, Field | EditPartMinute) << "the clicked part has the keyboard";

    // A time above the upper limit becomes the limit.
    Open(EditPartHour, {10, 5, 0}, {0, 0, 0}, {20, 0, 0});
    // 22:05 is above the 20:00 limit and becomes 20:00:00; Enter acts like Return.
    Type(Hour(), QStringLiteral("22"));
    QTest::keyClick(Hour(), Qt::Key_Enter);
    EXPECT_EQ(stored, (TZeit{20, 0, 0}));

    // Enter on an unchanged value ends the edit without a change.
    Open(EditPartHour, {10, 5, 0});
    // Return with nothing changed reports Return but no change.
    QTest::keyClick(Hour(), Qt::Key_Return);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(returns, 1);

    // Keys outside the filter are dropped.
    Open(EditPartHour, {10, 5, 0});
    // The letter and the colon are refused, leaving only "1".
    Type(Hour(), QStringLiteral("1a:"));
    EXPECT_EQ(Hour()->text(), QStringLiteral("1"));

    // Leaving the editor stores what was typed.
    Open(EditPartHour, {10, 5, 0});
    Type(Hour(), QStringLiteral("7"));
    // Leaving the frame stores the typed hour and shows it with two digits, "07".
    ClickOther();
    EXPECT_TRUE(Other()->hasFocus());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored, (TZeit{7, 5, 0}));
    EXPECT_EQ(Hour()->text(), QStringLiteral("07"));
}

TEST_F(TimeEditorTest, NoTimeSurvivesLeavingAndMinusSetsIt)
{
    // No time shows as "--:--:00" and is kept when the editor is left without a change.
    Open(EditPartHour, KeineZeit);
    EXPECT_EQ(Shown(), QStringLiteral("--:--:00"));
    ClickOther();
    EXPECT_EQ(changes, 0) << "leaving must not turn no time into 00:00";
    EXPECT_EQ(FrameZeit->GetZeit(), KeineZeit);

    // "-" sets no time only where the field allows it; elsewhere it is typed.
    Open(EditPartHour, {8, 15, 0});
    // With `Inaktiv` set, minus sets no time as one change; leaving afterwards adds no second
    // change.
    FrameZeit->Inaktiv = true;
    QTest::keyClick(Hour(), Qt::Key_Minus);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored, KeineZeit);
    EXPECT_EQ(Shown(), QStringLiteral("--:--:00"));
    ClickOther();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(FrameZeit->GetZeit(), KeineZeit);
}

TEST_F(TimeEditorTest, LayoutByShownParts)
{
    // Shown parts are packed from x 1, each `Breite00Punkt` wide, with the spin button after the
    // last one.
    const int w = TextMasse.Breite00Punkt;
    Open(EditPartMinute, {1, 2, 3}, {0, 0, 0}, {24, 0, 0}, false, TFrameZeit::ShowMS);
    EXPECT_FALSE(Hour()->isVisible());
    EXPECT_EQ(Minute()->x(), 1);
    EXPECT_EQ(Second()->x(), 1 + w);
    EXPECT_EQ(Spin()->x(), 1 + 2 * w);
    EXPECT_TRUE(Minute()->hasFocus());

    Open(EditPartHour, {1, 2, 3}, {0, 0, 0}, {24, 0, 0}, false, TFrameZeit::ShowHM);
    EXPECT_FALSE(Second()->isVisible());
    EXPECT_EQ(Hour()->x(), 1);
    EXPECT_EQ(Minute()->x(), 1 + w);
    EXPECT_EQ(Hour()->y(), 3);
    EXPECT_EQ(Spin()->x(), 1 + 2 * w);

    Open(EditPartSecond, {1, 2, 3});
    EXPECT_EQ(Spin()->x(), 1 + 3 * w);
    EXPECT_TRUE(Second()->hasFocus());
    // After narrowing `EditMaske` to the minute and placing the frame again, only the minute part
    // stays enabled.
    FrameZeit->EditMaske = EditPartMinute;
    FrameZeit->Platzieren(20, 20, 90, 21, 3);
    EXPECT_FALSE(Hour()->isEnabled());
    EXPECT_TRUE(Minute()->isEnabled());
    EXPECT_FALSE(Second()->isEnabled());
}

} // namespace
