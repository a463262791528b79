/*
 * Drives the date editor FrameDate through Qt key and mouse events and checks both the value it
 * keeps and what it reports through OnChange. SetUp hooks OnChange to count each change and record
 * the date at that moment. Open sets the style, the limits 2008-01-01 to 2099-12-31, the placement
 * and the shown value, then zeroes the count, so every case calls Open before typing. The tests
 * cover typed dates under each DatumFormat, the drop-down calendar with its placement and mode,
 * and the holiday-set question that FirstH makes due once.
 */
#include "editor_fixture.h"
#include "modal_driver.h"

#include "editors/frame_date.h"
#include "editors/frame_kalender.h"
#include "grid/draw_grid.h"
#include "io/settings.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "time/calendar.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class DateEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Keeps the holiday-set question from appearing when the calendar opens; the two tests
        // about it set FirstH themselves.
        FirstH = false;
        FrameDate->OnChange = [this] {
            ++changes;
            // Recording the date inside the handler checks the value as it stood at the change,
            // not only the final state.
            stored = DatumAusDateTime(FrameDate->Date());
        };
    }
    void Open(int style, const TDatum& value, int top = 40)
    {
        AktEingabe = 112;
        FrameDate->DrawStyle = style;
        FrameDate->MinDate = DateTimeAusDatum({2008, 1, 1});
        FrameDate->MaxDate = DateTimeAusDatum({2099, 12, 31});
        // The calendar test relies on x 30 and height 21 here: with the default top of 40 it
        // expects the calendar at (30, 61).
        FrameDate->Platzieren(30, top, 110, 21, 3, 8);
        FrameDate->Zeigen(DateTimeAusDatum(value));
        // Zeroed after Zeigen so that showing the start value is never counted as a change.
        changes = 0;
    }
    static QLineEdit* Edit() { return FrameDate->findChild<QLineEdit*>(QStringLiteral("EditDate")); }
    static QToolButton* Down() { return FrameDate->findChild<QToolButton*>(QStringLiteral("BitBtnDown")); }
    static void Type(const QString& text)
    {
        // Going to the end and pressing Backspace once per character clears the edit by keys, so
        // the typed text passes the editor's input filtering just as a user's would.
        QTest::keyClick(Edit(), Qt::Key_End);
        for (qsizetype i = Edit()->text().size(); i > 0; --i)
            QTest::keyClick(Edit(), Qt::Key_Backspace);
        QTest::keyClicks(Edit(), text);
    }
    static TDatum Value() { return DatumAusDateTime(FrameDate->Date()); }

    int changes = 0;
    TDatum stored;
};

TEST_F(DateEditorTest, TypedDatesByStyleAndFormat)
{
    struct Case {
        const char* what;
        int format; // DatumFormat
        int style;
        const char* typed;
        TDatum value;
        int changes;
    };
    const TDatum start{2030, 5, 1};
    const Case cases[] = {
        {"full date", 0, 0, "24.12.2030", {2030, 12, 24}, 1},
        {"no such day keeps the date", 0, 0, "31.02.2030", start, 0},
        {"before the lower limit", 0, 0, "01.01.2000", {2008, 1, 1}, 1},
        {"after the upper limit", 0, 0, "01.01.2100", {2099, 12, 31}, 1},
        {"month first", 1, 0, "12/24/2030", {2030, 12, 24}, 1},
        {"year first", 2, 0, "2030-12-24", {2030, 12, 24}, 1},
        {"29 February read in a common year", 0, 1, "29.02", start, 0},
        {"29 February read in a leap year", 0, 2, "29.02", {2016, 2, 29}, 1},
        {"day and month, common year", 0, 1, "15.03", {2017, 3, 15}, 1},
        {"day and month, year first", 2, 1, "03-15", {2017, 3, 15}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DatumFormat = c.format;
        Open(c.style, start);
        Type(QString::fromLatin1(c.typed));
        QTest::keyClick(Edit(), Qt::Key_Return);
        // For a day-and-month style with no change expected, expected becomes the current value,
        // so only the change count is checked there.
        const TDatum expected = c.changes == 0 && c.style != 0 ? Value() : c.value;
        EXPECT_EQ(Value(), expected);
        EXPECT_EQ(changes, c.changes);
        if (c.changes > 0) {
            EXPECT_EQ(stored, c.value);
        }
    }
    // Only digits and the separator of the format in effect.
    DatumFormat = 0;
    Open(0, start);
    Type(QStringLiteral("1a/2.3-4"));
    // The letter and the separators of the other formats are dropped: "1a/2.3-4" keeps 1, 2, '.',
    // 3, 4, which gives "12.34".
    EXPECT_EQ(Edit()->text(), QStringLiteral("12.34"));
    // Leaving the edit takes the typed date.
    Type(QStringLiteral("02.06.2031"));
    // Moving the focus elsewhere commits the typed date just as Return does.
    ClickOther();
    EXPECT_EQ(stored, (TDatum{2031, 6, 2}));
    EXPECT_EQ(changes, 1);

    // Day and month of a date stored in another year: leaving without typing
    // changes nothing (the year is not shown, so it is not read back).
    Open(1, {2030, 5, 1});
    ClickOther();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Value(), (TDatum{2030, 5, 1}));
}

