// Which command a key runs with which control focused, sent as real key
// events to the focused control of the main window.

#include "clipboard/clip_codec.h"
#include "devices/device_info.h"
#include "editors/frame_date.h"
#include "editors/frame_zeit.h"
#include "graph/frame_szg.h"
#include "graph/graph_style.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/db_rules.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"
#include "grid_keys.h"
#include "menu_picks.h"
#include "modal_driver.h"
#include "print/form_print.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

// Where the keyboard is when a case's key is sent: the time-entry grid, the time editor opened
// from it, or the main window's page control. Prepare sets this up.
enum class Focus { Table, TimeEditor, PageControl };

class KeyboardDispatchTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Started with a project, so that the pages are shown.
        projectFile = StartWithProject(68);
        // Setup failures are reported as gtest failures, so HasFailure stops setup before the
        // window is touched.
        ASSERT_FALSE(HasFailure());
        MainForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm, WindowWaitMs));
        // Every message the commands raise is answered with 1 without waiting, so a key that asks
        // never blocks a test.
        SetMeldungHandler([](int) { return 1; });
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Week));
    }

    // The entries every case works on are channel 1, program 0. Prepare also makes these the
    // current channel and program.
    static std::vector<TSchaltzeit>& SZ() { return Data.K[1].P[0].SZ; }

    QString projectFile;

    // Three entries, the first `selected` of them selected, the focus on
    // the control named, and the undo ring at this state.
    static void Prepare(Focus focus, int selected)
    {
        // A window that opened and closed may leave the main window inactive.
        MainForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm, WindowWaitMs));
        AktKanal = 1;
        AktProgramm = 0;
        SZ().clear();
        // Three entries at 06:00, 07:00 and 08:00 with the same Zu and We, so rows 0 to 2 are
        // known. The typing tests check row 0 going from 06:00 to 07:31.
        for (int h : {6, 7, 8}) {
            TSchaltzeit e;
            e.Zu = 1;
            e.Ze = TZeit{h, 0, 0};
            e.We = 0x02;
            SZ().push_back(e);
        }
        MainForm->ProjektAktualisieren();
        // Lets the grid take in the new rows before it gets the focus.
        QApplication::processEvents();
        TDrawGrid* grid = FrameSZTab->Grid();
        grid->setFocus(Qt::TabFocusReason);
        // Focusing this grid makes switching entries the clipboard target. The Ctrl+C, X and V
        // cases depend on that.
        ASSERT_EQ(ZwischenablageArt, ClipFocus::SwitchingEntries);
        if (focus == Focus::TimeEditor) {
            // F2 on row 1's time cell opens the time editor. The asserts require the focus to be
            // inside it, so the case's key reaches the editor and not the grid.
            grid->SetCurrentRow(1);
            ASSERT_NO_FATAL_FAILURE(ArrowsToColumn(grid, SZColZeit));
            QTest::keyClick(grid, Qt::Key_F2);
            ASSERT_TRUE(FrameZeit->isVisible());
            ASSERT_TRUE(FrameZeit->isAncestorOf(QApplication::focusWidget()));
        } else if (focus == Focus::PageControl) {
            MainForm->PageControl()->setFocus(Qt::OtherFocusReason);
        }
        // Selects rows 0 to selected-1. For example, 2 selects rows 0 and 1, and 0 selects
        // nothing.
        if (selected > 0)
            SelectSZRange(0, selected - 1, true);
        // Clearing the undo ring and the changed flag after setup means Ctrl+Z can only undo the
        // case's own command. It also means ProjektGeaendert == 0 shows that the key changed
        // nothing.
        UndoReset();
        ProjektGeaendert = 0;
    }

    // Indices of entries whose Selected is nonzero, in ascending order, to compare with
    // SelectedAfter.
    static std::vector<int> Selected()
    {
        std::vector<int> rows;
        for (size_t i = 0; i < SZ().size(); ++i)
            if (SZ()[i].Selected != 0)
                rows.push_back(int(i));
        return rows;
    }
    // True only for data in the switching-entry clipboard format. The clipboard is cleared before
    // each case, so true means this case's key copied or cut.
    static bool ClipboardHasEntries()
    {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        return mime != nullptr && mime->hasFormat(ClipFormatName(ClipKind::SZ));
    }
};

