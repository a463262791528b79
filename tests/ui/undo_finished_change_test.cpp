// What the user finished stays: every finished change of the current program
// is one undo step, Undo takes back exactly that change and nothing before
// it, and Redo brings back exactly what Undo took. The changes are made with
// real clicks and keys in the main window; the project is read after every
// key, as the project file would hold it.

#include "astro_fixture.h"
#include "menu_picks.h"
#include "modal_driver.h"

#include "dialogs/form_favorit.h"
#include "editors/frame_int.h"
#include "editors/frame_zeit.h"
#include "grid/draw_grid.h"
#include "pages/frame_astro.h"
#include "pages/frame_tj_sonder.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"
#include "texts/texts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWindow>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int DeviceWithSeries = 43;
constexpr int Rows = 13;
constexpr int CutRow = 12;
constexpr int EditedRow = 9;
constexpr int WeekdayRuleRow = 10;
constexpr int StoredRepeat = 7;
constexpr int StoredHours = 5;

std::vector<TDatumsBereich>& DB() { return Data.K[AktKanal].P[AktProgramm].DB; }

QByteArray Project() { return BuildProjectFile().value_or(QByteArray("no file")); }

// A key to whatever has the keyboard in the main window.
void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : MainForm, key, mods);
}

// The integer editor opened over a cell of the date table by a click; its
// edit.
QLineEdit* OpenNumber(int col, int row)
{
    ClickGridCell(FrameDBTab->Grid(), col, row);
    EXPECT_TRUE(FrameInt->isVisible());
    return FrameInt->findChild<QLineEdit*>();
}

// The integer editor's arrow clicked n times, as a held arrow repeats its
// click.
void ClickArrow(bool up, int n)
{
    auto* arrow = FrameInt->findChild<QToolButton*>(QString::fromLatin1(up ? "UpButton" : "DownButton"));
    ASSERT_NE(arrow, nullptr);
    for (int i = 0; i < n; ++i)
        QTest::mouseClick(arrow, Qt::LeftButton);
}

// Edit > Undo or Edit > Redo, clicked in the menu bar.
void FromEditMenu(const char* item)
{
    QAction* action = MainForm->findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr);
    ChooseFromMenuBar(MainForm, {MainForm->EditMenuActions().Menu}, action);
}

class UndoFinishedChangeTest : public ActiveMainWindowTest {
protected:
    UndoFinishedChangeTest() : ActiveMainWindowTest(QSize(1280, 860)) {}

    // Extra Program 1's date table with 13 rows: series of days repeated
    // every 7 days, and in row 10 a weekday rule of 5 hours; the keyboard in
    // the table.
    static void ShowDateTable()
    {
        NewProjectFor(DeviceWithSeries);
        // The pages show, as with a project opened.
        MainForm->PageControl()->show();
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Sonder1));
        QTabWidget* tabs = FrameTJSonder->PageControlTab();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        ASSERT_EQ(tabs->currentWidget(), FrameTJSonder->TabSheetDBTab());
        std::vector<TDatumsBereich>& db = DB();
        db.clear();
        for (int i = 0; i < Rows; ++i) {
            TDatumsBereich e;
            e.Ty = DBKindSeries;
            e.Sd = TDatum{2027, 1, static_cast<uint16_t>(i + 1)};
            e.Ed = TDatum{2027, 2, static_cast<uint16_t>(i + 1)};
            e.Dw = StoredRepeat;
            db.push_back(e);
        }
        db[WeekdayRuleRow - 1].Ty = DBKindWeekdayRule;
        db[WeekdayRuleRow - 1].Dd = StoredHours;
        MainForm->ProjektAktualisieren();
        ClickGridCell(FrameDBTab->Grid(), DBColHinweis, 1);
        ASSERT_TRUE(WaitForKeyboard(MainForm));
    }

    // Row r selected alone by a click on its number and cut with Ctrl+X: a
    // change before the one tested, which that one's Undo leaves as it is.
    static void CutRowOf(int r)
    {
        ClickGridCell(FrameDBTab->Grid(), DBColNr, r);
        ASSERT_EQ(DB()[static_cast<size_t>(r - 1)].Selected, 1);
        Key(Qt::Key_X, Qt::ControlModifier);
        ASSERT_EQ(DB().size(), static_cast<size_t>(Rows - 1));
    }

    // The project before and after the cut of row 12.
    struct Stand {
        QByteArray Before;
        QByteArray Cut;
    };
    static Stand TableWithARowCut()
    {
        Stand stand;
        ShowDateTable();
        if (testing::Test::HasFatalFailure())
            return stand;
        stand.Before = Project();
        CutRowOf(CutRow);
        stand.Cut = Project();
        return stand;
    }
};

// One change of a field that the undo state holds, made as a user makes it.
struct FieldChange {
    const char* What;
    std::function<void()> Change;
};

