/*
 * Drives the holiday dialogs as a user does: the set dialog from its menu entry, the holiday
 * editor, the set question and the apply dialog that writes date entries into the current program.
 * Each test starts from ActiveMainWindowTest with the settings folder created and the project
 * marked unchanged. While a dialog's exec() blocks, a ModalDriver runs the steps inside it, and a
 * dialog opened from within a step needs a driver of its own. Own holiday sets are files numbered
 * from 0, and several tests read those files back after the dialog has written them. The apply
 * tests build a three-holiday set for a new project and compare the date entries written with
 * those HolidayDateEntries yields.
 */
#include "combo_picks.h"
#include "devices/device_info.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/spin_edit.h"
#include "grid/draw_grid.h"
#include "holidays/form_feiertag.h"
#include "holidays/form_feiertag_db.h"
#include "holidays/form_feiertag_neu.h"
#include "holidays/form_feiertag_set_frage.h"
#include "holidays/form_feiertag_set_neu.h"
#include "holidays/holiday_apply.h"
#include "holidays/holiday_files.h"
#include "holidays/holiday_set_store.h"
#include "io/settings.h"
#include "modal_driver.h"
#include "pages/frame_tj_sonder.h"
#include "project/project_globals.h"
#include "rules/db_rules.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "tables/frame_db_tab.h"
#include "texts/texts.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <string_view>

