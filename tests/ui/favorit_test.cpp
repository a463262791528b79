/*
 * Tests for the favourites dialog opened from the astro page. They cover the Up and Down arrows,
 * which follow a single selected favourite, and in-place edits of latitude, longitude, zone and
 * name through the grid's cells. They also check that closing the dialog compacts the list, how
 * typed or pasted names are cleaned, and that undo and redo after the dialog keep the compacted
 * list. The fixture seeds three favourites and clears both the modified flag and the undo ring, so
 * every count and flag a test checks starts from a known state. WhileOpen runs a test's steps
 * inside the modal dialog and then closes it with Close, so checks placed after WhileOpen see the
 * state that closing leaves.
 */
#include "astro_fixture.h"
#include "dialog_input.h"
#include "window_wait.h"

#include "astro/locations.h"
#include "devices/device_info.h"
#include "dialogs/form_favorit.h"
#include "editors/frame_int.h"
#include "grid/draw_grid.h"
#include "modal_driver.h"
#include "pages/frame_astro.h"
#include "pages/frame_astro_rows.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/selections.h"
#include "shell/forms.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QWindow>

namespace {

class FavoritTest : public AstroWindowTest {
protected:
    void SetUp() override
    {
        AstroWindowTest::SetUp();
        // The astro page for type 70 holds the favourites button that WhileOpen clicks.
        AstroPageFor(70);
        const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
        for (int i = 0; i < 3; ++i) {
            Data.Fav[i].Name = QString::fromLatin1(names[i]);
            // Latitudes 10, 20 and 30 let a test see a latitude move together with its name;
            // compaction later moves CHARLIE's 30 from slot 2 to slot 1.
            Data.Fav[i].Br = 10 * (i + 1);
        }
        ProjektGeaendert = 0;
        UndoReset();
    }
    static void WhileOpen(const std::function<void(TFormFavorit&)>& fn)
    {
        // The driver gets its steps before the click that opens the dialog, because those steps
        // run while the dialog is shown. Done() then reports whether they ran.
        ModalDriver driver;
        driver.Then([&fn](QWidget* modal) {
            auto* dialog = dynamic_cast<TFormFavorit*>(modal);
            ASSERT_NE(dialog, nullptr);
            fn(*dialog);
            // Closing through the button, not by hiding the dialog, is what runs the compaction
            // that later checks expect.
            QTest::mousePress(Named<QPushButton>(dialog, "TntBitBtnClose"), Qt::LeftButton);
            ExpectClosedBy(dialog, "a press on Close");
        });
        QTest::mouseClick(Named<QPushButton>(FrameAstro, "TntBitBtnFavorit"), Qt::LeftButton);
        EXPECT_TRUE(driver.Done());
    }
    static QPushButton* Up(TFormFavorit& d) { return Named<QPushButton>(&d, "TntButtonUp"); }
    static QPushButton* Down(TFormFavorit& d) { return Named<QPushButton>(&d, "TntButtonDown"); }
};

TEST_F(FavoritTest, ArrowsFollowTheOneSelectedFavouriteAndSwap)
{
    WhileOpen([](TFormFavorit& d) {
        TDrawGrid* grid = d.Grid();
        // Grid cells are addressed as column, row, and row r shows Fav[r-1], so row 2 holds BRAVO.
        // Column 1 is the name, 2 the longitude, 3 the latitude and 4 the zone.
        EXPECT_EQ(grid->TextOf(1, 2), "BRAVO");
        EXPECT_FALSE(Up(d)->isEnabled());
        EXPECT_FALSE(Down(d)->isEnabled());
        // With nothing selected both arrows are off. Row 1 is the first favourite, so it can only
        // move down.
        ClickGridCell(grid, 0, 1);
        EXPECT_FALSE(Up(d)->isEnabled());
        EXPECT_TRUE(Down(d)->isEnabled());
        // Row 10 is the last row, so only Up is on.
        ClickGridCell(grid, 0, 10);
        EXPECT_TRUE(Up(d)->isEnabled());
        EXPECT_FALSE(Down(d)->isEnabled());
        ClickGridCell(grid, 0, 9, Qt::ControlModifier);
        EXPECT_FALSE(Up(d)->isEnabled()) << "two selected";
        // A plain click selects BRAVO alone. Down then gives [ALPHA, CHARLIE, BRAVO]. The first Up
        // gives [ALPHA, BRAVO, CHARLIE] and the second gives [BRAVO, ALPHA, CHARLIE].
        ClickGridCell(grid, 0, 2);
        QTest::mouseClick(Down(d), Qt::LeftButton);
        EXPECT_EQ(Data.Fav[2].Name, "BRAVO");
        EXPECT_EQ(Data.Fav[1].Name, "CHARLIE");
        EXPECT_EQ(SelectedFavIndex(), 2) << "the selection moves with it";
        QTest::mouseClick(Up(d), Qt::LeftButton);
        QTest::mouseClick(Up(d), Qt::LeftButton);
        EXPECT_EQ(Data.Fav[0].Name, "BRAVO");
        EXPECT_EQ(Data.Fav[1].Name, "ALPHA");
    });
    EXPECT_EQ(ProjektGeaendert, 1);
    // The page lists the favourites in their new order.
    ASSERT_FALSE(Laender.empty());
    EXPECT_EQ(Laender[0].Staedte[0].Name, "BRAVO");
    // A single undo brings ALPHA back to the front.
    MainForm->Rueckgaengig();
    EXPECT_EQ(Data.Fav[0].Name, "ALPHA");
}

TEST_F(FavoritTest, EditsInPlaceAndClosingCompacts)
{
    WhileOpen([](TFormFavorit& d) {
        TDrawGrid* grid = d.Grid();
        // Latitude beyond 90 degrees is limited.
        ClickGridCell(grid, 3, 1);
        ASSERT_TRUE(FrameInt->isVisible());
        TypeValue(Named<QLineEdit>(FrameInt, "RightEditInt"), QStringLiteral("95"));
        EXPECT_EQ(Data.Fav[0].Br, 90);
        ClickGridCell(grid, 2, 1);
        TypeValue(Named<QLineEdit>(FrameInt, "RightEditInt"), QStringLiteral("-75"));
        EXPECT_EQ(Data.Fav[0].La, -75);
        // The same zone again is no change.
        ProjektGeaendert = 0;
        ClickGridCell(grid, 4, 2);
        ChooseFromList(Named<QComboBox>(&d, "TntComboBoxZeitZone"), Data.Fav[1].Zz);
        EXPECT_EQ(ProjektGeaendert, 0);
        ClickGridCell(grid, 4, 2);
        ChooseFromList(Named<QComboBox>(&d, "TntComboBoxZeitZone"), 20);
        EXPECT_EQ(Data.Fav[1].Zz, 20);
        EXPECT_EQ(ProjektGeaendert, 1);
        // A name typed in lower case; then the first name cleared.
        ClickGridCell(grid, 1, 4);
        QLineEdit* name = Named<QLineEdit>(&d, "TntEditName");
        ASSERT_TRUE(name->isVisible());
        // Lower-case letters become capitals and the dot is dropped, so "delta.2" becomes
        // "DELTA2".
        QTest::keyClicks(name, QStringLiteral("delta.2"));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(Data.Fav[3].Name, "DELTA2");
        EXPECT_FALSE(name->isVisible());
        // Pasted text is cleaned as typed text is.
        ClickGridCell(grid, 1, 5);
        // The paste drops the dot but keeps the space and the slash, so "köln.west 2/a" becomes
        // "KÖLNWEST 2/A".
        QGuiApplication::clipboard()->setText(QStringLiteral("k\u00f6ln.west 2/a"));
        QTest::keySequence(name, QKeySequence::Paste);
        EXPECT_EQ(Data.Fav[4].Name, QStringLiteral("K\u00d6LNWEST 2/A"));
        QTest::keyClick(name, Qt::Key_Return);
        // AktEingabe at 0 means no cell edit is open any more.
        EXPECT_EQ(AktEingabe, 0u);
        EXPECT_TRUE(d.isVisible()) << "Enter ends the name's edit, not the dialog";
        ClickGridCell(grid, 1, 1);
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        // Clearing Fav[0] leaves a gap at the front, which closing must close.
        EXPECT_EQ(Data.Fav[0].Name, "");
    });
    // The list before closing is ["", BRAVO, CHARLIE, DELTA2, KÖLNWEST 2/A]. Compaction shifts
    // each named entry up one place, so DELTA2 lands at slot 2 and KÖLNWEST at slot 3.
    EXPECT_EQ(Data.Fav[0].Name, "BRAVO");
    EXPECT_EQ(Data.Fav[2].Name, "DELTA2");
    EXPECT_EQ(Data.Fav[3].Name, QStringLiteral("K\u00d6LNWEST 2/A"));
    EXPECT_EQ(Data.Fav[4].Name, "");
    EXPECT_EQ(Data.Fav[4].Br, 0) << "the unnamed favourite is reset";
}

// A name cleared in the dialog, then another change on the page: undo and
// redo bring the favourites back without a gap, so the page's list (and the
// file, the CSV, the printout and the image, which take the first named
// ones) keeps every named favourite.
// A name typed in lower case keeps the capitals of any alphabet, Danish and
// Czech letters as well as A to Z; other signs go, and the cleaned name holds
// 22 characters at most.
TEST_F(FavoritTest, NameKeepsCapitalLettersOfAnyAlphabet)
{
    WhileOpen([](TFormFavorit& d) {
        ClickGridCell(d.Grid(), 1, 4);
        QLineEdit* name = Named<QLineEdit>(&d, "TntEditName");
        ASSERT_TRUE(name->isVisible());
        // The hyphen, space and slash stay and the dot goes, while ø, ž and å become their
        // capitals.
        TypeText(name, QStringLiteral("\u00f8ster-bro \u017e.1/\u00e5"));
        EXPECT_EQ(Data.Fav[3].Name, QStringLiteral("\u00d8STER-BRO \u017d1/\u00c5"));
        EXPECT_EQ(name->text(), Data.Fav[3].Name);
        EXPECT_EQ(ProjektGeaendert, 1);
        TypeText(name, QStringLiteral(" \u016f\u0148\u00e6\u0165ou\u010dk\u00fd"));
        // The appended text would reach 24 characters. It is cut at 22, so the final "ký" is lost:
        // 14 characters from the first typing, a space, then ŮŇÆŤOUČ.
        EXPECT_EQ(Data.Fav[3].Name, QStringLiteral("\u00d8STER-BRO \u017d1/\u00c5 \u016e\u0147\u00c6\u0164OU\u010c"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(Data.Fav[3].Name.size(), 22) << "kept when the dialog closes";
}

TEST_F(FavoritTest, UndoAfterTheDialogKeepsTheFavouritesCompacted)
{
    WhileOpen([](TFormFavorit& d) {
        // Clearing the first name means that, after closing, BRAVO and CHARLIE sit in slots 0 and
        // 1.
        ClickGridCell(d.Grid(), 1, 1);
        QLineEdit* name = Named<QLineEdit>(&d, "TntEditName");
        ASSERT_TRUE(name->isVisible());
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
    });
    ASSERT_EQ(Data.Fav[0].Name, "BRAVO");
    const int ch = EffectiveChannel(1);
    // A change on the page, outside the dialog, gives undo and redo a step to work on after the
    // dialog's compaction.
    ChooseFromList(FrameAstro->PanelModeRow(1)->FTntComboBoxMode, 2);
    ASSERT_EQ(Data.K[ch].Mo, 2);
    // Offscreen, no window manager gives the main window its activation back
    // after the dialog closed (and activateWindow() takes the hidden dialog,
    // the main window's transient, for active still).
    MainForm->windowHandle()->requestActivate();
    // The Ctrl+Z and Ctrl+Y below are sent to the main window, so the test waits, at most
    // WindowWaitMs, until that window is the active one.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == MainForm; }, WindowWaitMs));
    const auto favouritesShown = [] {
        QStringList names;
        for (const TStadt& s : Laender[0].Staedte)
            names << s.Name;
        return names;
    };
    // Undo, redo and undo again switch the mode between 0 and 2. Each time, the favourites must
    // stay compacted, with CHARLIE keeping its latitude of 30 and slot 2 left empty.
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_Z}) {
        SCOPED_TRACE(key == Qt::Key_Z ? "undo" : "redo");
            QTest::keyClick(MainForm, key, Qt::ControlModifier);
            EXPECT_EQ(Data.K[ch].Mo, key == Qt::Key_Z ? 0 : 2);
        EXPECT_EQ(Data.Fav[0].Name, "BRAVO");
        EXPECT_EQ(Data.Fav[1].Name, "CHARLIE");
        EXPECT_EQ(Data.Fav[1].Br, 30);
        EXPECT_EQ(Data.Fav[2].Name, "");
        EXPECT_EQ(Data.Fav[2].Br, 0);
        EXPECT_EQ(favouritesShown(), (QStringList{"BRAVO", "CHARLIE"}));
    }
}

} // namespace

namespace {

TEST_F(FavoritTest, KeyboardEditsTheCurrentCell)
{
    WhileOpen([](TFormFavorit& d) {
        TDrawGrid* grid = d.Grid();
        grid->setFocus(Qt::TabFocusReason);
        // Column 3, row 2 is the latitude of Fav[1]. F2 opens the integer editor for it without a
        // click.
        grid->SetCurrentCell(3, 2);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_TRUE(FrameInt->isVisible());
        EXPECT_EQ(AktEingabe, 165u);
        TypeValue(Named<QLineEdit>(FrameInt, "RightEditInt"), QStringLiteral("-33"));
        EXPECT_EQ(Data.Fav[1].Br, -33);
    });
}

} // namespace