// Falls back to MainForm when nothing has the focus, so a key click never gets a null target.
QWidget* Focused()
{
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w : MainForm;
}

struct KeyCase {
    const char* What;
    Focus On;
    int SelectedBefore;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Expected state after the key: the number of entries left and the exact selected rows. For
    // example, Ctrl+X with one row selected leaves 3 - 1 = 2 entries and no selection.
    size_t EntriesAfter;
    std::vector<int> SelectedAfter;
    std::function<void()> Also; // further checks
};

TEST_F(KeyboardDispatchTest, EachKeyRunsItsCommandWhateverHasTheFocus)
{
    // For keys that should stay with the time editor. If the window handled them, the editor would
    // close.
    const auto editorOpen = [] { EXPECT_TRUE(FrameZeit->isVisible()) << "the key reached the editor and left it open"; };
    // Masking off EditPartBits leaves the graph tool part of AktEingabe. Zero means no tool is
    // chosen.
    const auto graphToolAway = [] { EXPECT_EQ(AktEingabe & ~EditPartBits, 0u); };
    // The Del cases in the time editor differ only by selection. With no row selected, the editor
    // keeps Del and all 3 entries remain. With 2 selected, the window deletes them and 1 remains.
    const KeyCase cases[] = {
        {"Ctrl+A in the table selects every entry", Focus::Table, 0, Qt::Key_A, Qt::ControlModifier, 3, {0, 1, 2}, {}},
        {"Ctrl+C in the table copies the selection", Focus::Table, 2, Qt::Key_C, Qt::ControlModifier, 3, {0, 1},
            [this] { EXPECT_TRUE(ClipboardHasEntries()); }},
        {"Ctrl+X in the table cuts", Focus::Table, 1, Qt::Key_X, Qt::ControlModifier, 2, {},
            [this] { EXPECT_TRUE(ClipboardHasEntries()); }},
        {"Del in the table deletes the selected rows", Focus::Table, 2, Qt::Key_Delete, Qt::NoModifier, 1, {},
            [] { EXPECT_TRUE(FrameSZTab->Grid()->hasFocus()); }},
        {"Del in the table without a selection does nothing", Focus::Table, 0, Qt::Key_Delete, Qt::NoModifier, 3, {},
            [] { EXPECT_EQ(ProjektGeaendert, 0); }},
        {"Escape in the table clears the selection", Focus::Table, 2, Qt::Key_Escape, Qt::NoModifier, 3, {},
            graphToolAway},
        {"Escape on the page control clears the selection", Focus::PageControl, 3, Qt::Key_Escape, Qt::NoModifier, 3,
            {}, graphToolAway},
        {"Del on the page control deletes the selected rows", Focus::PageControl, 1, Qt::Key_Delete, Qt::NoModifier,
            2, {}, {}},
        {"Del of the keypad in the table deletes the selected rows", Focus::Table, 2, Qt::Key_Delete,
            Qt::KeypadModifier, 1, {}, {}},
        {"Del of the keypad while typing with rows selected deletes them", Focus::TimeEditor, 2, Qt::Key_Delete,
            Qt::KeypadModifier, 1, {}, {}},
        {"Del while typing, no row selected: the editor's own", Focus::TimeEditor, 0, Qt::Key_Delete,
            Qt::NoModifier, 3, {}, editorOpen},
        {"Del while typing with rows selected deletes them", Focus::TimeEditor, 2, Qt::Key_Delete, Qt::NoModifier,
            1, {}, {}},
        {"Ctrl+C while typing stays the editor's", Focus::TimeEditor, 2, Qt::Key_C, Qt::ControlModifier, 3, {0, 1},
            [this] {
                EXPECT_FALSE(ClipboardHasEntries()) << "the rows were not copied";
                EXPECT_TRUE(FrameZeit->isVisible());
            }},
        {"Escape while typing drops the edit first, keeping the selection", Focus::TimeEditor, 1, Qt::Key_Escape,
            Qt::NoModifier, 3, {0},
            [] {
                EXPECT_FALSE(FrameZeit->isVisible());
                // The next Escape is the window's.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_TRUE(!AnySZSelected());
            }},
    };
    // Each case starts from a fresh Prepare with an empty clipboard, so cases never see each
    // other's entries, selection or copies.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.What);
        QGuiApplication::clipboard()->clear();
        Prepare(c.On, c.SelectedBefore);
        // An ASSERT inside Prepare only leaves Prepare, so a fatal failure is checked here to end
        // the test.
        if (HasFatalFailure())
            return;
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, c.Key, c.Modifiers);
        EXPECT_EQ(SZ().size(), c.EntriesAfter);
        EXPECT_EQ(Selected(), c.SelectedAfter);
        if (c.Also)
            c.Also();
        // SetEingabe(0) resets the input state after each case, so an editor or tool left open
        // does not change the next case.
        MainForm->SetEingabe(0);
    }
}

