/*
 * Drives the astro fill dialog as a user would and checks what it writes into the project's astro
 * table. The fixture opens the astro page of device 70 at latitude 51 and resets the fill periods,
 * so each test starts with one part that covers the whole year. Its helpers type a row's end date
 * or offset through the popup date and integer editors. Each test gives its clicks to a
 * ModalDriver callback that runs while exec() holds the dialog open. After exec() returns, the
 * test checks its result, the table, the changed flag and the undo ring.
 */
#include "astro_fixture.h"

#include "astro/astro_fill.h"
#include "dialogs/form_astro_edit_fill.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/right_edit.h"
#include "modal_driver.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/texts.h"
#include "time/calendar.h"

#include <QLabel>
#include <QPushButton>

namespace {

class AstroFillDialogTest : public AstroWindowTest {
protected:
    void SetUp() override
    {
        AstroWindowTest::SetUp();
        AstroPageFor(70);
        Data.Ort = TOrt{-1, -1, 4, 51, 13, 255, 255};
        FuellPeriodenZuruecksetzen();
    }
    static void SetEnd(int row, const TDatum& d)
    {
        // The click lands inside the end date edit and opens the date popup, which must be visible
        // before TypeValue replaces its text and commits it with Return.
        QTest::mouseClick(FormAstroEditFill->Zeile(row)->FEditDatumEnde, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        ASSERT_TRUE(FrameDate->isVisible());
        TypeValue(Named<QLineEdit>(FrameDate, "EditDate"), DatumKurzText(d));
    }
    static void SetOffset(int row, bool morning, int minutes)
    {
        TPanelEingabeOffset* z = FormAstroEditFill->Zeile(row);
        QTest::mouseClick(morning ? z->FRightEditMorgens : z->FRightEditAbends, Qt::LeftButton, Qt::NoModifier,
            QPoint(8, 8));
        ASSERT_TRUE(FrameInt->isVisible());
        TypeValue(Named<QLineEdit>(FrameInt, "RightEditInt"), QString::number(minutes));
    }
    static QPushButton* Apply() { return Named<QPushButton>(FormAstroEditFill, "TntBitBtnAutoFill"); }
};

TEST_F(AstroFillDialogTest, OffsetPartsChainAndOverlapBlocksApply)
{
    ProjektGeaendert = 0;
    UndoReset();
    int result = 0;
    ModalDriver driver;
    driver.Then([](QWidget*) {
        EXPECT_FALSE(FormAstroEditFill->Zeile(2)->isVisible()) << "one part for the whole year";
        SetEnd(1, TDatum{2016, 3, 31});
        TPanelEingabeOffset* z2 = FormAstroEditFill->Zeile(2);
        EXPECT_TRUE(z2->isVisible());
        EXPECT_EQ(z2->FEditDatumStart->text(), DatumKurzText(TDatum{2016, 4, 1}));
        EXPECT_EQ(z2->FEditDatumEnde->text(), DatumKurzText(TDatum{2016, 12, 31}));
        // Ending part 1 on 31 March made part 2 start on 1 April. An end of 1 February lies before
        // that start, so the row shows the overlap error and Apply stays disabled until the end is
        // valid again.
        SetEnd(2, TDatum{2016, 2, 1});
        EXPECT_TRUE(z2->FTntLabelError->isVisible());
        EXPECT_EQ(z2->FTntLabelError->text(), "Overlap not permitted");
        EXPECT_FALSE(Apply()->isEnabled());
        SetEnd(2, TDatum{2016, 12, 31});
        EXPECT_FALSE(z2->FTntLabelError->isVisible());
        SetOffset(1, true, -120);
        SetOffset(2, false, 150);
        EXPECT_EQ(FuellPerioden[2].OffsetAbend, 120);
        ASSERT_TRUE(Apply()->isEnabled());
        QTest::mouseClick(Apply(), Qt::LeftButton);
    });
    result = FormAstroEditFill->exec();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(result, 1);
    const TFuellBasis& b = FormAstroEditFill->Basis();
    const auto minutes = [](const TZeit& t) { return t.Stunde * 60 + t.Minute; };
    // With the parts dated in 2016, a leap year, day 91 is 31 March (31 + 29 + 31) and day 92 is 1
    // April. Day 1 takes part 1's morning offset of -120. Day 91 keeps its sunset because part 1
    // has no evening offset. Day 92 takes part 2's evening offset, limited to 120, and is capped
    // at 1439 minutes.
    EXPECT_EQ(minutes(Data.AstroTab.T[1].A), minutes(b.Tag[1].Aufgang) - 120);
    EXPECT_EQ(minutes(Data.AstroTab.T[91].U), minutes(b.Tag[91].Untergang));
    EXPECT_EQ(minutes(Data.AstroTab.T[92].U), std::min(minutes(b.Tag[92].Untergang) + 120, 1439));
    // The fill is a change of the project, and one step back.
    EXPECT_EQ(ProjektGeaendert, 1);
    // UndoReset leaves the position at 1, so 2 means the whole fill was a single step; undoing it
    // brings back day 1's sunrise of 7:00.
    EXPECT_EQ(UndoPos, 2);
    MainForm->Rueckgaengig();
    EXPECT_EQ(Data.AstroTab.T[1].A, (TZeit{7, 0, 0}));
}

TEST_F(AstroFillDialogTest, PolarLocationOffersOnlyTheFixedTables)
{
    Data.Ort = TOrt{-1, -1, 16, 78, 13, 255, 255};
    ModalDriver driver;
    driver.Then([](QWidget*) {
        EXPECT_FALSE(Apply()->isEnabled());
        EXPECT_FALSE(FormAstroEditFill->Zeile(1)->isVisible());
        EXPECT_TRUE(Named<QLabel>(FormAstroEditFill, "TntLabelPolarTag")->isVisible());
        // At latitude 78 the fill parts are hidden and Apply waits until an item of the
        // fixed-table list is picked; item 2 gives the table named NBN.
        ChooseFromList(Named<QComboBox>(FormAstroEditFill, "TntComboBoxAutoFill"), 2);
        EXPECT_TRUE(Apply()->isEnabled());
        QTest::mouseClick(Apply(), Qt::LeftButton);
    });
    EXPECT_EQ(FormAstroEditFill->exec(), 1);
    EXPECT_EQ(Data.AstroTab.Na, "NBN");
    EXPECT_EQ(Data.AstroTab.T[366].A, (TZeit{8, 45, 0}));
    // Closing leaves the table as it was.
    driver.Then([](QWidget*) { QTest::mouseClick(Named<QPushButton>(FormAstroEditFill, "TntBitBtnClose"), Qt::LeftButton); });
    // The name is set by hand first, so an unchanged name after the close button (exec() result 3)
    // shows that closing wrote nothing.
    Data.AstroTab.Na = "KEEP";
    EXPECT_EQ(FormAstroEditFill->exec(), 3);
    EXPECT_EQ(Data.AstroTab.Na, "KEEP");
}

} // namespace
