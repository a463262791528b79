/*
 * Checks the astro page of the main window for each device. It covers which panels show and how
 * they stack, and whether each edit of offsets, mode, place and time zone is stored in Data, marks
 * the project changed and adds one undo step. It also checks that undo and redo restore both the
 * data and the layout. Each test reaches the page through AstroPageFor and drives its combo boxes,
 * popup integer editor, check box and keys as a user would. W finds a named child of the page.
 */
#include "astro_fixture.h"

#include "astro/astro.h"
#include "astro/locations.h"
#include "devices/device_info.h"
#include "editors/frame_int.h"
#include "editors/right_edit.h"
#include "pages/frame_astro.h"
#include "pages/frame_astro_rows.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "shell/forms.h"
#include "shell/main_form.h"

#include <QCheckBox>
#include <QLabel>

namespace {

class AstroPageTest : public AstroWindowTest {
protected:
    template <typename T = QWidget> static T* W(const char* name)
    {
        T* w = Named<T>(FrameAstro, name);
        // Streaming the name into the failure reports a missing or renamed panel by its object
        // name.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A left click on a value edit of the page opens the integer editor;
    // the value typed into it is stored.
    static void EditValue(QLineEdit* value, int v)
    {
        QTest::mouseClick(value, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
        ASSERT_TRUE(FrameInt->isVisible());
        TypeValue(Named<QLineEdit>(FrameInt, "RightEditInt"), QString::number(v));
    }
};

TEST_F(AstroPageTest, LayoutPerDevice)
{
    struct Case {
        int device;
        int rows;
        bool captions, channelList, twilight, ownTable, noAstroText;
    };
    const Case cases[] = {
        {70, 1, false, false, false, false, false}, // one astro channel
        {32, 2, true, false, false, false, false}, // two, side by side
        {59, 1, false, true, true, false, false}, // two, one at a time, with twilight formula
        {7, 1, false, true, false, true, true}, // astro settings sheet, no astro channel yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // Each case opens a fresh project of its device. In the last check the bools count as 0 or
        // 1, so the offset panel's top is the channel list's height plus the twilight panel's
        // height, each counted only when that panel is shown.
        AstroPageFor(c.device);
        EXPECT_TRUE(FrameAstro->isVisible());
        EXPECT_EQ(FrameAstro->PanelOffsetRow(2)->isVisibleTo(FrameAstro), c.rows == 2);
        EXPECT_EQ(FrameAstro->PanelModeRow(2)->isVisibleTo(FrameAstro), c.rows == 2);
        EXPECT_EQ(FrameAstro->PanelOffsetRow(1)->FTntLabelCMorgens->isVisibleTo(FrameAstro), c.captions);
        if (c.captions) {
            EXPECT_EQ(FrameAstro->PanelModeRow(1)->FTntLabelC->text(), "C 1");
            EXPECT_EQ(FrameAstro->PanelModeRow(2)->FTntLabelC->text(), "C 2");
        }
        EXPECT_EQ(W("PanelKanal")->isVisibleTo(FrameAstro), c.channelList);
        EXPECT_EQ(W("PanelZeit")->isVisibleTo(FrameAstro), c.twilight);
        EXPECT_EQ(W("PanelAstroZeiten")->isVisibleTo(FrameAstro), c.ownTable);
        EXPECT_EQ(W("PanelText")->isVisibleTo(FrameAstro), c.noAstroText);
        EXPECT_EQ(W<QLabel>("TntLabelMorgens")->text(), "Offset  Sunrise");
        // The panels stand one below the other without gaps.
        EXPECT_EQ(W("PanelOffset")->y(), c.channelList * W("PanelKanal")->height()
                + (c.twilight ? W("PanelZeit")->height() : 0));
    }
}

TEST_F(AstroPageTest, EveryChangeIsStoredMarkedAndOneUndoStep)
{
    AstroPageFor(32);
    ASSERT_FALSE(Laender.empty());
    const TData before = Data;
    ProjektGeaendert = 0;
    UndoReset();
    int steps = 0;
    // After UndoReset the position is 1, so after the n-th change it must be n + 1. Clearing the
    // flag makes the next change prove that it sets the flag again.
    const auto changed = [&steps](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ProjektGeaendert, 1);
        EXPECT_EQ(UndoPos, ++steps + 1);
        ProjektGeaendert = 0;
    };

    // Offsets of both channels, refused beyond two hours.
    EditValue(FrameAstro->PanelOffsetRow(1)->FRightEditMorgens, -30);
    EXPECT_EQ(Data.K[1].OM, -30);
    changed("offset");
    EditValue(FrameAstro->PanelOffsetRow(2)->FRightEditAbends, 150);
    EXPECT_EQ(Data.K[2].OA, 120);
    changed("offset limited");

    // Channel 2 inactive: its offsets grey and refuse the editor.
    ChooseFromList(FrameAstro->PanelModeRow(2)->FTntComboBoxMode, 2);
    EXPECT_EQ(Data.K[2].Mo, 2);
    changed("mode");
    EXPECT_FALSE(FrameAstro->PanelOffsetRow(2)->FRightEditMorgens->isEnabled());
    EXPECT_TRUE(FrameAstro->PanelOffsetRow(1)->FRightEditMorgens->isEnabled());

    // A city of the second country, then the time zone.
    ChooseFromList(W<QComboBox>("TntComboBoxLand"), 2);
    EXPECT_EQ(Data.Ort.LandIdx, 2);
    changed("country");
    ChooseFromList(W<QComboBox>("TntComboBoxStadt"), 1);
    // Picking city 1 of country 2 copies that city's latitude and longitude into Data.Ort and
    // shows the latitude in its edit; Laender must not be empty for this.
    const TStadt& city = Laender[2].Staedte[1];
    EXPECT_EQ(Data.Ort.StadtIdx, 1);
    EXPECT_EQ(Data.Ort.Br, city.Br);
    EXPECT_EQ(Data.Ort.La, city.La);
    EXPECT_EQ(W<QLineEdit>("RightEditBreite")->text(), QString::number(city.Br));
    changed("city");
    // Picking 21 when the zone is already 20, and 20 otherwise, makes the pick a real change, so
    // it produces its own undo step.
    const int zone = Data.Ort.Zz == 20 ? 21 : 20;
    ChooseFromList(W<QComboBox>("TntComboBoxZeitZone"), zone);
    EXPECT_EQ(Data.Ort.Zz, zone);
    changed("time zone");
    // Typed coordinates leave the city list when no city lies there.
    EditValue(W<QLineEdit>("RightEditBreite"), -89);
    EXPECT_EQ(Data.Ort.Br, -89);
    EXPECT_EQ(Data.Ort.LandIdx, -1);
    EXPECT_FALSE(W<QComboBox>("TntComboBoxStadt")->isEnabled());
    changed("latitude");
    EditValue(W<QLineEdit>("RightEditLaenge"), -200);
    // A longitude of -200 lies beyond the range and is stored as -180.
    EXPECT_EQ(Data.Ort.La, -180);
    changed("longitude");

    // Each undo takes one change back, the page showing the state.
    for (int i = 0; i < steps; ++i)
        MainForm->Rueckgaengig();
    EXPECT_EQ(Data.Ort, before.Ort);
    EXPECT_EQ(Data.K[1].OM, before.K[1].OM);
    EXPECT_EQ(Data.K[2].OA, before.K[2].OA);
    EXPECT_EQ(Data.K[2].Mo, before.K[2].Mo);
    // Channel 2's offset edits are enabled again, so undo refreshes the page as well as Data.
    EXPECT_TRUE(FrameAstro->PanelOffsetRow(2)->FRightEditMorgens->isEnabled());
    EXPECT_EQ(W<QLineEdit>("RightEditBreite")->text(), QString::number(before.Ort.Br));
}

TEST_F(AstroPageTest, PulseModeShowsThePulsePanelOfTheChosenChannel)
{
    AstroPageFor(59);
    EXPECT_FALSE(W("PanelImpuls")->isVisibleTo(FrameAstro));
    // On device 59 one mode row serves the channel chosen in the list (AktKanal); mode 3 shows the
    // pulse panel for that channel.
    ChooseFromList(FrameAstro->PanelModeRow(1)->FTntComboBoxMode, 3);
    EXPECT_EQ(Data.K[AktKanal].Mo, 3);
    EXPECT_TRUE(W("PanelImpuls")->isVisibleTo(FrameAstro));
    ChooseFromList(W<QComboBox>("TntComboBoxImpulsMode"), 2);
    EXPECT_EQ(Data.K[AktKanal].IM, 2);
    // The other channel of the list keeps its own mode; the undo ring starts
    // afresh with it.
    ChooseFromList(W<QComboBox>("TntComboBoxKanalK"), 1);
    // List item 1 selects AstroKanalNr(2). The mode row and the pulse panel then follow that
    // channel's own data.
    EXPECT_EQ(AktKanal, AstroKanalNr(2));
    EXPECT_EQ(FrameAstro->PanelModeRow(1)->FTntComboBoxMode->currentIndex(), Data.K[AktKanal].Mo);
    EXPECT_FALSE(W("PanelImpuls")->isVisibleTo(FrameAstro));
    EXPECT_EQ(UndoPos, 1);
    // Twilight reference of that channel.
    ChooseFromList(FrameAstro->PanelZeitRow(1)->FTntComboBoxZeit(), 2);
    EXPECT_EQ(Data.K[AktKanal].AZ, 2);
}

// Undo and redo of a mode change lay the page out as the change did: the
// pulse panel comes and goes with mode 3, and the panels below move with it.
TEST_F(AstroPageTest, UndoAndRedoOfTheModeLayThePageOutAgain)
{
    AstroPageFor(59);
    ProjektGeaendert = 0;
    UndoReset();
    ChooseFromList(FrameAstro->PanelModeRow(1)->FTntComboBoxMode, 3);
    ASSERT_TRUE(W("PanelImpuls")->isVisibleTo(FrameAstro));
    // The height with the pulse panel shown is the reference: the mode panel has exactly this
    // height in mode 3 and a different one otherwise.
    const int modeHeight = W("PanelMode")->height();
    // Ctrl+Z undoes to mode 0, Ctrl+Y redoes to mode 3, and a second Ctrl+Z undoes again. After
    // each key, PanelBevel must sit right under PanelMode.
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_Z}) {
        SCOPED_TRACE(key == Qt::Key_Z ? "undo" : "redo");
        QTest::keyClick(MainForm, key, Qt::ControlModifier);
        const bool pulse = key == Qt::Key_Y;
        EXPECT_EQ(Data.K[AktKanal].Mo, pulse ? 3 : 0);
        EXPECT_EQ(W("PanelImpuls")->isVisibleTo(FrameAstro), pulse);
        EXPECT_EQ(W("PanelMode")->height() == modeHeight, pulse);
        EXPECT_EQ(W("PanelBevel")->y(), W("PanelMode")->y() + W("PanelMode")->height());
    }
}