// The project keys work from the table and from a field being typed in.
TEST_F(KeyboardDispatchTest, ProjectKeysOpenTheirWindows)
{
    // File dialogs are scripted. A Ctrl+O only increments OpenAsked, and no real dialog opens.
    ScriptedFileDialogs files;
    UseScriptedFileDialogs(&files);
    int printDialogs = 0;
    // The print dialog is replaced by a counter that returns false, so Ctrl+P is counted and
    // nothing is printed.
    FormPrint->SetPrintDialog([&printDialogs](QPrinter&, int) {
        ++printDialogs;
        return false;
    });
    for (const Focus on : {Focus::Table, Focus::TimeEditor}) {
        SCOPED_TRACE(on == Focus::Table ? "table" : "time editor");
        Prepare(on, 0);
        ASSERT_FALSE(HasFatalFailure());
        {
            // The driver is scoped to this block. Its Seen list names the modal windows shown
            // while it lives, and Ctrl+N must have shown FormDevice.
            ModalDriver driver;
            QTest::keyClick(Focused(), Qt::Key_N, Qt::ControlModifier);
            EXPECT_TRUE(driver.Seen.join(u',').contains(QStringLiteral("FormDevice")));
        }
        // Prepared again before each key, since the previous command may have moved the focus or
        // opened windows.
        Prepare(on, 0);
        QTest::keyClick(Focused(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(files.OpenAsked, 1);
        files.OpenAsked = 0;
        Prepare(on, 0);
        // The project file is removed first, so its existence afterwards proves that Ctrl+S wrote
        // it to the same path.
        ASSERT_TRUE(QFile::remove(projectFile));
        QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QFile::exists(projectFile)) << "saved under its name";
        Prepare(on, 0);
        QTest::keyClick(Focused(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printDialogs, 1);
        printDialogs = 0;
    }
}

// Escape also puts away a tool chosen in the graph, with the focus on the
// table.
TEST_F(KeyboardDispatchTest, EscapePutsTheGraphToolAway)
{
    Prepare(Focus::Table, 0);
    // The assert makes sure a tool bit is really set before Escape, so the check after Escape can
    // detect a change.
    FrameSZG->WerkzeugWaehlen(GraphCode::Bereich);
    ASSERT_NE(AktEingabe & ~EditPartBits, 0u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(AktEingabe & ~EditPartBits, 0u);
}

// Ctrl shows the copy cursor over the graph while a range is dragged.
TEST_F(KeyboardDispatchTest, CtrlShowsTheCopyCursorWhileARangeIsDragged)
{
    Prepare(Focus::Table, 0);
    // The range-drag state is set directly. Holding Ctrl must switch the graph's cursor to a
    // bitmap cursor, and releasing it must switch back to the arrow. AktEingabe is reset at the
    // end so the state does not leak.
    AktEingabe = GraphCode::BereichZiehen;
    QWidget* graph = FrameSZG->Gitter();
    QTest::keyPress(Focused(), Qt::Key_Control);
    EXPECT_EQ(graph->cursor().shape(), Qt::BitmapCursor);
    QTest::keyRelease(Focused(), Qt::Key_Control);
    EXPECT_EQ(graph->cursor().shape(), Qt::ArrowCursor);
    AktEingabe = 0;
}

// A look at the Edit menu, opened with the mouse and closed with one Escape,
// leaves the menu bar holding the keyboard: the menu keys still run their
// commands there.
TEST_F(KeyboardDispatchTest, MenuKeysWorkAfterOneEscapeFromTheEditMenu)
{
    // Opens the Edit menu by clicking its title, waits until it is open, and closes it with a
    // single Escape. It then requires the menu bar itself to hold the focus, which is the state
    // the cases send their keys from.
    const auto menuAnsehen = [] {
        QMenuBar* bar = MainForm->menuBar();
        QMenu* edit = MainForm->EditMenuActions().Menu;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        ASSERT_NO_FATAL_FAILURE(MenuOpen(edit));
        QTest::keyClick(edit, Qt::Key_Escape);
        ASSERT_FALSE(edit->isVisible());
        ASSERT_NO_FATAL_FAILURE(MenuClosed(edit, MainForm));
        ASSERT_EQ(QApplication::focusWidget(), bar) << "the menu bar holds the keyboard";
    };
    // The first entry's time typed from 06:00 to 07:31 in the time editor.
    const auto zeitGetippt = [] {
        // Hours "07", Tab to the minutes, "31", then Return commits. Row 0 goes from 06:00 to
        // 07:31.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("07"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(SZ()[0].Ze, (TZeit{7, 31, 0}));
    };
    // Vorher runs before the menu look and Danach checks after the key. Every Key is sent with
    // Ctrl held.
    const struct {
        const char* What;
        Focus On;
        int SelectedBefore;
        std::function<void()> Vorher;
        Qt::Key Key;
        std::function<void()> Danach;
    } faelle[] = {
        {"Ctrl+Z undoes a typed time", Focus::TimeEditor, 0, zeitGetippt, Qt::Key_Z,
            [] { EXPECT_EQ(SZ()[0].Ze, (TZeit{6, 0, 0})); }},
        {"Ctrl+Y redoes it", Focus::TimeEditor, 0,
            [zeitGetippt] {
                zeitGetippt();
                QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier);
                ASSERT_EQ(SZ()[0].Ze, (TZeit{6, 0, 0}));
            },
            Qt::Key_Y, [] { EXPECT_EQ(SZ()[0].Ze, (TZeit{7, 31, 0})); }},
        {"Ctrl+A selects every entry", Focus::Table, 0, {}, Qt::Key_A,
            [] { EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2})); }},
        {"Ctrl+C copies the selection", Focus::Table, 2, {}, Qt::Key_C,
            [this] { EXPECT_TRUE(ClipboardHasEntries()); }},
        {"Ctrl+X cuts it", Focus::Table, 1, {}, Qt::Key_X, [this] {
             EXPECT_EQ(SZ().size(), 2u);
             EXPECT_TRUE(ClipboardHasEntries());
         }},
        {"Ctrl+V pastes", Focus::Table, 1,
            [] {
                QTest::keyClick(Focused(), Qt::Key_X, Qt::ControlModifier);
                ASSERT_EQ(SZ().size(), 2u);
            },
            Qt::Key_V, [] { EXPECT_EQ(SZ().size(), 3u); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.What);
        QGuiApplication::clipboard()->clear();
        Prepare(f.On, f.SelectedBefore);
        ASSERT_FALSE(HasFatalFailure());
        if (f.Vorher)
            f.Vorher();
        ASSERT_FALSE(HasFatalFailure());
        // The menu look comes after Vorher, so the key under test is the first key sent from the
        // menu bar.
        menuAnsehen();
        ASSERT_FALSE(HasFatalFailure());
        QTest::keyClick(QApplication::focusWidget(), f.Key, Qt::ControlModifier);
        f.Danach();
        // Leaves the menu bar as a user would, with the next Escape.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        MainForm->SetEingabe(0);
    }
}

