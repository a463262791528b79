/*
 * Exercises the tariff page of the main window through mouse and keys, then reads the grid texts
 * and `TarifDaten`. The fixture makes a new project for one device type and asserts that the
 * device has the tariff flag. It then shows the tariff sheet and clears `ProjektGeaendert`, so
 * each test starts unmodified. The helpers scroll a row into view before clicking its cell, and
 * list the grid's columns that are not hidden. The tests check which columns show for each device
 * flag and how column widths follow the screen. They also check the name editor's cleaning and
 * length limit, the channel list, keyboard opening of cells, selection from the number column, and
 * scrolling to a faulty program.
 */
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "grid/draw_grid.h"
#include "pages/frame_tarif.h"
#include "pages/frame_tarif_prog.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "project/undo_ring.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "shell/forms.h"
#include "shell/clipboard_commands.h"
#include "shell/main_form.h"
#include "texts/texts.h"
#include "combo_picks.h"
#include "menu_picks.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>

namespace {

// Device type every test project is made for; `SetUp` stops the test if its flags lack the tariff
// bit.
constexpr int TarifDevice = 37;

class TariffPageTest : public ActiveMainWindowTest {
protected:
    TariffPageTest() : ActiveMainWindowTest(QSize(1280, 860)) {}
    void SetUp() override
    {
        ActiveMainWindowTest::SetUp();
        MainForm->PageControl()->show();
        NewProjectFor(TarifDevice);
        ASSERT_TRUE(DeviceInfo.FlagsA & FlagA::Tariff);
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Tarif));
        // Cleared after setup, so a later check of `ProjektGeaendert == 1` counts only the test's
        // own change.
        ProjektGeaendert = 0;
    }
    static TDrawGrid* Grid() { return FrameTarifProg->Grid(); }
    static void ClickCell(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // `CellRect` must be non-empty for the click, so the row is scrolled into view before it
        // is read.
        Grid()->ShowRow(row);
        const QRect r = Grid()->CellRect(col, row);
        ASSERT_FALSE(r.isEmpty()) << col << "," << row;
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, mods, r.center());
    }
    // Ascending indices of the columns not hidden, compared whole against each expected list.
    static QList<int> ShownColumns()
    {
        QList<int> cols;
        for (int c = 0; c < Grid()->ColCount(); ++c)
            if (!Grid()->IsColHidden(c))
                cols << c;
        return cols;
    }
};