namespace {

// Base fixture for every test here. The optional size is handed to the main-window fixture, and
// the apply tests use it to get a window large enough for the pages.
class HolidayDialogsTest : public ActiveMainWindowTest {
protected:
    explicit HolidayDialogsTest(QSize size = {}) : ActiveMainWindowTest(size) {}
    void SetUp() override
    {
        ActiveMainWindowTest::SetUp();
        // The set files are written under SettingsDir, so without one no test here could run.
        ASSERT_FALSE(SettingsDir.isEmpty());
        QDir().mkpath(SettingsDir);
        // Several tests expect ProjektGeaendert to stay 0 after the dialogs, so it starts from 0
        // in each test.
        ProjektGeaendert = 0;
    }
    void TearDown() override
    {
        // Gives back the write permission that ReadOnly takes, so a folder made read-only by one
        // test is not left that way for the tests that follow.
        QFile::setPermissions(SettingsDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ActiveMainWindowTest::TearDown();
    }
    // Writes one own set per name, numbered in the order given. Each set holds a single holiday
    // named after the set. The list of sets is then rebuilt so the dialogs show them. A set that
    // cannot be saved fails the test.
    static void MakeSets(const QStringList& names)
    {
        for (int i = 0; i < names.size(); ++i) {
            TFeiertage s;
            s.NameSet = names[i];
            TFeiertag h = NewHoliday();
            h.Na = names[i] + QStringLiteral(" day");
            s.Liste = {h};
            ASSERT_TRUE(SaveHolidaySet(s, i));
        }
        ListHolidaySets();
    }
    // Takes the owner's write permission off the settings folder but keeps read and execute, so
    // the set files in it can still be listed and read.
    static void ReadOnly() { QFile::setPermissions(SettingsDir, QFile::ReadOwner | QFile::ExeOwner); }
    // Finds a child by object name. A missing one records a non-fatal failure naming the control,
    // and nullptr is returned.
    template <typename T> static T* In(QWidget* w, const char* name)
    {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    // A radio button is clicked on its circle.
    static void Click(QRadioButton* r) { QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, QPoint(8, r->height() / 2)); }
    static void ClickIn(QWidget* dialog, const char* name) { Click(In<QWidget>(dialog, name)); }
    // The texts of all items in list order, so a combo box's whole list can be compared at once.
    static QStringList Items(QComboBox* c)
    {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items;
    }
    // The menu entry runs the set dialog; the steps run in it, then "Close".
    void RunSetDialog(const std::function<void()>& steps)
    {
        // The driver gets a single step, and it must meet FormFeiertag as the modal window.
        ModalDriver driver;
        driver.Then([&steps](QWidget* modal) {
            EXPECT_EQ(modal, FormFeiertag);
            steps();
            // Closing with the Close button is what lets the menu entry's run of the dialog
            // return, so the checks after trigger() run with the dialog gone.
            ClickIn(FormFeiertag, "TntBitBtnClose");
            ExpectClosedBy(FormFeiertag, "Close");
        });
        MainForm->findChild<QAction*>(QStringLiteral("MenuFeiertag"))->trigger();
        // The step must have run; otherwise the set dialog was never met as a modal window.
        EXPECT_TRUE(driver.Done());
        EXPECT_FALSE(FirstH) << "the set question is not asked after a set dialog";
        EXPECT_EQ(ProjektGeaendert, 0) << "holiday sets are no project data";
    }
    // A nested dialog needs a driver of its own (a timer does not fire
    // inside its own handler): clicks the button and runs the steps in the
    // dialog it opens. The names of the modal windows met.
    static QStringList Nested(QWidget* button, const std::function<void(QWidget*)>& steps)
    {
        ModalDriver inner;
        inner.Then(steps);
        // The click does not return while the nested dialog is open, so the steps must end it
        // themselves, for example with OK, Save or Abbruch.
        Click(button);
        EXPECT_TRUE(inner.Done());
        return inner.Seen;
    }
    // Selects the whole name first so the typed text replaces it, then confirms with OK, which
    // closes the name dialog.
    static void NameEingeben(QWidget* modal, const QString& name)
    {
        auto* edit = In<QLineEdit>(modal, "TntEditName");
        edit->selectAll();
        QTest::keyClicks(edit, name);
        ClickIn(modal, "TntBitBtnOK");
    }
};

TEST_F(HolidayDialogsTest, WithoutOwnSetsThePredefinedOnesAreListed)
{
    // Own sets are chosen at the start; with no own set written in this test, the dialog must
    // switch TemplateH on itself.
    TemplateH = false;
    ListHolidaySets();
    ASSERT_FALSE(HolidayTemplateNames.isEmpty());
    RunSetDialog([] {
        EXPECT_TRUE(TemplateH);
        // The checkbox for switching between own and predefined sets is hidden when only
        // predefined sets exist.
        EXPECT_FALSE(In<QCheckBox>(FormFeiertag, "TntCheckBoxVorlage")->isVisible());
        EXPECT_EQ(Items(FormFeiertag->ComboSet()), HolidayTemplateNames);
        // A predefined set cannot be changed.
        for (const char* b : {"TntBitBtnSetChange", "TntBitBtnSetClear", "TntBitBtnNew", "TntBitBtnChange", "TntBitBtnClear"})
            EXPECT_FALSE(In<QPushButton>(FormFeiertag, b)->isEnabled()) << b;
        EXPECT_TRUE(In<QPushButton>(FormFeiertag, "TntBitBtnSetCopy")->isEnabled());
        // A set picked from the open list: the focus moves on to its holidays.
        QComboBox* sets = FormFeiertag->ComboSet();
        // Picks the last predefined set, as a user would from the opened list.
        PickItem(sets, sets->count() - 1);
        // The focus may move only after the pick has passed through the event loop, so it is
        // waited for rather than checked at once.
        EXPECT_TRUE(QTest::qWaitFor([] { return FormFeiertag->focusWidget() == FormFeiertag->ListBox(); }, WindowWaitMs));
        EXPECT_EQ(sets->currentIndex(), sets->count() - 1);
    });
}

TEST_F(HolidayDialogsTest, NewSetAndItsHolidaysAreWrittenAtOnce)
{
    RunSetDialog([] {
        const QStringList seen = Nested(In<QWidget>(FormFeiertag, "TntBitBtnSetNew"), [](QWidget* modal) {
            auto* ok = In<QPushButton>(modal, "TntBitBtnOK");
            EXPECT_FALSE(ok->isEnabled()) << "no name, no OK";
            QTest::keyClick(In<QLineEdit>(modal, "TntEditName"), Qt::Key_Return);
            EXPECT_TRUE(modal->isVisible()) << "Enter on an empty name does not confirm";
            NameEingeben(modal, QStringLiteral("My Set"));
        });
        EXPECT_EQ(seen, QStringList{"FormFeiertagSetNeu"});
        // A new set is saved at once. It is the only own set, at index 0, and its file exists
        // before any holiday is added.
        EXPECT_EQ(HolidaySetNames, QStringList{"My Set"});
        EXPECT_EQ(IndexH, 0);
        EXPECT_TRUE(QFile::exists(OwnHolidaySetPath(0)));
        EXPECT_FALSE(In<QPushButton>(FormFeiertag, "TntBitBtnChange")->isEnabled()) << "an empty set";

        // A holiday through the editor.
        Nested(In<QWidget>(FormFeiertag, "TntBitBtnNew"), [](QWidget* editor) {
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add Public Holiday"));
            EXPECT_FALSE(In<QPushButton>(editor, "TntBitBtnSave")->isEnabled());
            // A fresh holiday has no name, so the editor shows check text 6 and keeps Save
            // disabled, the same code the "no name" case of ChecksPerKind expects.
            EXPECT_EQ(In<QLabel>(editor, "TntLabelError")->text(), CheckText(6));
            QTest::keyClicks(In<QLineEdit>(editor, "TntEditName"), QStringLiteral("Easter Monday"));
            Click(In<QRadioButton>(editor, "TntRadioButtonOstern"));
            // Easter start and end list positions 82 and 83 come back in the saved file as offsets
            // SO 1 and EO 2.
            PickItem(In<QComboBox>(editor, "TntComboBoxOsternStart"), 82);
            PickItem(In<QComboBox>(editor, "TntComboBoxOsternEnde"), 83);
            ClickIn(editor, "TntBitBtnSave");
        });
        TFeiertage file;
        // The file is read back from disk, so the check covers what was written and not only what
        // the dialog holds.
        ASSERT_TRUE(ReadHolidaySetFile(OwnHolidaySetPath(0), file));
        ASSERT_EQ(file.Liste.size(), 1u);
        EXPECT_EQ(file.Liste[0].Na, QStringLiteral("Easter Monday"));
        EXPECT_EQ(file.Liste[0].Ty, HolidayEaster);
        EXPECT_EQ(file.Liste[0].SO, 1);
        EXPECT_EQ(file.Liste[0].EO, 2);
        EXPECT_EQ(FormFeiertag->ListBox()->count(), 1);
        EXPECT_FALSE(In<QLineEdit>(FormFeiertag, "TntEditRegelFrom")->text().isEmpty());

        // Deleting the only holiday empties the list and the rule fields.
        ClickIn(FormFeiertag, "TntBitBtnClear");
        ASSERT_TRUE(ReadHolidaySetFile(OwnHolidaySetPath(0), file));
        EXPECT_TRUE(file.Liste.empty());
        EXPECT_EQ(FormFeiertag->ListBox()->count(), 0);
        EXPECT_TRUE(In<QLineEdit>(FormFeiertag, "TntEditRegelFrom")->text().isEmpty());
        // With the list empty there is nothing left to delete, so Clear is disabled.
        EXPECT_FALSE(In<QPushButton>(FormFeiertag, "TntBitBtnClear")->isEnabled());
    });
}

TEST_F(HolidayDialogsTest, DeletingASetRenumbersTheFiles)
{
    MakeSets({"A", "B", "C"});
    // IndexH 1 makes B, the second own set, the one shown when the dialog opens.
    IndexH = 1;
    RunSetDialog([this] {
        EXPECT_EQ(FormFeiertag->ComboSet()->currentText(), QStringLiteral("B"));
        ClickIn(FormFeiertag, "TntBitBtnSetClear");
        // messages_ records the numbers of the messages shown. A delete of a set shows only 2103.
        EXPECT_EQ(messages_, QList<int>{2103});
        EXPECT_EQ(HolidaySetNames, (QStringList{"A", "C"}));
        // The set after the deleted one takes its place in the combo box.
        EXPECT_EQ(FormFeiertag->ComboSet()->currentText(), QStringLiteral("C"));
        // The files were numbered 0, 1 and 2. Deleting the middle one moves C down to 1 and leaves
        // no file at 2.
        EXPECT_FALSE(QFile::exists(OwnHolidaySetPath(2)));
    });
}

TEST_F(HolidayDialogsTest, AReadOnlySettingsFolderIsReportedAndNothingIsListed)
{
    MakeSets({"A", "B"});
    IndexH = 0;
    // From here on no file can be added to the folder, removed from it or renamed in it.
    ReadOnly();
    RunSetDialog([this] {
        ClickIn(FormFeiertag, "TntBitBtnSetClear");
        // The delete is attempted and shows 2103 as usual, then 140. Both sets stay listed.
        EXPECT_EQ(messages_, (QList<int>{2103, 140}));
        // Only the first two entries are compared, because the list may hold more after the own
        // sets.
        EXPECT_EQ(Items(FormFeiertag->ComboSet()).mid(0, 2), (QStringList{"A", "B"}));
        Nested(In<QWidget>(FormFeiertag, "TntBitBtnSetNew"),
            [](QWidget* modal) { NameEingeben(modal, QStringLiteral("Never")); });
        // Creating a set in the read-only folder ends with message 140 as well.
        EXPECT_EQ(messages_.last(), 140);
        EXPECT_EQ(HolidaySetNames, (QStringList{"A", "B"})) << "a set that was never written is not listed";
        // A holiday that cannot be written is reported; the list shows the file.
        Nested(In<QWidget>(FormFeiertag, "TntBitBtnNew"), [](QWidget* editor) {
            QTest::keyClicks(In<QLineEdit>(editor, "TntEditName"), QStringLiteral("X"));
            ClickIn(editor, "TntBitBtnSave");
        });
        // 2103 and 140 from the delete, 140 for the set that was never created and one report for
        // the holiday make four.
        EXPECT_EQ(messages_.size(), 4);
        EXPECT_EQ(FormFeiertag->ListBox()->count(), 1);
    });
}

TEST_F(HolidayDialogsTest, CopyOfAPredefinedSetIsAnEditableOwnSet)
{
    MakeSets({"A"});
    TemplateH = true;
    // With TemplateH true, IndexH counts in the list of predefined sets.
    IndexH = 1; // the first predefined set
    TFeiertage predefined;
    // The first predefined set is read from its file so its name and holidays can be compared with
    // the copy.
    ASSERT_TRUE(ReadHolidaySetFile(PredefinedHolidaySetPath(0), predefined));
    RunSetDialog([&predefined] {
        Nested(In<QWidget>(FormFeiertag, "TntBitBtnSetCopy"), [&predefined](QWidget* modal) {
            // The name dialog opens with the predefined set's own name filled in.
            EXPECT_EQ(In<QLineEdit>(modal, "TntEditName")->text(), predefined.NameSet);
            NameEingeben(modal, QStringLiteral("Mine"));
        });
        // IndexH stays 1 but now names the copy, the second own set after A.
        EXPECT_EQ(IndexH, 1);
        EXPECT_EQ(HolidaySetNames, (QStringList{"A", "Mine"}));
        // The copy holds exactly the holidays of the predefined set.
        EXPECT_EQ(Feiertage.Liste, predefined.Liste);
        EXPECT_TRUE(In<QPushButton>(FormFeiertag, "TntBitBtnNew")->isEnabled());
        EXPECT_TRUE(In<QPushButton>(FormFeiertag, "TntBitBtnSetClear")->isEnabled());
    });
}

TEST_F(HolidayDialogsTest, ASetNameOfBlanksIsRefusedEverywhere)
{
    MakeSets({"A", "B"});
    IndexH = 1;
    // B's file is kept byte for byte, so the end of the test can show that nothing was written to
    // it.
    const QByteArray before = ReadTestFile(OwnHolidaySetPath(1));
    RunSetDialog([] {
        for (const char* button : {"TntBitBtnSetNew", "TntBitBtnSetChange", "TntBitBtnSetCopy"}) {
            SCOPED_TRACE(button);
            Nested(In<QWidget>(FormFeiertag, button), [](QWidget* modal) {
                auto* edit = In<QLineEdit>(modal, "TntEditName");
                edit->selectAll();
                // Three blanks are typed over the selected name, which leaves a name that is not
                // empty but has no visible text.
                QTest::keyClicks(edit, QStringLiteral("   "));
                EXPECT_FALSE(In<QPushButton>(modal, "TntBitBtnOK")->isEnabled());
                QTest::keyClick(edit, Qt::Key_Return);
                EXPECT_TRUE(modal->isVisible()) << "Enter on a blank name does not confirm";
                // Abbruch closes the dialog without taking the name, so the loop can go on to the
                // next button.
                ClickIn(modal, "TntBitBtnAbbruch");
            });
        }
        EXPECT_EQ(HolidaySetNames, (QStringList{"A", "B"}));
        EXPECT_EQ(Items(FormFeiertag->ComboSet()).mid(0, 2), (QStringList{"A", "B"}));
    });
    // B's file is unchanged and no third file appeared, so neither the new, rename nor copy dialog
    // wrote anything.
    EXPECT_EQ(ReadTestFile(OwnHolidaySetPath(1)), before);
    EXPECT_FALSE(QFile::exists(OwnHolidaySetPath(2)));
}

TEST_F(HolidayDialogsTest, AnUnreadableSetHidesNoOtherAndIsNeverWrittenOver)
{
    MakeSets({"A", "B", "C"});
    // Holds a set whose name is only blanks, written over set number 1, B.
    const QByteArray blank = "[Ident]\r\nName=Holiday Plexa\r\nNameSet=  \r\nLenHoliday=0\r\n";
    WriteTestFile(OwnHolidaySetPath(1), blank);
    IndexH = 0;
    RunSetDialog([] {
        // Only A and C are listed, at combo positions 0 and 1, though C's file is number 2.
        EXPECT_EQ(Items(FormFeiertag->ComboSet()).mid(0, 2), (QStringList{"A", "C"}));
        Nested(In<QWidget>(FormFeiertag, "TntBitBtnSetNew"),
            [](QWidget* modal) { NameEingeben(modal, QStringLiteral("D")); });
        // The new set D is appended after C and becomes the set shown.
        EXPECT_EQ(HolidaySetNames, (QStringList{"A", "C", "D"}));
        EXPECT_EQ(FormFeiertag->ComboSet()->currentText(), QStringLiteral("D"));
        // A holiday goes into the file of the set shown.
        Nested(In<QWidget>(FormFeiertag, "TntBitBtnNew"), [](QWidget* editor) {
            QTest::keyClicks(In<QLineEdit>(editor, "TntEditName"), QStringLiteral("D day"));
            ClickIn(editor, "TntBitBtnSave");
        });
        // Deleting C moves D down past the unreadable file's number.
        PickItem(FormFeiertag->ComboSet(), 1);
        ClickIn(FormFeiertag, "TntBitBtnSetClear");
        EXPECT_EQ(HolidaySetNames, (QStringList{"A", "D"}));
        EXPECT_EQ(FormFeiertag->ComboSet()->currentText(), QStringLiteral("D"));
        // D keeps the holiday added to it before the delete.
        EXPECT_EQ(FormFeiertag->ListBox()->count(), 1);
    });
    // The blank file at number 1 survived every save and renumbering unchanged.
    EXPECT_EQ(ReadTestFile(OwnHolidaySetPath(1)), blank);
    TFeiertage d;
    // After C was deleted, D's file sits at number 2 and still holds its holiday.
    ASSERT_TRUE(ReadHolidaySetFile(OwnHolidaySetPath(2), d));
    EXPECT_EQ(d.NameSet, QStringLiteral("D"));
    ASSERT_EQ(d.Liste.size(), 1u);
    EXPECT_EQ(d.Liste[0].Na, QStringLiteral("D day"));
}

TEST_F(HolidayDialogsTest, DeletingBesideALeftOverFileWorks)
{
    MakeSets({"A", "B", "C"});
    // A file named like set 1 with ".deleted" appended already exists before the dialog deletes B.
    WriteTestFile(OwnHolidaySetPath(1) + QStringLiteral(".deleted"), "an earlier delete");
    IndexH = 1;
    RunSetDialog([this] {
        ClickIn(FormFeiertag, "TntBitBtnSetClear");
        // The delete beside that file shows the same single message as a plain delete and gives
        // the same list.
        EXPECT_EQ(messages_, QList<int>{2103});
        EXPECT_EQ(HolidaySetNames, (QStringList{"A", "C"}));
        EXPECT_EQ(FormFeiertag->ComboSet()->currentText(), QStringLiteral("C"));
    });
}

TEST_F(HolidayDialogsTest, SetQuestionMakesTheChosenSetCurrent)
{
    MakeSets({"A", "B"});
    IndexH = 0;
    // Set to a holiday other than the first, so that the reset to 0 on a pick can be seen.
    Feiertage.Index = 3;
    ModalDriver driver;
    driver.Then([](QWidget* modal) {
        QComboBox* sets = FormFeiertagSetFrage->ComboSet();
        EXPECT_EQ(sets->currentText(), QStringLiteral("A"));
        // The pick takes effect at once, before OK. The chosen index, its name and its first
        // holiday are already current.
        PickItem(sets, 1);
        EXPECT_EQ(IndexH, 1);
        EXPECT_EQ(Feiertage.Index, 0) << "a chosen set starts at its first holiday";
        EXPECT_EQ(Feiertage.NameSet, QStringLiteral("B"));
        ClickIn(modal, "TntBitBtnOK");
    });
    // OK ends the question with result 1, and choosing a set does not count as a change to the
    // project.
    EXPECT_EQ(FormFeiertagSetFrage->exec(), 1);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(ProjektGeaendert, 0);
}

// ---- The holiday editor --------------------------------------------------------------------

class HolidayEditorTest : public HolidayDialogsTest {
protected:
    // Shows the editor with the holiday, runs the steps and ends with a click
    // on the button named, which closes the editor; its result.
    static int RunEditor(
        const TFeiertag& h, const std::function<void(QWidget*)>& steps, const char* ende = "TntBitBtnClose")
    {
        ModalDriver driver;
        driver.Then([&steps, ende](QWidget* modal) {
            // The first click goes to the dialog once it is the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal, WindowWaitMs));
            steps(modal);
            ClickIn(modal, ende);
            ExpectClosedBy(modal, ende);
        });
        // The editor shows AktFeiertag. After Save the tests read the result back from
        // AktFeiertag; after Close they expect it unchanged.
        FormFeiertagNeu->AktFeiertag = h;
        const int r = FormFeiertagNeu->exec();
        EXPECT_TRUE(driver.Done());
        // Save returns 1 and Close returns 3, as the editor tests check.
        return r;
    }
    // A new holiday of the given kind with the name "H", so a case fails only on the check it is
    // built for.
    static TFeiertag Named(int32_t kind)
    {
        TFeiertag h = NewHoliday();
        h.Ty = kind;
        h.Na = QStringLiteral("H");
        return h;
    }
};

TEST_F(HolidayEditorTest, ChecksPerKind)
{
    struct Case {
        const char* name;
        TFeiertag h;
        int code;
    };
    TFeiertag ostern = Named(HolidayEaster);
    ostern.SO = -1;
    ostern.EO = 0;
    TFeiertag osternGleich = Named(HolidayEaster);
    // Start and end both on day 0 at 00:00 leave no time between them, which code 137 refuses. The
    // same day from 08 to 12 passes.
    osternGleich.SO = osternGleich.EO = 0;
    osternGleich.SS = osternGleich.ES = TZeit{0, 0, 0};
    TFeiertag osternStunden = osternGleich;
    osternStunden.SS = TZeit{8, 0, 0};
    osternStunden.ES = TZeit{12, 0, 0};
    TFeiertag einmal = Named(HolidayFixedOnce);
    // Start and end fall on the same date at the same time, so this is refused with the same code
    // 137.
    einmal.SJ = einmal.EJ = 2020;
    einmal.SM = einmal.EM = 5;
    einmal.ST = einmal.ET = 1;
    einmal.SS = einmal.ES = TZeit{10, 0, 0};
    TFeiertag jahreswechsel = Named(HolidayFixedYearly);
    // The end month 1 lies before the start month 12. A yearly holiday takes that as running over
    // the year end, and it passes.
    jahreswechsel.SM = 12;
    jahreswechsel.ST = 24;
    jahreswechsel.EM = 1;
    jahreswechsel.ET = 2;
    TFeiertag ohneName = Named(HolidayChineseNewYear);
    ohneName.Na.clear();
    const Case cases[] = {
        {"Easter eve to Easter Sunday", ostern, 0},
        {"Easter Sunday 00 to 00", osternGleich, 137},
        {"Easter Sunday 08 to 12", osternStunden, 0},
        {"once, no time between", einmal, 137},
        {"over the new year", jahreswechsel, 0},
        {"no name", ohneName, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunEditor(c.h, [&c](QWidget* editor) {
            // Pruefen's code, the Save button and the error label must agree. Save is enabled only
            // for code 0; the label is then empty, and otherwise it shows CheckText of the code.
            EXPECT_EQ(FormFeiertagNeu->Pruefen(), c.code);
            EXPECT_EQ(In<QPushButton>(editor, "TntBitBtnSave")->isEnabled(), c.code == 0);
            EXPECT_EQ(In<QLabel>(editor, "TntLabelError")->text(), c.code == 0 ? QString() : CheckText(c.code));
        });
    }
}

TEST_F(HolidayEditorTest, KindsKeepTheirValuesAndSaveHandsBackTheLastOne)
{
    TFeiertag cny = Named(HolidayChineseNewYear);
    // Offset -3 is shown at position 17 of the start list for the Chinese New Year.
    cny.SO = -3;
    cny.EO = 1;
    const int r = RunEditor(cny, [](QWidget* editor) {
        EXPECT_EQ(In<QComboBox>(editor, "TntComboBoxCNYStart")->currentIndex(), 17);
        EXPECT_TRUE(In<QWidget>(editor, "PanelEingabeCNY")->isVisible());
        QRadioButton* fest = In<QRadioButton>(editor, "TntRadioButtonFest");
        // Switching the kind to a fixed date hides the panel of the Chinese New Year.
        Click(fest);
        EXPECT_FALSE(In<QWidget>(editor, "PanelEingabeCNY")->isVisible());
        // 29 February is a date a yearly holiday may start on.
        Click(In<QLineEdit>(editor, "EditFestStartDatum"));
        // A click on the date field opens the shared FrameDate inside the editor.
        ASSERT_TRUE(FrameDate->isVisible());
        EXPECT_EQ(FrameDate->parentWidget(), editor);
        auto* edit = FrameDate->findChild<QLineEdit*>(QStringLiteral("EditDate"));
        edit->selectAll();
        // The first five characters of the pattern text for 29 February 2016 are typed. The yearly
        // holiday must then come out as month 2, day 29.
        QTest::keyClicks(edit, DatumMusterText(TDatum{2016, 2, 29}).left(5));
        QTest::keyClick(edit, Qt::Key_Return);
        // FeiertagJeArt keeps a holiday per kind, so values entered for one kind survive switching
        // to another.
        EXPECT_EQ(FormFeiertagNeu->FeiertagJeArt(HolidayFixedYearly).SM, 2);
        EXPECT_EQ(FormFeiertagNeu->FeiertagJeArt(HolidayFixedYearly).ST, 29);
        // Back to the Chinese New Year: its values stayed.
        Click(In<QRadioButton>(editor, "TntRadioButtonCNY"));
        EXPECT_EQ(In<QComboBox>(editor, "TntComboBoxCNYStart")->currentIndex(), 17);
        // Returning to the fixed kind makes it the kind chosen last, which Save hands back.
        Click(In<QRadioButton>(editor, "TntRadioButtonFest"));
    }, "TntBitBtnSave");
    EXPECT_EQ(r, 1);
    const TFeiertag& h = FormFeiertagNeu->AktFeiertag;
    EXPECT_EQ(h.Ty, HolidayFixedYearly);
    EXPECT_EQ(h.SM, 2);
    EXPECT_EQ(h.ST, 29);
    EXPECT_EQ(h.SO, 0) << "only the values of the kind chosen last";
    EXPECT_EQ(ProjektGeaendert, 0);
}

TEST_F(HolidayEditorTest, DurationEditorsAndCloseKeepsTheHoliday)
{
    TFeiertag frei = Named(HolidayWeekdayRule);
    const int r = RunEditor(frei, [](QWidget* editor) {
        // Weekday list position 13 is stored as SO 6.
        PickItem(In<QComboBox>(editor, "TntComboBoxFreiStart"), 13);
        EXPECT_EQ(FormFeiertagNeu->FeiertagJeArt(HolidayWeekdayRule).SO, 6);
        // Each duration field opens FrameInt with a minimum of 0 and a maximum of 99 for days or
        // 23 for hours.
        for (const auto& [name, max] : {std::pair{"RightEditFreiEndeTag", 99}, std::pair{"RightEditFreiEndeStunde", 23}}) {
            Click(In<QLineEdit>(editor, name));
            ASSERT_TRUE(FrameInt->isVisible()) << name;
            EXPECT_EQ(FrameInt->MaxValue, max);
            EXPECT_EQ(FrameInt->MinValue, 0);
        }
    });
    EXPECT_EQ(r, 3) << "Close gives the abort result";
    // AktFeiertag equals the holiday passed in, so the change made in the editor is dropped on
    // Close.
    EXPECT_EQ(FormFeiertagNeu->AktFeiertag, frei);
}

TEST_F(HolidayEditorTest, ScreenReaderNamesSayWhatEachFieldSets)
{
    MakeSets({"A"});
    IndexH = 0;
    struct Case {
        QWidget* form;
        const char* control;
        const char* name;
    };
    const Case cases[] = {
        {FormFeiertag, "TntComboBoxSet", "Set"},
        {FormFeiertagDB, "TntComboBoxSet", "Set"},
        {FormFeiertagSetFrage, "TntComboBoxSet", "Set"},
        {FormFeiertagNeu, "EditFestStartDatum", "From: Date"},
        {FormFeiertagNeu, "EditFestStartZeit", "From: Time"},
        {FormFeiertagNeu, "EditFestEndeDatum", "Until: Date"},
        {FormFeiertagNeu, "EditFestEndeZeit", "Until: Time"},
        {FormFeiertagNeu, "TntComboBoxFreiStart", "From: Weekday"},
        {FormFeiertagNeu, "EditFreiStartDatum", "From: Date"},
        {FormFeiertagNeu, "EditFreiStartZeit", "From: Time"},
        {FormFeiertagNeu, "RightEditFreiEndeTag", "Duration: Days"},
        {FormFeiertagNeu, "RightEditFreiEndeStunde", "Duration: Hours"},
        {FormFeiertagNeu, "TntComboBoxOsternStart", "From: Day"},
        {FormFeiertagNeu, "EditOsternStartZeit", "From: Time"},
        {FormFeiertagNeu, "TntComboBoxOsternEnde", "Until: Day"},
        {FormFeiertagNeu, "EditOsternEndeZeit", "Until: Time"},
        {FormFeiertagNeu, "TntComboBoxCNYStart", "From: Day"},
        {FormFeiertagNeu, "EditCNYStartZeit", "From: Time"},
        {FormFeiertagNeu, "TntComboBoxCNYEnde", "Until: Day"},
        {FormFeiertagNeu, "EditCNYEndeZeit", "Until: Time"},
        {FormFeiertagNeu, "EditDatumStartDatum", "From: Date"},
        {FormFeiertagNeu, "EditDatumStartZeit", "From: Time"},
        {FormFeiertagNeu, "EditDatumEndeDatum", "Until: Date"},
        {FormFeiertagNeu, "EditDatumEndeZeit", "Until: Time"},
    };
    // Checks every control's accessible name. For combo boxes it also checks the combo-box role
    // and that the value read matches the current, non-empty item text.
    const auto check = [&cases] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            auto* w = In<QWidget>(c.form, c.control);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(c.name));
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                EXPECT_EQ(a->role(), QAccessible::ComboBox);
                // What it is set to stays the value a reader speaks after the name.
                EXPECT_EQ(a->text(QAccessible::Value), combo->currentText());
                EXPECT_FALSE(combo->currentText().isEmpty());
            }
        }
    };
    // Each dialog shown once, so that its lists hold their items.
    for (QDialog* d : {static_cast<QDialog*>(FormFeiertag), static_cast<QDialog*>(FormFeiertagDB),
             static_cast<QDialog*>(FormFeiertagSetFrage)}) {
        ModalDriver driver;
        driver.CloseBox();
        d->exec();
    }
    TFeiertag frei = Named(HolidayWeekdayRule);
    // The first check runs while the editor is open, after each of the other three dialogs has
    // been shown once.
    RunEditor(frei, [&check](QWidget*) { check(); });
    // A change of language names them again in the same way.
    QEvent change(QEvent::LanguageChange);
    // The language change is sent to the editor and to each of the three dialogs.
    QCoreApplication::sendEvent(FormFeiertagNeu, &change);
    for (QDialog* d : {static_cast<QDialog*>(FormFeiertag), static_cast<QDialog*>(FormFeiertagDB),
             static_cast<QDialog*>(FormFeiertagSetFrage)})
        QCoreApplication::sendEvent(d, &change);
    // The second check runs with no dialog open, on names set again by the language change.
    check();
}