// An editor opened with nothing typed has nothing of its own to undo: Ctrl+Z
// is the window's Undo. What the editor typed it undoes first, itself.
TEST_F(KeyboardDispatchTest, AnEditorWithNothingOfItsOwnHandsCtrlZToTheWindow)
{
    Prepare(Focus::TimeEditor, 0);
    ASSERT_FALSE(HasFatalFailure());
    // Commits 07:31 to row 0, which puts one step in the window's undo ring.
    QTest::keyClicks(Focused(), QStringLiteral("07"));
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QTest::keyClicks(Focused(), QStringLiteral("31"));
    QTest::keyClick(Focused(), Qt::Key_Return);
    ASSERT_EQ(SZ()[0].Ze, (TZeit{7, 31, 0}));
    TDrawGrid* grid = FrameSZTab->Grid();
    const QRect zelle = grid->CellRect(SZColZeit, 2);
    // Clicking another row's time cell opens a fresh editor in which nothing has been typed yet.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, zelle.center());
    ASSERT_TRUE(FrameZeit->isVisible());
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit != nullptr && FrameZeit->isAncestorOf(edit));
    const QString gezeigt = edit->text();
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_NE(edit->text(), gezeigt);
    // The first Ctrl+Z only undoes the Backspace: the text comes back, the editor stays open and
    // row 0 keeps 07:31.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), gezeigt) << "the editor's own typing is undone first";
    EXPECT_TRUE(FrameZeit->isVisible());
    EXPECT_EQ(SZ()[0].Ze, (TZeit{7, 31, 0}));
    // With nothing of its own left to undo, the editor passes Ctrl+Z to the window. Row 0 returns
    // to 06:00 and row 1 stays at 07:00, untouched.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SZ()[0].Ze, (TZeit{6, 0, 0})) << "then the window's Undo";
    EXPECT_EQ(SZ()[1].Ze, (TZeit{7, 0, 0}));
    MainForm->SetEingabe(0);
}

