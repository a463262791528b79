// The sort dialog through the Extras menu, and Optimize beside it.

#include "dialog_input.h"
#include "dialogs/form_sort.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "modal_driver.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "test_entries.h"
#include "window_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QRadioButton>

#include <string>

namespace {

// Each test builds a weekly page of channel 1, program 0, opens the Extras menu's Sort or Optimize
// action, and checks the entry order, the changed flag and the undo position.
class SortDialogTest : public ActiveMainWindowTest {
protected:
    // The first device type whose channel 1 shows the kind column (or not)
    // on the weekly page.
    static int DeviceWithKinds(bool kinds)
    {
        // Scans device types 0 to 76 in order and skips unknown ones, so the first match wins; -1
        // means no device qualifies.
        for (int t = 0; t <= 76; ++t) {
            if (!IsKnownDevice(t))
                continue;
            TDeviceInfo info;
            BuildDeviceInfo(t, info);
            // The device must have weekly entries, and the kind column bit of channel 1 must match
            // the requested value.
            if ((info.FlagsB & FlagB::WeeklyEntries) && ((info.KanalArt[1] & KindBits::TypeColumn) != 0) == kinds)
                return t;
        }
        return -1;
    }
    // Five entries named by a letter in their pulse seconds.
    static void FillWeek()
    {
        struct Row {
            char name;
            uint8_t zu;
            int hour;
            uint8_t we;
        };
        // Traced against the first test's expected "DCBAE": D has no day bits, so it comes first;
        // C and B share 0x80, and C's later hour puts it first; A and E are equal in day and hour,
        // so they keep their order.
        const Row rows[] = {{'A', 1, 8, 0x40}, {'B', 0, 6, 0x80}, {'C', 1, 8, 0x80}, {'D', 1, 6, 0x00}, {'E', 0, 8, 0x40}};
        // Clearing first lets each case of a loop start again from "ABCDE".
        Data.K[1].P[0].SZ.clear();
        for (const Row& r : rows) {
            TSchaltzeit e = SZEntry(SZKindPoint, r.zu, TZeit {r.hour, 0, 0}, r.we);
            // The letter goes into the seconds field, which the sort keys used here never compare,
            // so Order() can read the sequence back.
            e.Im.Sekunde = r.name;
            Data.K[1].P[0].SZ.push_back(e);
        }
        MainForm->SeiteAktualisieren();
        // Resetting undo and the changed flag after filling means the later checks see only what
        // the dialog did.
        UndoReset();
        ProjektGeaendert = 0;
    }
    static std::string Order()
    {
        std::string s;
        for (const TSchaltzeit& e : Data.K[1].P[0].SZ)
            s += static_cast<char>(e.Im.Sekunde);
        return s;
    }
    // The action opens the modal dialog, so a ModalDriver must already hold its steps before this
    // runs.
    static void Sort() { MainForm->findChild<QAction*>(QStringLiteral("MenuSort"))->trigger(); }
    static QComboBox* List(QWidget* modal, int i)
    {
        // The lists are numbered from 1.
        return modal->findChild<QComboBox*>(QStringLiteral("TntComboBoxSort%1").arg(i));
    }
};

TEST_F(SortDialogTest, SortsByTheChosenKeysMarksTheProjectAndStoresOneUndoStep)
{
    NewProjectFor(DeviceWithKinds(true));
    FillWeek();
    const int undoBefore = UndoPos;
    ModalDriver driver;
    bool fourth = false;
    driver.Then([&](QWidget* modal) {
        // This is read inside the callback, while the dialog is still shown, and checked after it
        // closes.
        fourth = modal->findChild<QGroupBox*>(QStringLiteral("TntGroupBoxSort4"))->isVisible();
        EXPECT_EQ(List(modal, 1)->count(), 5);
        EXPECT_EQ(List(modal, 1)->currentIndex(), -1) << "no list has a choice";
        PickByMouse(List(modal, 1), 2); // Weekday
        PickByMouse(List(modal, 2), 1); // Time
        // This radio button turns the second key (time) to descending, so later times come first
        // within a day.
        ClickButton(modal->findChild<QRadioButton*>(QStringLiteral("TntRadioButtonSortAb2")));
        ClickButton(modal->findChild<QAbstractButton*>(QStringLiteral("TntBitBtnYes")));
    });
    Sort();
    EXPECT_TRUE(driver.Done()) << driver.Seen.join(u',').toStdString();
    EXPECT_TRUE(fourth) << "the kind column offers a fourth key";
    // By the first day (no day first), later times first within a day.
    EXPECT_EQ(Order(), "DCBAE");
    EXPECT_EQ(ProjektGeaendert, 1);
    // The whole reorder is one undo step, not one step per moved entry.
    EXPECT_EQ(UndoPos, undoBefore + 1);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(SortDialogTest, ChoicesThatCannotBeSortedByShowMessage53AndChangeNothing)
{
    NewProjectFor(DeviceWithKinds(true));
    struct Case {
        const char* what;
        std::array<int, 4> picks; // list positions picked by mouse, -1 none
        const char* button;
        QList<int> messages;
    };
    // Each invalid case ends with message 53 and an unchanged order; Cancel gives no message at
    // all.
    const Case cases[] = {
        {"first key (None)", {0, -1, -1, -1}, "TntBitBtnYes", {53}},
        {"a gap before the fourth key", {1, -1, -1, 3}, "TntBitBtnYes", {53}},
        {"the same key twice", {3, 3, -1, -1}, "TntBitBtnYes", {53}},
        {"Cancel", {1, -1, -1, -1}, "TntBitBtnAbort", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillWeek();
        messages_.clear();
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            for (int i = 0; i < 4; ++i)
                if (c.picks[i] >= 0)
                    PickByMouse(List(modal, i + 1), c.picks[i]);
            // Picking position 0, "(None)", leaves the list showing no choice.
            if (c.picks[0] == 0) {
                EXPECT_EQ(List(modal, 1)->currentIndex(), -1) << "(None) shows as an empty list";
            }
            ClickButton(modal->findChild<QAbstractButton*>(QString::fromLatin1(c.button)));
        });
        Sort();
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(messages_, c.messages);
        EXPECT_EQ(Order(), "ABCDE");
        EXPECT_EQ(ProjektGeaendert, 0);
    }
    // Escape answers 2, never 0.
    FormSort->open();
    ASSERT_TRUE(WaitForKeyboard(FormSort));
    QTest::keyClick(FormSort, Qt::Key_Escape);
    EXPECT_EQ(FormSort->result(), TFormSort::ResultClosed);
}

TEST_F(SortDialogTest, WithoutTheKindColumnThreeKeysAndASingleEntryStillCountsAsAChange)
{
    NewProjectFor(DeviceWithKinds(false));
    // With a single entry, the sort cannot reorder anything.
    Data.K[1].P[0].SZ = {SZEntry(SZKindPoint, 1, TZeit {6, 0, 0}, 0x80)};
    UndoReset();
    ProjektGeaendert = 0;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        EXPECT_FALSE(modal->findChild<QGroupBox*>(QStringLiteral("TntGroupBoxSort4"))->isVisible());
        // Without the kind column, the list offers four positions instead of five.
        EXPECT_EQ(List(modal, 1)->count(), 4);
        PickByMouse(List(modal, 1), 1);
        ClickButton(modal->findChild<QAbstractButton*>(QStringLiteral("TntBitBtnYes")));
    });
    Sort();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(Data.K[1].P[0].SZ.size(), 1U);
    EXPECT_EQ(ProjektGeaendert, 1);
}

TEST_F(SortDialogTest, OptimizeAsksFirstAndMergesOnYes)
{
    NewProjectFor(DeviceWithKinds(false));
    // Answer 7 leaves both entries; answer 1 merges them.
    for (const int answer : {7, 1}) {
        SCOPED_TRACE(answer);
        Data.K[1].P[0].SZ = {SZEntry(SZKindPoint, 1, TZeit {6, 0, 0}, 0x80), SZEntry(SZKindPoint, 1, TZeit {6, 0, 0}, 0x40)};
        std::deque<int> answers {answer};
        std::vector<int> asked;
        AnswerMessagesFrom(answers, asked, 3);
        MainForm->findChild<QAction*>(QStringLiteral("MenuOptimize"))->trigger();
        // Optimize asks question 1003 exactly once before it changes anything.
        EXPECT_EQ(asked, std::vector<int> {1003});
        ASSERT_EQ(Data.K[1].P[0].SZ.size(), answer == 1 ? 1U : 2U);
        if (answer == 1) {
            // The two entries share a kind, a flag and a time, so merging ORs their day bits: 0x80
            // | 0x40 = 0xC0.
            EXPECT_EQ(Data.K[1].P[0].SZ[0].We, 0xC0);
        }
    }
}

} // namespace