// ---- Applying holidays ---------------------------------------------------------------------

// The main window at a size that holds the pages, which some cases show: a
// window that grows to hold them lays the page out anew, which closes a list
// opened in its tables.
class ApplyHolidaysTest : public HolidayDialogsTest {
protected:
    // The larger main window lets the date-table test show its page without the window growing
    // while a list in it is open.
    ApplyHolidaysTest() : HolidayDialogsTest(QSize(1280, 860)) {}
    void SetUp() override
    {
        HolidayDialogsTest::SetUp();
        // A new project with channel 1 and program 1 current, so DB() reaches the date table the
        // apply dialog writes to.
        NewProjectFor(43);
        AktKanal = 1;
        AktProgramm = 1;
        // Today is fixed in 2024, so the checks can ask HolidayDateEntries for the range starting
        // in 2024.
        SetToday(QDate(2024, 6, 1));
        TFeiertage s;
        s.NameSet = QStringLiteral("Mixed");
        TFeiertag fest = NewHoliday();
        fest.Na = QStringLiteral("Fixed");
        fest.SM = 5;
        fest.ST = 1;
        fest.EM = 5;
        fest.ET = 2;
        TFeiertag regel = NewHoliday();
        regel.Ty = HolidayWeekdayRule;
        regel.Na = QStringLiteral("Rule");
        regel.SM = 11;
        regel.ST = 1;
        regel.SO = 0;
        TFeiertag ostern = NewHoliday();
        ostern.Ty = HolidayEaster;
        ostern.Na = QStringLiteral("Easter");
        ostern.SO = 1;
        ostern.EO = 2;
        // The set holds three holidays in this order: a fixed one from 1 to 2 May, a weekday rule
        // starting 1 November with SO 0, and Easter with offsets 1 to 2.
        s.Liste = {fest, regel, ostern};
        ASSERT_TRUE(SaveHolidaySet(s, 0));
        ListHolidaySets();
        IndexH = 0;
    }
    // The date entries of channel 1, program 1, where the apply dialog adds its entries.
    static std::vector<TDatumsBereich>& DB() { return Data.K[1].P[1].DB; }
    // Clicks into the number of "Apply Until" and selects it, as a user
    // does before typing a year.
    static void InsJahr(QWidget* modal)
    {
        // The click gives the keyboard once the dialog is the active window
        // (its platform window may say so a little earlier).
        ASSERT_TRUE(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, WindowWaitMs));
        QSpinBox* spin = FormFeiertagDB->SpinEnde();
        auto* zahl = spin->findChild<QLineEdit*>();
        // The click is made near the left edge of the spin box's line edit, inside the number.
        QTest::mouseClick(zahl, Qt::LeftButton, Qt::NoModifier, QPoint(4, zahl->height() / 2));
        ASSERT_TRUE(spin->hasFocus());
        // Ctrl+A selects the whole year, so the digits typed next replace it.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    }
    // Runs the apply dialog with the year given and the button named.
    static int Run(int until, const char* button)
    {
        ModalDriver driver;
        driver.Then([until, button](QWidget* modal) {
            InsJahr(modal);
            QSpinBox* spin = FormFeiertagDB->SpinEnde();
            QTest::keyClicks(spin, QString::number(until));
            // Tab moves the focus on and ends the typed year before the button is clicked.
            QTest::keyClick(spin, Qt::Key_Tab);
            ClickIn(modal, button);
            ExpectClosedBy(modal, button);
        });
        const int r = FormFeiertagDB->exec();
        EXPECT_TRUE(driver.Done());
        return r;
    }
};