// The same in the date table: a cut row comes back with a date editor open.
TEST_F(KeyboardDispatchTest, CtrlZInAnOpenDateEditorBringsACutRowBack)
{
    // Three entries of the first kind in the date table, and focusing its grid makes date entries
    // the clipboard target.
    MainForm->SetActivePage(MainForm->Sheet(TSheet::Sonder2));
    QApplication::processEvents();
    auto& db = Data.K[AktKanal].P[AktProgramm].DB;
    db.clear();
    for (int i = 0; i < 3; ++i)
        AddDBEntry(DBArtenListe(false).front());
    MainForm->ProjektAktualisieren();
    QApplication::processEvents();
    TDrawGrid* grid = FrameDBTab->Grid();
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ZwischenablageArt, ClipFocus::DateEntries);
    UndoReset();
    SelectDBRange(0, 0, true);
    // Cutting row 0 leaves 2 entries, and that cut is the only step in the undo ring.
    QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(db.size(), 2u);
    const QRect zelle = grid->CellRect(DBColStart, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, zelle.center());
    ASSERT_TRUE(FrameDate->isVisible());
    ASSERT_TRUE(FrameDate->isAncestorOf(QApplication::focusWidget()));
    // Ctrl+Z is sent from the open date editor with nothing typed, so the window undoes the cut
    // and the count goes back to 3.
    QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(db.size(), 3u);
    MainForm->SetEingabe(0);
}

// A deletion by Del is one undo step.
TEST_F(KeyboardDispatchTest, DelThenCtrlZGivesTheRowsBack)
{
    Prepare(Focus::Table, 2);
    // Del with rows 0 and 1 selected leaves 1 entry. A single Ctrl+Z brings back all 3, so both
    // rows were removed in one step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_EQ(SZ().size(), 1u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SZ().size(), 3u);
}

} // namespace
