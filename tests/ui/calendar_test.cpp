/*
 * Checks the popup calendar editor. It covers the date each grid cell holds for every month start
 * and first weekday, the day-month modes without a year, holiday marks, hints and the screen
 * reader table, and the held step buttons. The fixture empties the holiday list for each test and
 * restores it at tear down. It counts OnChange calls in changes. Open sets mode, first weekday and
 * date before showing the calendar. CornerOf reads a cell's background from a grab of the grid.
 */
#include "editor_fixture.h"

#include "drawing/system_colors.h"
#include "editors/frame_kalender.h"
#include "grid/draw_grid.h"
#include "holidays/holidays.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QAccessible>
#include <QImage>
#include <QTest>
#include <QTimer>

namespace {

class CalendarTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The global holiday list is saved and emptied so that only holidays a test adds are
        // marked; TearDown puts it back for later tests.
        savedHolidays_ = Feiertage;
        Feiertage.Liste.clear();
        cal()->OnChange = [this] { ++changes; };
        cal()->move(20, 20);
    }
    void TearDown() override
    {
        Feiertage = savedHolidays_;
        EditorTest::TearDown();
    }
    static TFrameKalender* cal() { return FrameKalender; }
    static TDrawGrid* Grid() { return cal()->Grid(); }
    static QWidget* View() { return Grid()->viewport(); }
    static QRect Cell(int c, int r) { return Grid()->CellRect(c, r); }
    static TKalenderKnopf* Knopf(const char* name) { return cal()->findChild<TKalenderKnopf*>(QString::fromLatin1(name)); }
    static void Open(int mode, const TDatum& d, int firstWeekday = 0)
    {
        cal()->SetModus(mode);
        cal()->ErsterWochentag = firstWeekday;
        cal()->SetDatum(d);
        cal()->show();
        cal()->raise();
    }
    static QColor CornerOf(int c, int r)
    {
        const QRect cell = Cell(c, r);
        // A pixel just inside the bottom-left corner shows the cell's fill, clear of the day
        // number drawn in the middle.
        return View()->grab().toImage().pixelColor(cell.left() + 1, cell.bottom() - 1);
    }
    static QString Title() { return cal()->findChild<QLabel*>(QStringLiteral("TntLabelMonatJahr"))->text(); }

    int changes = 0;
    TFeiertage savedHolidays_;
};

TEST_F(CalendarTest, MonthsStartingOnEachWeekdayForEachFirstWeekday)
{
    // 2021: March starts on a Monday, June Tuesday, September Wednesday,
    // July Thursday, January Friday, May Saturday, August Sunday.
    const int months[] = {3, 6, 9, 7, 1, 5, 8};
    for (int m : months) {
        for (int first = 0; first < 7; ++first) {
            SCOPED_TRACE(QStringLiteral("month %1, first weekday %2").arg(m).arg(first).toStdString());
            Open(0, {2021, static_cast<uint16_t>(m), 15}, first);
            // The first week row starts on the last first weekday not after the 1st.
            QDate start(2021, m, 1);
            while (start.dayOfWeek() - 1 != first)
                start = start.addDays(-1);
            EXPECT_EQ(cal()->ZellDatum(0, 1), DatumAusQDate(start));
            EXPECT_EQ(cal()->ZellDatum(6, 6), DatumAusQDate(start.addDays(41)));
        }
    }
    // The header names the days from the first weekday on; Sunday is red only
    // when the week starts on Monday.
    Open(0, {2021, 3, 1}, 6);
    EXPECT_EQ(cal()->ZellDatum(0, 1), (TDatum{2021, 2, 28}));
    EXPECT_EQ(Title(), QStringLiteral("March 2021"));
    EXPECT_EQ(Grid()->height(), 105);
    EXPECT_EQ(cal()->height(), 105 + 17 + 2);
    EXPECT_EQ(cal()->width(), 170);
}

TEST_F(CalendarTest, DayMonthModesShowOneMonthFromTheFirstColumn)
{
    // Mode 1 keeps day and month but moves the date into 2017, a common year, and drops the year
    // from the title; five week rows give 35 cells.
    Open(1, {2023, 2, 10});
    EXPECT_EQ(cal()->Datum(), (TDatum{2017, 2, 10}));
    EXPECT_EQ(Title(), QStringLiteral("February"));
    EXPECT_EQ(cal()->ZellDatum(0, 1), (TDatum{2017, 2, 1}));
    EXPECT_EQ(Grid()->height(), 75);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Grid())->childCount(), 35);
    EXPECT_FALSE(Knopf("TntPanelPrevYear")->isVisible());
    EXPECT_FALSE(Knopf("TntPanelNextYear")->isVisible());
    EXPECT_EQ(Knopf("TntPanelPrevMonth")->x(), 0);
    EXPECT_EQ(Knopf("TntPanelNextMonth")->geometry().right(), Grid()->width() - 1);
    // No 29th in the common year: row 5 starts with 1 March, a blank cell that
    // a click leaves alone.
    EXPECT_EQ(cal()->ZellDatum(0, 5), (TDatum{2017, 3, 1}));
    ClickAt(View(), Cell(0, 5).center());
    EXPECT_TRUE(cal()->isVisible());
    EXPECT_EQ(cal()->Datum(), (TDatum{2017, 2, 10}));
    EXPECT_EQ(changes, 0);

    // Mode 2 uses 2016, a leap year. February starts in column 0 and fills rows 1 to 4 with 28
    // days, so row 5, column 0 holds 29 February.
    Open(2, {2023, 2, 10});
    EXPECT_EQ(cal()->ZellDatum(0, 5), (TDatum{2016, 2, 29}));
    // Choosing the 29th takes it and closes the calendar.
    ClickAt(View(), Cell(0, 5).center());
    EXPECT_FALSE(cal()->isVisible());
    EXPECT_EQ(cal()->Datum(), (TDatum{2016, 2, 29}));
    EXPECT_EQ(changes, 1);
}