TEST_F(ApplyHolidaysTest, EntriesPerKindAndYearRange)
{
    struct Case {
        int until;
        size_t entries; // fixed + Easter + one per year of the rule
    };
    // The rule adds one entry per year from 2024 on. Until 2026 that is 2 + 3 = 5, until 2024 it
    // is 2 + 1 = 3, and until 2023 it is 2 + 0 = 2.
    for (const Case c : {Case{2026, 5}, Case{2024, 3}, Case{2023, 2}}) {
        SCOPED_TRACE(c.until);
        DB().clear();
        EXPECT_EQ(Run(c.until, "TntBitBtnAdd"), 1);
        ASSERT_EQ(DB().size(), c.entries);
        // The entries are those of the set's holidays, in list order.
        std::vector<TDatumsBereich> expected;
        // The expected entries are built holiday by holiday in list order, so the order of the
        // table entries is checked along with their values.
        for (const TFeiertag& h : Feiertage.Liste)
            for (TDatumsBereich e : HolidayDateEntries(h, 2024, c.until))
                expected.push_back(e);
        for (size_t i = 0; i < DB().size(); ++i) {
            EXPECT_EQ(DB()[i].Ty, expected[i].Ty) << i;
            EXPECT_EQ(DB()[i].Sd, expected[i].Sd) << i;
            EXPECT_EQ(DB()[i].So, expected[i].So) << i;
        }
    }
    // The same set again adds nothing: the entries exist.
    const size_t before = DB().size();
    // Until 2023 gives only the fixed and Easter entries, which the previous run already added.
    Run(2023, "TntBitBtnAdd");
    EXPECT_EQ(DB().size(), before);
    // Cancel adds nothing.
    DB().clear();
    // Close ends the dialog with 3 and writes no entry.
    EXPECT_EQ(Run(2030, "TntBitBtnClose"), 3);
    EXPECT_TRUE(DB().empty());
}

