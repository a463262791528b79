/*
 * Tests the astro table editor, reached through the edit button on the astro page, on its name
 * field, its sunrise and sunset times, the date-column selection, the clipboard keys and the
 * keyboard. WhileOpen clicks that button, runs a test's body inside the modal dialog through a
 * ModalDriver, and leaves through Close. The bodies type into the real controls and read the
 * results from the globals Data.AstroTab, ProjektGeaendert and UndoPos. SetUp clears the change
 * flag and the undo state after building the page, so the counts the tests check start at nothing.
 */
#include "astro_fixture.h"
#include "dialog_input.h"

#include "dialogs/form_astro_edit_tab.h"
#include "editors/frame_zeit.h"
#include "editors/right_edit.h"
#include "grid/draw_grid.h"
#include "modal_driver.h"
#include "pages/frame_astro.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/forms.h"
#include "shell/main_form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace {

class AstroEditTabTest : public AstroWindowTest {
protected:
    void SetUp() override
    {
        AstroWindowTest::SetUp();
        AstroPageFor(7);
        ProjektGeaendert = 0;
        UndoReset();
    }
    // Opens the editor from the astro page; fn runs while it is open.
    static void WhileOpen(const std::function<void(TFormAstroEditTab&)>& fn)
    {
        ModalDriver driver;
        driver.Then([&fn](QWidget* modal) {
            auto* dialog = dynamic_cast<TFormAstroEditTab*>(modal);
            ASSERT_NE(dialog, nullptr);
            fn(*dialog);
            // Every test leaves the editor through the same button, and ExpectClosedBy checks that
            // this was the way it closed.
            QTest::mouseClick(Named<QPushButton>(dialog, "TntBitBtnClose"), Qt::LeftButton);
            ExpectClosedBy(dialog, "Close");
        });
        QTest::mouseClick(Named<QPushButton>(FrameAstro, "TntBitBtnEditAstroTab"), Qt::LeftButton);
        // EXPECT rather than ASSERT, so the caller's checks after the editor has closed still run.
        EXPECT_TRUE(driver.Done());
    }
    static void TypeTime(const QString& hours, const QString& minutes)
    {
        // The time editor must already be open, through a click on a time cell or a key, before
        // anything is typed.
        ASSERT_TRUE(FrameZeit->isVisible());
        QLineEdit* h = Named<QLineEdit>(FrameZeit, "RightEditZeith");
        QLineEdit* m = Named<QLineEdit>(FrameZeit, "RightEditZeitm");
        QTest::mouseClick(h, Qt::LeftButton);
        // Selecting first makes the typed digits replace the old hours instead of being added to
        // them.
        h->selectAll();
        QTest::keyClicks(h, hours);
        QTest::mouseClick(m, Qt::LeftButton);
        m->selectAll();
        QTest::keyClicks(m, minutes);
        // Return in the minutes field stores the time.
        QTest::keyClick(m, Qt::Key_Return);
    }
};