const FieldChange FieldChanges[] = {
    {"the repeat's up arrow clicked", [] {
        OpenNumber(DBColWiederholung, EditedRow);
        ClickArrow(true, 1);
    }},
    {"the repeat's up arrow clicked, then Escape",
        [] {
            OpenNumber(DBColWiederholung, EditedRow);
            ClickArrow(true, 1);
            Key(Qt::Key_Escape);
        }},
    // Held, the arrow repeats its click: one change, which must not push the
    // states before it out of the ring of ten.
    {"the repeat's down arrow held for 12 steps", [] {
        OpenNumber(DBColWiederholung, EditedRow);
        ClickArrow(false, 12);
    }},
    {"a repeat typed", [] { TypeValue(OpenNumber(DBColWiederholung, EditedRow), QStringLiteral("31")); }},
    {"the weekday rule's hours stepped up twice", [] {
        OpenNumber(DBColDauer, WeekdayRuleRow);
        ClickArrow(true, 2);
    }},
    {"the weekday rule's hours typed", [] { TypeValue(OpenNumber(DBColDauer, WeekdayRuleRow), QStringLiteral("12")); }},
};

// Undo, Undo, Redo, Redo after a cut and a change: the change alone goes and
// comes back, the cut in its turn; the saved file holds what is shown.
TEST_F(UndoFinishedChangeTest, EachChangeIsOneStepUndoneAndRedoneWhole)
{
    const QString file = TempPath(QStringLiteral("Finished.PXA"));
    for (const FieldChange& c : FieldChanges) {
        for (const bool byMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (byMenu ? ", Edit menu" : ", keys"));
            const Stand stand = TableWithARowCut();
            ASSERT_FALSE(HasFatalFailure());
            const QByteArray& before = stand.Before;
            const QByteArray& cut = stand.Cut;
            c.Change();
            const QByteArray changed = Project();
            ASSERT_NE(changed, cut) << "the change did not reach the project";
            const auto step = [byMenu](bool undo) {
                if (byMenu)
                    FromEditMenu(undo ? "MenuUndo" : "MenuRedo");
                else
                    Key(undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
            };
            step(true);
            EXPECT_TRUE(Project() == cut) << "Undo took back more or less than the change";
            step(true);
            EXPECT_TRUE(Project() == before) << "the second Undo did not bring the cut row back";
            step(false);
            EXPECT_TRUE(Project() == cut) << "Redo did not cut the row again";
            step(false);
            EXPECT_TRUE(Project() == changed) << "Redo did not bring the change back";
            SetProjectFileName(QFile::encodeName(file));
            Key(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(ReadTestFile(file), changed) << "the saved file holds something else";
        }
    }
}

// A number typed into an open editor and finished by the window's Redo is a
// finished change: it stays, and the redo branch ends with it.
TEST_F(UndoFinishedChangeTest, ANumberFinishedByRedoStays)
{
    const Stand stand = TableWithARowCut();
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray& before = stand.Before;
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(Project() == before);
    QLineEdit* edit = OpenNumber(DBColWiederholung, EditedRow);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("9"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(DB().size(), static_cast<size_t>(Rows)) << "the cut came back over the typed number";
    EXPECT_EQ(DB()[EditedRow - 1].Dw, 9);
    const QByteArray typed = Project();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Project() == before);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Project() == typed);
}

// Up and down on one open editor, back to the number stored: no change, no
// step. The next click on an arrow is a change of its own, and the change
// before stays the one the second Undo takes back.
TEST_F(UndoFinishedChangeTest, ArrowsBackToTheStoredNumberAreNoStep)
{
    const Stand stand = TableWithARowCut();
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray& before = stand.Before;
    const QByteArray& cut = stand.Cut;
    OpenNumber(DBColWiederholung, EditedRow);
    ClickArrow(true, 3);
    ClickArrow(false, 3);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Project() == cut);
    OpenNumber(DBColWiederholung, EditedRow);
    ClickArrow(true, 1);
    ASSERT_EQ(DB()[EditedRow - 1].Dw, StoredRepeat + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Project() == cut);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Project() == before);
}

// ---- Changes that reach more than the field edited ------------------------------------