// "Apply Until" takes a finished year only: unfinished text stops Apply,
// which shows the year it would have used, selected, with the focus, and
// the next Apply uses it. A finished year is taken and applied at once.
TEST_F(ApplyHolidaysTest, ApplyUsesTheFinishedYearTheFieldShows)
{
    enum Ende { PerKlick, PerTasten };
    struct Case {
        const char* name;
        const char* keys; // typed over the selected year (\b Backspace, \n Return, \t Tab, \x02 Shift+Left)
        const char* shown; // what the field shows then, before a click
        Ende ende;
        int until; // the year applied at once; 0: nothing yet
    };
    const Case cases[] = {
        {"half-typed, click", "20", "20", PerKlick, 0},
        {"emptied, click", "\b", "", PerKlick, 0},
        // The fourth digit is refused.
        {"beyond the range, click", "2100", "210", PerKlick, 0},
        // The fifth digit is refused: "2039" is not the year typed.
        {"a refused digit, click", "20399", "2039", PerKlick, 0},
        // The blank is dropped: the refusal stays.
        {"a refused digit and a blank, click", "20399 ", "2039", PerKlick, 0},
        {"a refused digit, Tab, Space", "20399\t ", nullptr, PerTasten, -1},
        // The last digit selected and typed over itself corrects the refusal.
        {"a refused digit, retyped over itself, click", "20399" "\x02" "9", "2039", PerKlick, 2039},
        {"half-typed, Return", "20\n", nullptr, PerTasten, 0},
        // The old year comes back as the focus leaves: what is shown is applied.
        {"half-typed, Tab, Space", "20\t ", nullptr, PerTasten, -1},
        {"finished, click", "2026", "2026", PerKlick, 2026},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DB().clear();
        // The year the field holds before the case, which a refused attempt must show again.
        const int alt = FormFeiertagDB->SpinEnde()->value();
        // A negative until marks cases where the old year is the one applied at once.
        const int until = c.until < 0 ? alt : c.until;
        const auto steps = [&c, alt, until](QWidget* modal) {
            InsJahr(modal);
            // A failed ASSERT in InsJahr returns only from InsJahr, so the steps check for a fatal
            // failure and stop.
            if (::testing::Test::HasFatalFailure())
                return;
            QSpinBox* spin = FormFeiertagDB->SpinEnde();
            auto* zahl = spin->findChild<QLineEdit*>();
            for (const char k : std::string_view(c.keys)) {
                // Each key goes to the widget that has the focus at that moment, so after a Tab
                // the next keys reach whatever took the focus.
                QWidget* fokus = QApplication::focusWidget();
                if (k == '\b')
                    QTest::keyClick(fokus, Qt::Key_Backspace);
                else if (k == '\x02')
                    QTest::keyClick(fokus, Qt::Key_Left, Qt::ShiftModifier);
                else if (k == '\n')
                    QTest::keyClick(fokus, Qt::Key_Return);
                else if (k == '\t')
                    QTest::keyClick(fokus, Qt::Key_Tab);
                else
                    QTest::keyClick(fokus, k);
            }
            if (c.shown != nullptr) {
                EXPECT_EQ(spin->text(), QString::fromLatin1(c.shown));
            }
            if (c.ende == PerKlick)
                ClickIn(modal, "TntBitBtnAdd");
            // A year applied at once has closed the dialog, so there is nothing left to check
            // inside it.
            if (until != 0)
                return;
            // After a refusal the dialog stays open and nothing is written. The field shows the
            // old year, selected and with the focus, and holds it as its value.
            EXPECT_TRUE(modal->isVisible());
            EXPECT_TRUE(DB().empty());
            EXPECT_EQ(spin->text(), QString::number(alt));
            EXPECT_TRUE(spin->hasFocus());
            EXPECT_EQ(zahl->selectedText(), QString::number(alt));
            EXPECT_EQ(spin->value(), alt);
            // The second click applies the old year. For "half-typed, click", for example, "20" is
            // refused first and then alt is applied.
            ClickIn(modal, "TntBitBtnAdd");
        };
        ModalDriver driver;
        driver.Then([&steps](QWidget* modal) {
            steps(modal);
            ExpectClosedBy(modal, "the year applied");
        });
        EXPECT_EQ(FormFeiertagDB->exec(), 1);
        EXPECT_TRUE(driver.Done());
        // A year applied at once is the case's year; after a refusal it is the old one.
        const int applied = until != 0 ? until : alt;
        size_t expected = 0;
        for (const TFeiertag& h : Feiertage.Liste)
            expected += HolidayDateEntries(h, 2024, applied).size();
        EXPECT_EQ(DB().size(), expected);
        // The rule's line shows the year that was applied.
        EXPECT_EQ(FormFeiertagDB->ListBox()->item(1)->text(),
            QStringLiteral("Rule.      Apply Until ") + QString::number(applied));
    }
}