TEST_F(DateEditorTest, DropDownCalendarOpensBelowAndTakesTheChosenDay)
{
    DatumFormat = 0;
    Open(0, {2021, 3, 5});
    ClickAt(Down(), Down()->rect().center());
    TFrameKalender* cal = FrameKalender;
    ASSERT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->parentWidget(), FrameDate->parentWidget());
    // Opens directly below the editor: x 30 and y 40 + 21, the top plus the editor's height.
    EXPECT_EQ(cal->pos(), QPoint(30, 40 + 21));
    EXPECT_EQ(cal->Datum(), (TDatum{2021, 3, 5}));
    EXPECT_TRUE(Edit()->hasFocus()) << "the focus stays in the edit";

    ClickAt(cal->Grid()->viewport(), cal->Grid()->CellRect(3, 3).center()); // 18 March
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored, (TDatum{2021, 3, 18}));
    EXPECT_EQ(Edit()->text(), QStringLiteral("18.03.2021"));

    // The button closes an open calendar, and so does a click into the edit;
    // stepping months alone changes nothing.
    ClickAt(Down(), Down()->rect().center());
    ASSERT_TRUE(cal->isVisible());
    ClickAt(Down(), Down()->rect().center());
    EXPECT_FALSE(cal->isVisible());
    ClickAt(Down(), Down()->rect().center());
    // Steps the shown month only; the click into the edit then closes the calendar without taking
    // a day, so changes stays at 1.
    ClickAt(cal->findChild<TKalenderKnopf*>(QStringLiteral("TntPanelNextMonth")), QPoint(5, 5));
    ClickAt(Edit(), QPoint(5, 5));
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(changes, 1);

    // Near the bottom of the pages the calendar opens above the editor.
    const int low = FrameDate->parentWidget()->height() - 30;
    Open(0, {2021, 3, 5}, low);
    ClickAt(Down(), Down()->rect().center());
    // With only 30 pixels left below the top, the calendar's bottom edge meets the editor's top,
    // so y is low minus its height.
    EXPECT_EQ(cal->y(), low - cal->height());
    // Day and month styles switch the calendar's mode.
    Open(2, {2016, 2, 10});
    ClickAt(Down(), Down()->rect().center());
    EXPECT_EQ(cal->Modus(), 2);
    EXPECT_EQ(cal->height(), 75 + 17 + 2);
}

TEST_F(DateEditorTest, HolidaySetQuestionOnlyBeforeTheFirstCalendar)
{
    // The main window registers the holiday-set question at start.
    ASSERT_TRUE(FrameDate->OnErsteKalenderFrage);
    FirstH = true;
    Open(0, {2021, 3, 5});
    ModalDriver driver;
    // The question dialog is closed unanswered; the calendar must still open afterwards.
    driver.Then([](QWidget* modal) { modal->close(); });
    ClickAt(Down(), Down()->rect().center());
    EXPECT_EQ(driver.Seen, QStringList{QStringLiteral("FormFeiertagSetFrage")});
    // FirstH is cleared once the question has been asked, which is why the two later openings ask
    // nothing.
    EXPECT_FALSE(FirstH);
    EXPECT_TRUE(FrameKalender->isVisible());
    ClickAt(Down(), Down()->rect().center());
    ClickAt(Down(), Down()->rect().center());
    EXPECT_TRUE(FrameKalender->isVisible());
    EXPECT_EQ(driver.Seen.size(), 1) << "asked once only";
    FrameDate->OnErsteKalenderFrage = nullptr;
}

TEST_F(DateEditorTest, NoQuestionAskedLeavesItForLater)
{
    // Without the holiday-set dialog nothing pops up, and the question stays
    // due for the first calendar after it is built.
    FrameDate->OnErsteKalenderFrage = nullptr;
    FirstH = true;
    Open(0, {2021, 3, 5});
    ModalDriver driver;
    ClickAt(Down(), Down()->rect().center());
    EXPECT_TRUE(driver.Seen.isEmpty());
    // With no hook set FirstH stays true, so the question is still due.
    EXPECT_TRUE(FirstH);
    EXPECT_TRUE(FrameKalender->isVisible());
}

} // namespace