TEST_F(TariffPageTest, ColumnsFollowTheDeviceFlags)
{
    struct Case {
        uint32_t bits;
        QList<int> columns;
    };
    // With neither bit set, columns 3, 5, 7, 9 and 10 are hidden; the first flag brings back 3, 5,
    // 7 and 9; the second brings back only 10.
    const Case cases[] = {
        {0, {0, 1, 2, 4, 6, 8, 11}},
        {FlagA::TariffGridColumnsA, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
        {FlagA::TariffGridColumnsB, {0, 1, 2, 4, 6, 8, 10, 11}},
    };
    // Both column bits cleared and the other flags kept, so each case sets exactly its own bits.
    const uint32_t flags = DeviceInfo.FlagsA & ~(FlagA::TariffGridColumnsA | FlagA::TariffGridColumnsB);
    for (const Case& c : cases) {
        DeviceInfo.FlagsA = flags | c.bits;
        FrameTarif->Aktivieren();
        EXPECT_EQ(ShownColumns(), c.columns);
        // Expected total width is 20 plus each shown column's width plus 1. For the first case
        // that is seven widths, plus 7, plus 20.
        int width = 20;
        for (int col : c.columns)
            width += TarifSpaltenBreiten[static_cast<size_t>(col)] + 1;
        EXPECT_EQ(FrameTarifProg->GesamtBreite(), width);
    }
    // 101 rows: the header row 0 and one row per program, so program n sits in row n.
    EXPECT_EQ(Grid()->RowCount(), 101);
    EXPECT_EQ(Grid()->TextOf(0, 1), QStringLiteral("1"));
    EXPECT_EQ(Grid()->TextOf(1, 1), QStringLiteral("NAME"));
}

// On a 1024-px screen the full columns are wider than the page: every column
// still shows whole, up to the hint, without scrolling sideways; on a wide
// screen the columns keep their full widths.
TEST_F(TariffPageTest, ColumnsFitThePageOfASmallScreen)
{
    const uint32_t flags = DeviceInfo.FlagsA & ~(FlagA::TariffGridColumnsA | FlagA::TariffGridColumnsB);
    // Runs once with the fewest columns and once with all of them, each on a small and then a wide
    // window.
    for (const uint32_t bits : {0U, FlagA::TariffGridColumnsA | FlagA::TariffGridColumnsB}) {
        DeviceInfo.FlagsA = flags | bits;
        MainForm->resize(1024, 768);
        // Events are processed after the resize and after `Aktivieren`, so the grid's size and the
        // widths computed from it have settled before they are measured.
        QApplication::processEvents();
        FrameTarif->Aktivieren();
        QApplication::processEvents();
        const QRect hint = Grid()->CellRect(TarifColHinweis, 1);
        ASSERT_FALSE(hint.isEmpty());
        // The hint column ends inside the viewport and there is no sideways scroll range, so the
        // columns were narrowed rather than scrolled.
        EXPECT_LE(hint.right(), Grid()->viewport()->width()) << bits;
        EXPECT_EQ(Grid()->horizontalScrollBar()->maximum(), 0) << bits;
        EXPECT_GE(Grid()->ColWidth(TarifColKanal1), TarifSpaltenBreiten[TarifColKanal1] / 2);
        // What a channel cell shows still fits.
        EXPECT_LE(Grid()->fontMetrics().horizontalAdvance(KanalGeraetText(100)) + 8, Grid()->ColWidth(TarifColKanal1));

        MainForm->resize(1920, 1080);
        QApplication::processEvents();
        FrameTarif->Aktivieren();
        QApplication::processEvents();
        // Once the window is wide again, every shown column is back at its full width, so
        // narrowing is undone when room returns.
        for (int c = 0; c < TarifColCount; ++c) {
            if (!Grid()->IsColHidden(c)) {
                EXPECT_EQ(Grid()->ColWidth(c), TarifSpaltenBreiten[static_cast<size_t>(c)]) << c;
            }
        }
    }
}

TEST_F(TariffPageTest, TypedNamesAreUpperCaseWithoutForeignCharacters)
{
    // `UndoPos` is saved before typing; the check below expects it unmoved.
    const int undo = UndoPos;
    ClickCell(TarifColName, 3);
    QLineEdit* edit = FrameTarifProg->EditName();
    ASSERT_TRUE(edit->isVisible());
    ASSERT_TRUE(edit->hasFocus());
    // The `#` is dropped and letters are upper-cased. Each key is stored into `TarifDaten` at
    // once, before Return ends the edit.
    QTest::keyClicks(edit, QStringLiteral("a-b/c 1#"));
    EXPECT_EQ(TarifDaten.Prog[3].Na, QStringLiteral("A-B/C 1"));
    EXPECT_EQ(edit->text(), QStringLiteral("A-B/C 1"));
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_EQ(UndoPos, undo) << "the tariff page keeps no undo steps";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    // After Return no input is active, and the grid cell shows the stored name.
    EXPECT_EQ(AktEingabe, 0u);
    EXPECT_EQ(Grid()->TextOf(TarifColName, 3), QStringLiteral("A-B/C 1"));

    // A pasted text of accented letters and signs leaves an empty name.
    ClickCell(TarifColName, 4);
    QApplication::clipboard()->setText(QString::fromUtf8("\u00e4\u00e9\u00fc#\u00a7"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TarifDaten.Prog[4].Na, QString());
    EXPECT_EQ(edit->text(), QString());
}

// Upper-casing lengthens "ß" to "SS": the name still fits its 22
// characters, and a key that would make it longer is refused.
TEST_F(TariffPageTest, TypedNamesFitTheirFieldOnceUpperCased)
{
    // Each ß becomes SS, so 11 of the 22 typed ß fill the 22 characters and the rest are refused.
    ClickCell(TarifColName, 6);
    QLineEdit* edit = FrameTarifProg->EditName();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, QString(22, QChar(u'\u00df')));
    EXPECT_EQ(TarifDaten.Prog[6].Na, QString(22, u'S'));
    EXPECT_EQ(edit->text(), QString(22, u'S'));
    // At full length another key is refused, and the name stays 22 S.
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(TarifDaten.Prog[6].Na, QString(22, u'S'));
    // Signs that go in cleaning take no room.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // The pasted text has 23 letters between `#` signs. The signs are removed, the letters
    // upper-cased, and the first 22 (A to V) kept.
    QApplication::clipboard()->setText(QStringLiteral("#a#b#c#d#e#f#g#h#i#j#k#l#m#n#o#p#q#r#s#t#u#v#w"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TarifDaten.Prog[6].Na, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"));
}

TEST_F(TariffPageTest, KeysInTheNameEditStayInTheEdit)
{
    // A second program's name is set so that a Delete reaching the grid, instead of the edit,
    // would show up here.
    TarifDaten.Prog[5].Na = QStringLiteral("KEEP");
    ClickCell(TarifColName, 2);
    QLineEdit* edit = FrameTarifProg->EditName();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(AnyTarifProgSelected()) << "Ctrl+A selects the edit's text, not the programs";
    // Ctrl+A selected the edit's text, so Delete empties only program 2's name.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(TarifDaten.Prog[2].Na, QString());
    EXPECT_EQ(TarifDaten.Prog[5].Na, QStringLiteral("KEEP"));
}

TEST_F(TariffPageTest, ChannelListStoresTheChosenChannel)
{
    // Column 6 edits slot 3 (`Ka3`); the list opens on the stored channel, index 5.
    TarifDaten.Prog[2].Ka3 = 5;
    ClickCell(6, 2); // slot 3
    QComboBox* combo = FrameTarifProg->ComboTarif();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentIndex(), 5);
    EXPECT_EQ(combo->itemText(0), LoeschenEintragText());
    // Entry 0 is the delete entry: picking it stores channel 0, marks the project modified and
    // closes the list.
    PickOpenItem(combo, 0);
    EXPECT_EQ(TarifDaten.Prog[2].Ka3, 0);
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_FALSE(combo->isVisible());

    // Column 2 edits slot 1; picking index 3 stores channel 3 and the cell shows that channel's
    // text.
    ClickCell(2, 7); // slot 1
    PickOpenItem(combo, 3);
    EXPECT_EQ(TarifDaten.Prog[7].Ka1, 3);
    EXPECT_EQ(Grid()->TextOf(2, 7), KanalGeraetText(3));
    // A program with a channel and no name is flagged.
    EXPECT_EQ(TarifDaten.Prog[7].Code, 140);
    // The hint column shows the check text for the same code the program holds.
    EXPECT_EQ(Grid()->TextOf(TarifColHinweis, 7), CheckText(140));
}

TEST_F(TariffPageTest, KeyboardOpensTheCurrentCell)
{
    TDrawGrid* grid = Grid();
    grid->setFocus(Qt::OtherFocusReason);
    grid->SetCurrentCell(TarifColName, 6);
    // Return on the current cell opens its editor. Return in the editor stores the name and gives
    // the grid the focus back.
    QTest::keyClick(grid, Qt::Key_Return);
    QLineEdit* edit = FrameTarifProg->EditName();
    ASSERT_TRUE(edit->isVisible());
    QTest::keyClicks(edit, QStringLiteral("day"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(TarifDaten.Prog[6].Na, QStringLiteral("DAY"));
    EXPECT_TRUE(grid->hasFocus()) << "the table takes the focus back";
    // Right moves to the slot-1 column. Its list opens on the stored channel, and one Down then
    // Return stores channel 1.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(FrameTarifProg->ComboTarif()->isVisible());
    ASSERT_NO_FATAL_FAILURE(ListOpen(FrameTarifProg->ComboTarif()));
    QTest::keyClick(FrameTarifProg->ComboTarif()->view(), Qt::Key_Down);
    QTest::keyClick(FrameTarifProg->ComboTarif()->view(), Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(ListClosed(FrameTarifProg->ComboTarif()));
    EXPECT_EQ(TarifDaten.Prog[6].Ka1, 1);
}

TEST_F(TariffPageTest, NumberColumnSelectsProgramsForTheClipboard)
{
    // A click on the number column's header selects all 100 programs.
    ClickCell(0, 0);
    EXPECT_EQ(CountTarifProgSelected(), 100);
    ClickCell(0, 4);
    EXPECT_EQ(CountTarifProgSelected(), 1);
    // Shift extends from row 4 to row 8, which is 5 programs. Ctrl on row 6 then toggles that one
    // off, leaving 4.
    ClickCell(0, 8, Qt::ShiftModifier);
    EXPECT_EQ(CountTarifProgSelected(), 5);
    ClickCell(0, 6, Qt::ControlModifier);
    EXPECT_EQ(CountTarifProgSelected(), 4);
    EXPECT_EQ(TarifDaten.Prog[6].Selected, 0);
    EXPECT_EQ(ZwischenablageArt, 6u);
    // A click into a program's cells ends the selection.
    ClickCell(TarifColName, 9);
    EXPECT_FALSE(AnyTarifProgSelected());
    // A right click selects the row and opens the edit popup there.
    const QRect r = Grid()->CellRect(TarifColName, 12);
    QTest::mouseClick(Grid()->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
    EXPECT_EQ(CountTarifProgSelected(), 1);
    EXPECT_EQ(TarifDaten.Prog[12].Selected, 1);
    QMenu* edit = MainForm->ClipboardCommands()->EditPopup();
    ASSERT_NO_FATAL_FAILURE(MenuOpen(edit));
    EXPECT_TRUE(edit->findChild<QAction*>(QStringLiteral("PopupCopy"))->isEnabled());
    edit->hide();
    ASSERT_NO_FATAL_FAILURE(MenuClosed(edit, MainForm));
}

TEST_F(TariffPageTest, FaultyProgramScrollsIntoView)
{
    TDrawGrid* grid = Grid();
    // Room for the header and ten whole rows.
    grid->resize(grid->width(), 25 + 10 * 25 + 2 * grid->frameWidth() + 5);
    ASSERT_EQ(grid->VisibleRowCount(), 10);
    struct Case {
        int program, top;
    };
    // Program 60 becomes the top row. Program 5 keeps row 1 at the top, since it is already on the
    // first screen. Program 95 gives top 91, so rows 91 to 100 fill the ten visible rows.
    for (const Case c : {Case{60, 60}, Case{5, 1}, Case{95, 91}}) {
        FehlerTarif = c.program;
        FrameTarif->FehlerZeigen();
        EXPECT_EQ(grid->TopRow(), c.top) << c.program;
    }
}

} // namespace