TEST_F(ApplyHolidaysTest, RuleLinesAndTheUntilPanel)
{
    ModalDriver driver;
    driver.Then([](QWidget* modal) {
        QListWidget* list = FormFeiertagDB->ListBox();
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Fixed"));
        EXPECT_EQ(list->item(1)->text(),
            QStringLiteral("Rule.      Apply Until ") + QString::number(FormFeiertagDB->SpinEnde()->value()));
        EXPECT_TRUE(In<QWidget>(modal, "PanelEnde")->isVisible());
        EXPECT_FALSE(FirstH);
        ClickIn(modal, "TntBitBtnClose");
    });
    // FirstH is set before the dialog opens; inside, the dialog is expected to have cleared it.
    FirstH = true;
    FormFeiertagDB->exec();
    EXPECT_TRUE(driver.Done());

    // A set without a weekday rule hides the panel.
    Feiertage.Liste.erase(Feiertage.Liste.begin() + 1);
    ASSERT_TRUE(SaveHolidaySet(Feiertage, 0));
    ModalDriver second;
    second.Then([](QWidget* modal) {
        EXPECT_FALSE(In<QWidget>(modal, "PanelEnde")->isVisible());
        ClickIn(modal, "TntBitBtnClose");
    });
    FormFeiertagDB->exec();
    EXPECT_TRUE(second.Done());
}