TEST_F(AstroEditTabTest, NameKeepsCapitalsDigitsBlankHyphenAndSlash)
{
    WhileOpen([](TFormAstroEditTab& dialog) {
        QLineEdit* name = Named<QLineEdit>(&dialog, "EditName");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("ab-1/c.d!e fghijk"));
        // The lower case is capitalised, the '.' and the '!' are dropped, and the rest is cut
        // after 13 characters: "ab-1/c.d!e fghijk" becomes "AB-1/CDE FGHI".
        EXPECT_EQ(Data.AstroTab.Na, "AB-1/CDE FGHI") << "13 characters at most";
        EXPECT_EQ(ProjektGeaendert, 1);
        // Pasted text is cleaned as typed text is.
        QGuiApplication::clipboard()->setText(QStringLiteral("k\u00f6ln.2/a"));
        name->selectAll();
        QTest::keySequence(name, QKeySequence::Paste);
        // The umlaut is capitalised and the dot is dropped, just as when they are typed.
        EXPECT_EQ(Data.AstroTab.Na, QByteArray("K\xd6LN2/A"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Starting from the reset undo, the typed name and the pasted name give one step each rather
    // than one per key.
    EXPECT_EQ(UndoPos, 2) << "the whole name is one step";
}

// Capital letters of any alphabet stay, typed in lower case, and the 8-bit
// name holds them in the code page.
TEST_F(AstroEditTabTest, NameKeepsCapitalLettersOfAnyAlphabet)
{
    WhileOpen([](TFormAstroEditTab& dialog) {
        QLineEdit* name = Named<QLineEdit>(&dialog, "EditName");
        QTest::mouseClick(name, Qt::LeftButton);
        TypeText(name, QStringLiteral("\u00f8 m\u00fcnchen/\u017e!"));
        // The stored name is the 8-bit form, while the field shows the Unicode capitals. The '!'
        // is dropped.
        EXPECT_EQ(Data.AstroTab.Na, QByteArray("\xd8 M\xdc" "NCHEN/\x8e"));
        EXPECT_EQ(name->text(), QStringLiteral("\u00d8 M\u00dcNCHEN/\u017d"));
        QTest::keyClick(name, Qt::Key_Return);
    });
}

TEST_F(AstroEditTabTest, TimesStayOnTheirSideOfNoonAndSelectionsFollowTheDateColumn)
{
    WhileOpen([](TFormAstroEditTab& dialog) {
        TDrawGrid* grid = dialog.Grid();
        // Row 0 holds the headings and rows 1 to 366 hold the days, with row n showing T[n].
        // Column 1 is sunrise (A) and column 2 is sunset (U).
        EXPECT_EQ(grid->TextOf(0, 0), "Date");
        EXPECT_EQ(grid->TextOf(1, 1), "07:00");
        EXPECT_EQ(grid->TextOf(2, 366), "18:00");

        // Sunrise at most 11:59, sunset at least 12:00.
        ClickGridCell(grid, 1, 5);
        // The code a click on column 1 sets. Column 2 gives 222, as the keyboard test shows.
        EXPECT_EQ(EditFieldCode(), 221u);
        // 13:30 typed as a sunrise is moved to 11 o'clock or earlier. Only the hour's side of noon
        // is checked, not the exact value.
        TypeTime("13", "30");
        EXPECT_LE(Data.AstroTab.T[5].A.Stunde, 11);
        ClickGridCell(grid, 2, 5);
        TypeTime("10", "15");
        EXPECT_GE(Data.AstroTab.T[5].U.Stunde, 12);
        ClickGridCell(grid, 1, 6);
        TypeTime("06", "45");
        EXPECT_EQ(Data.AstroTab.T[6].A, (TZeit{6, 45, 0}));
        EXPECT_EQ(grid->TextOf(1, 6), "06:45");

        // Date column: a click, a shift-click, a ctrl-click.
        ClickGridCell(grid, 0, 10);
        ClickGridCell(grid, 0, 40, Qt::ShiftModifier);
        // A click on day 10 and a shift-click on day 40 select days 10 to 40, which is 31 days.
        // The ctrl-click on day 20 then removes it, leaving 30.
        EXPECT_EQ(CountAstroSelected(), 31);
        ClickGridCell(grid, 0, 20, Qt::ControlModifier);
        EXPECT_EQ(CountAstroSelected(), 30);
        EXPECT_EQ(Data.AstroTab.T[20].Selected, 0);
        // A time cell ends the selection before its edit.
        ClickGridCell(grid, 1, 12);
        EXPECT_FALSE(AnyAstroSelected());
        EXPECT_EQ(EditFieldCode(), 221u);
        // Reset: the defaults everywhere, a change.
        QTest::mouseClick(Named<QPushButton>(&dialog, "TntBitBtnClear"), Qt::LeftButton);
        EXPECT_EQ(Data.AstroTab.T[6].A, (TZeit{7, 0, 0}));
    });
    EXPECT_EQ(ProjektGeaendert, 1);
    // Each stored time and the reset are one step back each.
    MainForm->Rueckgaengig();
    EXPECT_EQ(Data.AstroTab.T[6].A, (TZeit{6, 45, 0}));
}

TEST_F(AstroEditTabTest, ClipboardCommandsWorkOnTheSelectedDays)
{
    // Set before the editor opens, so the grid shows it from the start.
    Data.AstroTab.T[3].A = TZeit{5, 5, 0};
    WhileOpen([](TFormAstroEditTab& dialog) {
        TDrawGrid* grid = dialog.Grid();
        ClickGridCell(grid, 0, 3);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        ClickGridCell(grid, 0, 8);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Data.AstroTab.T[8].A, (TZeit{5, 5, 0}));
        EXPECT_EQ(grid->TextOf(1, 8), "05:05");
        // Escape clears the whole selection.
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_FALSE(AnyAstroSelected());
    });
}

} // namespace

namespace {

TEST_F(AstroEditTabTest, KeyboardMovesEditsAndSelects)
{
    WhileOpen([](TFormAstroEditTab& dialog) {
        TDrawGrid* grid = dialog.Grid();
        grid->setFocus(Qt::TabFocusReason);
        grid->SetCurrentCell(1, 1);
        // Cells are (column, row), so Down and then Right take (1,1) to (2,2).
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_EQ(grid->CurrentCell(), (TGridCoord{2, 2}));
        QTest::keyClick(grid, Qt::Key_Return);
        // Return opens the sunset editor for row 2, and AktZeile follows that row.
        EXPECT_EQ(EditFieldCode(), 222u);
        EXPECT_EQ(AktZeile, 2);
        TypeTime("19", "45");
        EXPECT_EQ(Data.AstroTab.T[2].U, (TZeit{19, 45, 0}));
        grid->setFocus(Qt::TabFocusReason);
        // Space selects the day of the current row.
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(Data.AstroTab.T[2].Selected, 1);
    });
}

TEST_F(AstroEditTabTest, ReturnOrF2OnATimeTypesIntoItsHours)
{
    // The keys stand for a click on the start of the time, whatever width
    // the cell and its font give the centred text.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        // Names the key in any failure, since both rounds run the same body.
        SCOPED_TRACE(key);
        WhileOpen([key](TFormAstroEditTab& dialog) {
            // Only the hours are typed, so 17:45 must become 20:45 with its minutes kept.
            Data.AstroTab.T[3].U = TZeit{17, 45, 0};
            TDrawGrid* grid = dialog.Grid();
            grid->setFocus(Qt::TabFocusReason);
            grid->SetCurrentCell(2, 3);
            QTest::keyClick(grid, key);
            ASSERT_TRUE(FrameZeit->isVisible());
            // The part the editor gave the focus to, whether or not the
            // window system has made the dialog active yet.
            QWidget* typed = dialog.focusWidget();
            ASSERT_TRUE(typed != nullptr && FrameZeit->isAncestorOf(typed));
            QTest::keyClicks(typed, QStringLiteral("20"));
            QTest::keyClick(typed, Qt::Key_Return);
            EXPECT_EQ(Data.AstroTab.T[3].U, (TZeit{20, 45, 0}));
        });
    }
}

} // namespace