TEST_F(CalendarTest, HolidayMarksAndHints)
{
    TFeiertag yearly;
    yearly.Ty = HolidayFixedYearly;
    yearly.Na = QStringLiteral("Spring Day");
    yearly.SM = 3;
    yearly.ST = 10;
    yearly.EM = 3;
    yearly.ET = 11;
    TFeiertag once;
    once.Ty = HolidayFixedOnce;
    once.Na = QStringLiteral("Opening");
    once.SJ = 2021;
    once.SM = 3;
    once.ST = 20;
    once.EJ = 2021;
    once.EM = 3;
    once.ET = 21;
    Feiertage.Liste = {yearly, once};

    // These are the fills for holidays and for the calendar's own date; other days stay white.
    const QColor holiday = WinColor(0xD0D0FF);
    const QColor current = WinColor(0xEFD3C6);
    Open(0, {2021, 3, 5});
    // March 2021 starts on a Monday: the 10th is column 2 of row 2.
    EXPECT_EQ(cal()->ZellDatum(2, 2), (TDatum{2021, 3, 10}));
    EXPECT_EQ(CornerOf(2, 2), holiday);
    // With March in column 0, day n sits in row 1 + (n - 1) / 7 and column (n - 1) % 7. So 20
    // March is row 3, column 5, and 5 March is row 1, column 4.
    EXPECT_EQ(CornerOf(5, 3), holiday) << "20 March, a holiday of this year only";
    EXPECT_EQ(CornerOf(4, 1), current);
    EXPECT_EQ(CornerOf(3, 1), QColor(Qt::white));

    // The hint names the holiday under the mouse at once.
    QTest::mouseMove(View(), Cell(2, 2).center());
    EXPECT_EQ(Grid()->toolTip(), QStringLiteral("Spring Day"));
    QTest::mouseMove(View(), Cell(5, 3).center());
    EXPECT_EQ(Grid()->toolTip(), QStringLiteral("Opening"));
    QTest::mouseMove(View(), Cell(1, 1).center());
    EXPECT_EQ(Grid()->toolTip(), QString());

    // A screen reader reads the grid as a table: weekday names, then days.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Grid());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    // Seven rows of seven cells: the weekday names, then six weeks. A child's index is row * 7 +
    // column, so 10 March is 16.
    ASSERT_EQ(table->childCount(), 49);
    EXPECT_EQ(table->child(0)->text(QAccessible::Name), QStringLiteral("Mon"));
    QAccessibleInterface* tenth = table->child(2 * 7 + 2);
    EXPECT_EQ(tenth->text(QAccessible::Name), QStringLiteral("10"));
    EXPECT_TRUE(table->child(7 + 4)->state().selected) << "5 March, the calendar's date";

    // Day and month only: yearly holidays alone.
    Open(1, {2017, 3, 5});
    EXPECT_EQ(cal()->ZellDatum(2, 2), (TDatum{2017, 3, 10}));
    EXPECT_EQ(CornerOf(2, 2), holiday);
    EXPECT_EQ(CornerOf(5, 3), QColor(Qt::white));
    QTest::mouseMove(View(), Cell(2, 2).center());
    EXPECT_EQ(Grid()->toolTip(), QStringLiteral("Spring Day"));
}

TEST_F(CalendarTest, HeldStepButtonsRepeatByTicks)
{
    Open(0, {2021, 3, 15});
    QTimer* timer = cal()->TimerKalender();
    TKalenderKnopf* next = Knopf("TntPanelNextMonth");
    // Pressing steps one month at once and starts the timer with 500 ms. Each direct tick steps
    // another month and sets 100 ms, so two more ticks after May reach July. Release stops the
    // timer.
    QTest::mousePress(next, Qt::LeftButton, Qt::NoModifier, next->rect().center());
    EXPECT_EQ(cal()->Datum(), (TDatum{2021, 4, 15})) << "one step at once";
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    cal()->TimerKalenderTimer();
    EXPECT_EQ(cal()->Datum(), (TDatum{2021, 5, 15}));
    EXPECT_EQ(timer->interval(), 100);
    cal()->TimerKalenderTimer();
    cal()->TimerKalenderTimer();
    EXPECT_EQ(cal()->Datum(), (TDatum{2021, 7, 15}));
    QTest::mouseRelease(next, Qt::LeftButton, Qt::NoModifier, next->rect().center());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Title(), QStringLiteral("July 2021"));

    // Back a year from mid-2008 stops at the lower limit.
    Open(0, {2008, 6, 15});
    TKalenderKnopf* prevYear = Knopf("TntPanelPrevYear");
    ClickAt(prevYear, prevYear->rect().center());
    EXPECT_EQ(cal()->Datum(), (TDatum{2008, 1, 1}));
    EXPECT_EQ(Title(), QStringLiteral("January 2008"));
    // A click steps once and leaves no timer running. Next year from 1 January 2008 then gives 1
    // January 2009 and marks the calendar changed.
    EXPECT_FALSE(timer->isActive());
    // A year on, within the limits.
    ClickAt(Knopf("TntPanelNextYear"), QPoint(5, 5));
    EXPECT_EQ(cal()->Datum(), (TDatum{2009, 1, 1}));
    EXPECT_TRUE(cal()->Geaendert());
}

} // namespace