TEST_F(ApplyHolidaysTest, DateTableNewRowOpensTheDialog)
{
    MainForm->PageControl()->show();
    MainForm->SetActivePage(MainForm->Sheet(TSheet::Sonder1));
    // Shows the date table on the special-days page of the main window.
    FrameTJSonder->PageControlTab()->setCurrentWidget(FrameTJSonder->TabSheetDBTab());
    AktProgramm = 1;
    TDrawGrid* grid = FrameDBTab->Grid();
    DB().clear();
    // The table is refreshed from the emptied date list before a cell is clicked.
    FrameDBTab->Aktualisieren();
    ModalDriver driver;
    driver.Then([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Apply Public Holidays"));
        ClickIn(modal, "TntBitBtnAdd");
    });
    // Waits for the layout so that the cell's rectangle is its final one.
    LaidOut();
    // The kind cell of row 1, the new row of the empty table.
    const QRect cell = grid->CellRect(DBColArt, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QComboBox* kinds = FrameDBTab->ComboTyp();
    // The last kind in the opened list brings up the apply dialog, whose Add button is clicked by
    // the driver.
    PickOpenItem(kinds, kinds->count() - 1);
    EXPECT_EQ(driver.Seen, QStringList{"FormFeiertagDB"});
    EXPECT_FALSE(DB().empty());
    // Unlike the set dialogs, applying holidays writes project data, so the project is marked
    // changed.
    EXPECT_EQ(ProjektGeaendert, 1);
}

} // namespace