// Extras > Optimize changes every program, and the ring holds one: Undo and
// Redo after it never bring the current program back unoptimized, and the
// save question keeps the result.
TEST_F(UndoFinishedChangeTest, AnOptimizedProgramStaysThroughUndoAndRedo)
{
    ShowDateTable();
    ASSERT_FALSE(HasFatalFailure());
    MainForm->SetActivePage(MainForm->Sheet(TSheet::Week));
    auto& sz = Data.K[1].P[0].SZ;
    sz.clear();
    for (const uint8_t day : {0x80, 0x40}) {
        TSchaltzeit e;
        e.Zu = 1;
        e.Ze = TZeit{6, 0, 0};
        e.We = day;
        sz.push_back(e);
    }
    MainForm->ProjektAktualisieren();
    ASSERT_TRUE(WaitForKeyboard(MainForm));
    // A change before, which Undo would otherwise reach past the
    // optimization: the first entry's hour typed.
    ClickGridCell(FrameSZTab->Grid(), SZColZeit, 1, Qt::NoModifier, Qt::LeftButton, QPoint(4, 10));
    TypeValue(Named<QLineEdit>(FrameZeit, "RightEditZeith"), QStringLiteral("7"));
    ASSERT_EQ(sz[0].Ze, (TZeit{7, 0, 0}));
    ClickGridCell(FrameSZTab->Grid(), SZColZeit, 1, Qt::NoModifier, Qt::LeftButton, QPoint(4, 10));
    TypeValue(Named<QLineEdit>(FrameZeit, "RightEditZeith"), QStringLiteral("6"));
    ASSERT_EQ(sz[0].Ze, (TZeit{6, 0, 0}));
    ProjektGeaendert = 0;
    ChooseFromMenuBar(MainForm, {MainForm->findChild<QMenu*>(QStringLiteral("MenuExtras"))},
        MainForm->findChild<QAction*>(QStringLiteral("MenuOptimize")));
    ASSERT_EQ(sz.size(), 1u);
    const QByteArray optimized = Project();
    EXPECT_EQ(ProjektGeaendert, 1) << "the save question would lose the optimization";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Project() == optimized);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Project() == optimized);
}

class UndoFinishedAstroTest : public AstroWindowTest {
protected:
    UndoFinishedAstroTest() : AstroWindowTest(QSize(1280, 860)) {}
};

// The project's location chosen among the favourites follows its favourite
// when the favourites dialog moves it: Undo and Redo bring back the
// favourites with the location they had, and the location's name (which
// the CSV export and the printout show) stays the one chosen.
TEST_F(UndoFinishedAstroTest, ALocationAmongTheFavouritesFollowsThemThroughUndoAndRedo)
{
    constexpr int Device = 70;
    AstroPageFor(Device);
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
    for (int i = 0; i < 3; ++i) {
        Data.Fav[i].Name = QString::fromLatin1(names[i]);
        Data.Fav[i].Br = 10 * (i + 1);
    }
    MainForm->ProjektAktualisieren();
    ChooseFromList(Named<QComboBox>(FrameAstro, "TntComboBoxLand"), 0);
    ChooseFromList(Named<QComboBox>(FrameAstro, "TntComboBoxStadt"), 1);
    ASSERT_EQ(StadtName(Data.Ort.LandIdx, Data.Ort.StadtIdx), QStringLiteral("BRAVO"));
    const QByteArray before = Project();

    ModalDriver driver;
    driver.Then([](QWidget* modal) {
        auto* dialog = dynamic_cast<TFormFavorit*>(modal);
        ASSERT_NE(dialog, nullptr);
        ClickGridCell(dialog->Grid(), 0, 2);
        QTest::mouseClick(Named<QPushButton>(dialog, "TntButtonUp"), Qt::LeftButton);
        ASSERT_EQ(Data.Fav[0].Name, QStringLiteral("BRAVO"));
        QTest::mousePress(Named<QPushButton>(dialog, "TntBitBtnClose"), Qt::LeftButton);
        ExpectClosedBy(dialog, "a press on Close");
    });
    QTest::mouseClick(Named<QPushButton>(FrameAstro, "TntBitBtnFavorit"), Qt::LeftButton);
    ASSERT_TRUE(driver.Done());
    // Offscreen, no window manager gives the main window its activation
    // back after the dialog closed.
    MainForm->windowHandle()->requestActivate();
    ASSERT_TRUE(WaitForKeyboard(MainForm));
    const QByteArray moved = Project();
    ASSERT_EQ(StadtName(Data.Ort.LandIdx, Data.Ort.StadtIdx), QStringLiteral("BRAVO"));

    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_Z, Qt::Key_Y}) {
        SCOPED_TRACE(key == Qt::Key_Z ? "Undo" : "Redo");
        Key(key, Qt::ControlModifier);
        EXPECT_TRUE(Project() == (key == Qt::Key_Z ? before : moved));
        EXPECT_EQ(Data.Fav[key == Qt::Key_Z ? 1 : 0].Name, QStringLiteral("BRAVO"));
        EXPECT_EQ(StadtName(Data.Ort.LandIdx, Data.Ort.StadtIdx), QStringLiteral("BRAVO"));
        EXPECT_EQ(Named<QComboBox>(FrameAstro, "TntComboBoxStadt")->currentText(), QStringLiteral("BRAVO"));
    }
}

} // namespace