TEST_F(AstroPageTest, OwnTableReplacesTheLocation)
{
    AstroPageFor(7);
    // Setting Kf to 1 and calling UpdateChannelKinds gives the device an astro channel. Aktivieren
    // lays the page out again, which hides the no-astro-channel text.
    Data.K[1].Kf = 1;
    UpdateChannelKinds();
    FrameAstro->Aktivieren();
    ASSERT_TRUE(AnyAstroChannel());
    EXPECT_FALSE(W("PanelText")->isVisibleTo(FrameAstro));
    ProjektGeaendert = 0;
    // Ticking the own-table box sets AstroTab.En and disables country, time zone and latitude. It
    // also shows the table name label in red. One undo clears En and enables them again.
    QTest::mouseClick(W<QCheckBox>("TntCheckBoxEditAstroTab"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 10));
    EXPECT_EQ(Data.AstroTab.En, 1);
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_FALSE(W<QComboBox>("TntComboBoxLand")->isEnabled());
    EXPECT_FALSE(W<QComboBox>("TntComboBoxZeitZone")->isEnabled());
    EXPECT_FALSE(W<QLineEdit>("RightEditBreite")->isEnabled());
    EXPECT_EQ(W<QLabel>("TntLabelEditTabName")->text(), "Edit Name");
    EXPECT_EQ(W<QLabel>("TntLabelEditTabName")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    MainForm->Rueckgaengig();
    EXPECT_EQ(Data.AstroTab.En, 0);
    EXPECT_TRUE(W<QComboBox>("TntComboBoxLand")->isEnabled());
}

TEST_F(AstroPageTest, FavouritesEntryWithoutNamedFavouriteKeepsTheCountry)
{
    AstroPageFor(70);
    ChooseFromList(W<QComboBox>("TntComboBoxLand"), 3);
    ASSERT_EQ(Data.Ort.LandIdx, 3);
    const TOrt ort = Data.Ort;
    // Picking item 0 with no named favourite changes no field of Data.Ort and puts the list back
    // on item 3.
    ChooseFromList(W<QComboBox>("TntComboBoxLand"), 0);
    EXPECT_EQ(Data.Ort, ort);
    EXPECT_EQ(W<QComboBox>("TntComboBoxLand")->currentIndex(), 3);
}

} // namespace

namespace {

TEST_F(AstroPageTest, KeyboardReachesTheValuesAndOpensTheirEditor)
{
    AstroPageFor(70);
    QLineEdit* offset = FrameAstro->PanelOffsetRow(1)->FRightEditAbends;
    // The offset edit takes Tab focus, and Return on it opens the integer editor just as a click
    // does; the typed 25 lands in channel 1's evening offset.
    EXPECT_NE(offset->focusPolicy() & Qt::TabFocus, 0);
    offset->setFocus(Qt::TabFocusReason);
    QTest::keyClick(offset, Qt::Key_Return);
    ASSERT_TRUE(FrameInt->isVisible());
    EXPECT_EQ(AktEingabe, 161u);
    TypeValue(Named<QLineEdit>(FrameInt, "RightEditInt"), QStringLiteral("25"));
    EXPECT_EQ(Data.K[1].OA, 25);
}

} // namespace
