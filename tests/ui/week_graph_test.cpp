// The week graph driven with the mouse as a user drives it: tools chosen on
// the tool strip, cells pressed, dragged and released on the grid, the Edit
// commands on a selected range; then the entries of the program.

#include "devices/device_info.h"
#include "graph/frame_szg.h"
#include "graph/graph_renderer.h"
#include "grid/draw_grid.h"
#include "tables/frame_sz_tab.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/selections.h"
#include "shell/forms.h"
#include "shell/editing.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "time/time_of_day.h"
#include "combo_picks.h"
#include "menu_picks.h"
#include "window_fixture.h"
#include "test_entries.h"
#include "window_wait.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMenu>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>
#include <QToolButton>

namespace {

constexpr int Mo = 0, Di = 1, Mi = 2, Do = 3, Fr = 4, Sa = 5, So = 6;
constexpr uint8_t MoBit = 0x80, DiBit = 0x40, MiBit = 0x20, DoBit = 0x10, FrBit = 0x08;

// Device 68 offers points, pulses and cycles; 23 periods on an astro
// channel; 38 points only.
constexpr int PunkteImpulseZyklen = 68;
constexpr int PeriodenAstro = 23;
constexpr int NurPunkte = 38;

class WeekGraphTest : public ActiveMainWindowTest {
protected:
    WeekGraphTest() : ActiveMainWindowTest(QSize(1400, 900)) {}

    static void Geraet(int device)
    {
        NewProjectFor(device);
        AktKanal = 1;
        AktProgramm = 0;
        MainForm->PageControl()->show();
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Week));
        QApplication::processEvents();
        UndoReset();
        ProjektGeaendert = 0;
    }
    static QWidget* G() { return FrameSZG->Gitter(); }
    static std::vector<TSchaltzeit>& SZ() { return Data.K[1].P[0].SZ; }
    static QPoint Zelle(int zeile, int slot)
    {
        const TGraphMasse& m = FrameSZG->Masse();
        return {slot * m.SlotBreite + m.SlotBreite / 2, zeile * m.Zeilenhoehe + m.Zeilenhoehe / 2};
    }
    static QPoint Um(int zeile, int stunde, int minute = 0)
    {
        return Zelle(zeile, (stunde * 60 + minute) / FrameSZG->Masse().RasterMinuten);
    }
    static void Werkzeug(const char* name)
    {
        auto* b = FrameSZG->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void Bewegen(const QPoint& p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {})
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(G()->mapToGlobal(p)), Qt::NoButton, buttons, mods);
        QApplication::sendEvent(G(), &e);
    }
    static void Klick(const QPoint& p) { QTest::mouseClick(G(), Qt::LeftButton, {}, p); }
    static void Ziehen(const QPoint& von, const QPoint& nach, Qt::KeyboardModifiers beimLoslassen = {})
    {
        QTest::mousePress(G(), Qt::LeftButton, {}, von);
        Bewegen((von + nach) / 2, Qt::LeftButton);
        Bewegen(nach, Qt::LeftButton, beimLoslassen);
        QTest::mouseRelease(G(), Qt::LeftButton, beimLoslassen, nach);
    }
    static uint32_t Code() { return AktEingabe; }
};

TSchaltzeit Punkt(uint8_t zu, TZeit ze, uint8_t we)
{
    return SZEntry(SZKindPoint, zu, ze, we);
}

TSchaltzeit Impuls(TZeit ze, uint8_t we, TZeit im)
{
    TSchaltzeit e = SZEntry(SZKindPulse, 1, ze, we);
    e.Im = im;
    return e;
}

TSchaltzeit Zyklus(TZeit ze, uint8_t we, TZeit en, uint8_t ed, TZeit pu = {0, 1, 0}, TZeit pa = {0, 1, 0})
{
    TSchaltzeit e = SZEntry(SZKindCycle, 0, ze, we);
    e.En = en;
    e.Ed = ed;
    e.Pu = pu;
    e.Pa = pa;
    return e;
}

TEST_F(WeekGraphTest, DrawsPointsByClickAndDragAndMergesEqualOnes)
{
    Geraet(PunkteImpulseZyklen);
    Werkzeug("TntSpeedButtonEin");
    EXPECT_EQ(Code(), 60u);
    Klick(Um(Mi, 12));
    ASSERT_EQ(SZ().size(), 1u);
    EXPECT_EQ(SZ()[0].Ty, SZKindPoint);
    EXPECT_EQ(SZ()[0].Zu, 1);
    EXPECT_EQ(SZ()[0].Ze, (TZeit{12, 0, 0}));
    EXPECT_EQ(SZ()[0].We, MiBit);
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_TRUE(UndoVerfuegbar());

    // A vertical drag Monday to Friday draws the same point on five days: it
    // joins the Wednesday entry.
    Ziehen(Um(Mo, 12), Um(Fr, 12));
    ASSERT_EQ(SZ().size(), 1u);
    EXPECT_EQ(SZ()[0].We, MoBit | DiBit | MiBit | DoBit | FrBit);

    // A horizontal drag still draws one point, at the start slot.
    Werkzeug("TntSpeedButtonAus");
    Ziehen(Um(Di, 18), Um(Di, 21));
    ASSERT_EQ(SZ().size(), 2u);
    EXPECT_EQ(SZ()[1].Zu, 0);
    EXPECT_EQ(SZ()[1].Ze, (TZeit{18, 0, 0}));
    EXPECT_EQ(SZ()[1].We, DiBit);
    // The tool stays until another is chosen.
    EXPECT_EQ(Code(), 61u);
    EXPECT_TRUE(FrameSZG->findChild<QToolButton*>(QStringLiteral("TntSpeedButtonAus"))->isChecked());
}

TEST_F(WeekGraphTest, OnAndOffToolDrawsPairsAndAlternatesOnClicks)
{
    Geraet(PunkteImpulseZyklen);
    Werkzeug("TntSpeedButtonEinAus");
    Ziehen(Um(Mo, 8), Um(Fr, 17));
    ASSERT_EQ(SZ().size(), 2u);
    const uint8_t moFr = MoBit | DiBit | MiBit | DoBit | FrBit;
    EXPECT_EQ(SZ()[0], Punkt(1, {8, 0, 0}, moFr));
    EXPECT_EQ(SZ()[1], Punkt(0, {17, 0, 0}, moFr));

    // A click draws "on" and turns the tool round; the next click draws "off".
    Klick(Um(Sa, 9));
    EXPECT_EQ(SZ().back(), Punkt(1, {9, 0, 0}, 0x04));
    EXPECT_EQ(Code(), 63u);
    EXPECT_TRUE(FrameSZG->findChild<QToolButton*>(QStringLiteral("TntSpeedButtonEinAus"))->isChecked());
    Klick(Um(Sa, 13));
    EXPECT_EQ(SZ().back(), Punkt(0, {13, 0, 0}, 0x04));
    EXPECT_EQ(Code(), 62u);
}

TEST_F(WeekGraphTest, PulsesAndCyclesByTwoClicks)
{
    Geraet(PunkteImpulseZyklen);
    Werkzeug("TntSpeedButtonImpulsEin");
    Ziehen(Um(Di, 6), Um(Mi, 6));
    ASSERT_EQ(SZ().size(), 1u);
    EXPECT_EQ(SZ()[0].Ty, SZKindPulse);
    EXPECT_EQ(SZ()[0].Zu, 1);
    EXPECT_EQ(SZ()[0].We, DiBit | MiBit);

    // A cycle drawn by a click ends at its own start until the next click.
    Werkzeug("TntSpeedButtonZyklus");
    Klick(Um(Do, 10));
    ASSERT_EQ(SZ().size(), 2u);
    EXPECT_EQ(SZ()[1].Ty, SZKindCycle);
    EXPECT_EQ(SZ()[1].En, (TZeit{10, 0, 0}));
    EXPECT_EQ(SZ()[1].Ed, DoBit);
    EXPECT_EQ(Code(), 66u);
    EXPECT_EQ(FrameSZG->OffenerEintrag(), 1);
    // Hovering: the label offers the end, "Endless" on the start cell.
    Bewegen(Um(Fr, 14), Qt::NoButton);
    EXPECT_EQ(FrameSZG->Hinweis(), QStringList{QStringLiteral("- Fri 14:00")});
    Bewegen(Um(Do, 10), Qt::NoButton);
    EXPECT_EQ(FrameSZG->Hinweis(), QStringList{QStringLiteral("Endless")});
    // The second click on the same cell makes it endless.
    QTest::mousePress(G(), Qt::LeftButton, {}, Um(Do, 10));
    EXPECT_EQ(Code(), 67u);
    QTest::mouseRelease(G(), Qt::LeftButton, {}, Um(Do, 10));
    EXPECT_EQ(Code(), 68u);
    EXPECT_EQ(SZ()[1].Ed, 1);
    EXPECT_EQ(SZ()[1].En, (TZeit{0, 0, 0}));

    // Another cycle gets its end elsewhere: time and day of that cell.
    Klick(Um(Mo, 7));
    Klick(Um(Mi, 14, 30));
    ASSERT_EQ(SZ().size(), 3u);
    EXPECT_EQ(SZ()[2].Ze, (TZeit{7, 0, 0}));
    EXPECT_EQ(SZ()[2].We, MoBit);
    EXPECT_EQ(SZ()[2].En, (TZeit{14, 30, 0}));
    EXPECT_EQ(SZ()[2].Ed, MiBit);
    EXPECT_EQ(Code(), 68u);

    // A dragged cycle runs from the start cell to the mouse cell.
    Ziehen(Um(Fr, 20), Um(Sa, 4));
    ASSERT_EQ(SZ().size(), 4u);
    EXPECT_EQ(SZ()[3].We, FrBit);
    EXPECT_EQ(SZ()[3].En, (TZeit{4, 0, 0}));
    EXPECT_EQ(SZ()[3].Ed, 0x04);
}

TEST_F(WeekGraphTest, PeriodsAcrossMidnight)
{
    Geraet(PeriodenAstro);
    ASSERT_TRUE(FrameSZG->isVisible());
    // Two clicks: the on period runs from Monday 22:00 to Tuesday 02:00.
    Werkzeug("TntSpeedButtonFixEin");
    Klick(Um(Mo, 22));
    ASSERT_EQ(SZ().size(), 1u);
    EXPECT_EQ(SZ()[0].Ty, SZKindPeriod);
    EXPECT_EQ(SZ()[0].Zu, 3);
    EXPECT_EQ(SZ()[0].Fe, (TZeit{22, 1, 0}));
    EXPECT_EQ(Code(), 70u);
    Klick(Um(Di, 2));
    EXPECT_EQ(SZ()[0].Fe, (TZeit{2, 0, 0}));
    EXPECT_EQ(SZ()[0].Fd, DiBit);
    EXPECT_EQ(Code(), 69u);

    // A drag over two days draws a period on both, each ending the next day.
    Werkzeug("TntSpeedButtonFixAus");
    Ziehen(Um(Mi, 23), Um(Do, 5));
    ASSERT_EQ(SZ().size(), 2u);
    EXPECT_EQ(SZ()[1].Zu, 2);
    EXPECT_EQ(SZ()[1].We, MiBit | DoBit);
    EXPECT_EQ(SZ()[1].Fe, (TZeit{5, 0, 0}));
    EXPECT_EQ(SZ()[1].Fd, 0);

    // On the finest raster a click at 23:59 puts the second point at 00:00
    // of the next day.
    FrameSZG->RasterCombo()->setFocus();
    QTest::keyClick(FrameSZG->RasterCombo(), Qt::Key_End);
    ASSERT_EQ(FrameSZG->Masse().RasterMinuten, 1);
    QScrollBar* bar = FrameSZG->ScrollBox()->horizontalScrollBar();
    bar->setValue(bar->maximum());
    Werkzeug("TntSpeedButtonFixEin");
    Klick(Um(So, 23, 59));
    ASSERT_EQ(SZ().size(), 3u);
    EXPECT_EQ(SZ()[2].Ze, (TZeit{23, 59, 0}));
    EXPECT_EQ(SZ()[2].Fe, (TZeit{0, 0, 0}));
    EXPECT_EQ(SZ()[2].Fd, MoBit);
}

TEST_F(WeekGraphTest, RangeDeleteMoveAndCopyWithCtrl)
{
    Geraet(PunkteImpulseZyklen);
    const uint8_t moFr = MoBit | DiBit | MiBit | DoBit | FrBit;
    SZ() = {Punkt(1, {8, 0, 0}, moFr), Punkt(0, {8, 30, 0}, DiBit), Punkt(1, {23, 30, 0}, MoBit)};
    FrameSZG->Aktualisieren();

    // A range over Tuesday 08:00 to 08:30, then Delete: Tuesday leaves the
    // Monday-to-Friday entry, the Tuesday-only entry goes.
    Ziehen(Um(Di, 8), Um(Di, 8, 30));
    EXPECT_EQ(Code(), 90u);
    EXPECT_EQ(SZ()[0].GraphMark, DiBit);
    EXPECT_EQ(SZ()[1].GraphMark, DiBit);
    QTest::keyClick(MainForm, Qt::Key_Delete);
    ASSERT_EQ(SZ().size(), 2u);
    EXPECT_EQ(SZ()[0].We, moFr & ~DiBit);
    EXPECT_EQ(SZ()[1].Ze, (TZeit{23, 30, 0}));
    EXPECT_EQ(Code(), 0u);

    // Moving the range Monday 22:00..23:30 one hour later carries the 23:30
    // entry past midnight into Tuesday.
    Ziehen(Um(Mo, 22), Um(Mo, 23, 30));
    ASSERT_EQ(Code(), 90u);
    Ziehen(Um(Mo, 22), Um(Mo, 23));
    EXPECT_EQ(Code(), 0u);
    ASSERT_EQ(SZ().size(), 2u);
    EXPECT_EQ(SZ()[1], Punkt(1, {0, 30, 0}, DiBit));
    EXPECT_FALSE(AnySZMarked());

    // Ctrl held at the release copies: the original stays.
    Ziehen(Um(Mi, 8), Um(Mi, 8));
    ASSERT_EQ(Code(), 90u);
    Ziehen(Um(Mi, 8), Um(So, 10), Qt::ControlModifier);
    ASSERT_EQ(SZ().size(), 3u);
    EXPECT_EQ(SZ()[0].We, moFr & ~DiBit);
    EXPECT_EQ(SZ()[2], Punkt(1, {10, 0, 0}, 0x02));
    EXPECT_TRUE(messages_.isEmpty());
}

// The formats and bytes the window system's clipboard holds.
std::map<QString, QByteArray> ClipboardNow()
{
    std::map<QString, QByteArray> out;
    if (const QMimeData* mime = QApplication::clipboard()->mimeData(); mime != nullptr)
        for (const QString& f : mime->formats())
            out[f] = mime->data(f);
    return out;
}

// A range that marks no entry offers no Cut, Copy or Delete, in the menu
// nor by keys: the user's clipboard and the undo ring stay as they were.
TEST_F(WeekGraphTest, EmptyRangeOffersNoCutCopyOrDelete)
{
    Geraet(PunkteImpulseZyklen);
    SZ() = {Punkt(1, {8, 0, 0}, MoBit)};
    FrameSZG->Aktualisieren();
    Ziehen(Um(Mo, 8), Um(Mo, 8));
    QTest::keyClick(MainForm, Qt::Key_C, Qt::ControlModifier);
    const auto copied = ClipboardNow();
    ASSERT_FALSE(copied.empty());
    const TEditMenuActions menu = MainForm->EditMenuActions();

    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "a range over the entry" : "a range over empty slots");
        if (marked)
            Ziehen(Um(Mo, 8), Um(Mo, 9));
        else
            Ziehen(Um(Mi, 14), Um(Mi, 15));
        ASSERT_EQ(Code(), 90u);
        EXPECT_EQ(AnySZMarked(), marked);
        menu.Menu->popup(MainForm->mapToGlobal(QPoint(20, 20)));
        ASSERT_NO_FATAL_FAILURE(MenuOpen(menu.Menu));
        for (QAction* a : {menu.Cut, menu.Copy, menu.Delete})
            EXPECT_EQ(a->isEnabled(), marked) << a->objectName().toStdString();
        EXPECT_TRUE(menu.Paste->isEnabled());
        menu.Menu->hide();
        ASSERT_NO_FATAL_FAILURE(MenuClosed(menu.Menu, MainForm));
        if (marked)
            break;
        const int undoTop = UndoTop;
        QTest::keyClick(MainForm, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(MainForm, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(MainForm, Qt::Key_Delete);
        EXPECT_EQ(ClipboardNow(), copied);
        EXPECT_EQ(UndoTop, undoTop);
        EXPECT_EQ(ProjektGeaendert, 0);
        EXPECT_EQ(SZ().size(), 1u);
    }
}

// Program 1 of a device that keeps its time ranges in program 1's memory
// place has no room for a period: drawn in the graph or added through the
// table's "New" row, it is refused with message 52, as a paste is.
TEST_F(WeekGraphTest, PeriodRefusedWhereTheProgramKeepsTimeRanges)
{
    Geraet(71);
    ASSERT_TRUE(ProgrammHatZeitbereiche(1));
    // The week page showing program 1, as the tables and graph show it.
    AktProgramm = 1;
    MainForm->SeiteAktualisieren();
    QApplication::processEvents();
    const std::vector<TSchaltzeit>& sz = Data.K[1].P[1].SZ;

    Werkzeug("TntSpeedButtonFixEin");
    Klick(Um(Mo, 22));
    EXPECT_TRUE(sz.empty());
    EXPECT_EQ(messages_, QList<int>{52});

    TDrawGrid* grid = FrameSZTab->Grid();
    const QRect neu = grid->CellRect(SZColStatus, 1);
    ASSERT_FALSE(neu.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, neu.center());
    QComboBox* combo = FrameSZTab->Combo();
    ASSERT_TRUE(combo->view()->isVisible());
    ASSERT_NO_FATAL_FAILURE(ListOpen(combo));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(ListClosed(combo));
    EXPECT_TRUE(sz.empty());
    EXPECT_EQ(messages_, (QList<int>{52, 52}));
    EXPECT_EQ(ProjektGeaendert, 0);

    // Program 0 takes the same period.
    AktProgramm = 0;
    MainForm->SeiteAktualisieren();
    Werkzeug("TntSpeedButtonFixEin");
    Klick(Um(Mo, 22));
    EXPECT_EQ(SZ().size(), 1u);
    EXPECT_EQ(messages_.size(), 2);
}

// A keyboard user reaches every drawing tool with Tab and chooses it with
// the space bar.
TEST_F(WeekGraphTest, ToolButtonsAreInTheTabOrder)
{
    Geraet(PunkteImpulseZyklen);
    QList<QToolButton*> tools;
    for (QToolButton* b : FrameSZG->findChildren<QToolButton*>())
        if (b->isVisible())
            tools << b;
    ASSERT_GE(tools.size(), 7);
    // One round of Tab from the graph's raster list back to it.
    QWidget* start = FrameSZG->RasterCombo();
    start->setFocus(Qt::TabFocusReason);
    std::set<QWidget*> reached;
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
        reached.insert(QApplication::focusWidget());
    }
    for (QToolButton* b : tools)
        EXPECT_TRUE(reached.count(b) == 1) << b->objectName().toStdString();

    auto* ein = FrameSZG->findChild<QToolButton*>(QStringLiteral("TntSpeedButtonEin"));
    ein->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ein, Qt::Key_Space);
    EXPECT_TRUE(ein->isChecked());
    EXPECT_EQ(Code(), 60u);
}

// A screen reader names every tool as a sighted user knows it, by its
// caption or its hint, and no two tools alike: the arrow, which shows no
// caption, and the two "Pulse" tools, which share theirs, included; in
// English and German.
TEST_F(WeekGraphTest, EveryToolHasAnAccessibleNameOfItsOwn)
{
    for (const int sprache : {5, 4}) {
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        // No device type offers the states "T3" to "T8" today: one is given
        // them, so that their tools are read as well.
        for (const auto& [device, tZustaende] : {std::pair{PunkteImpulseZyklen, false},
                 std::pair{PeriodenAstro, false}, std::pair{NurPunkte, true}}) {
            SCOPED_TRACE(testing::Message() << "device " << device << ", language " << sprache);
            Geraet(device);
            if (tZustaende) {
                DeviceInfo.FlagsA |= FlagA::PointPeriodStates;
                FrameSZG->Initialisieren();
            }
            std::map<QString, QString> namen; // name -> button
            for (QToolButton* b : FrameSZG->findChildren<QToolButton*>()) {
                if (!b->isVisible())
                    continue;
                const QString name = QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
                const std::string was = b->objectName().toStdString();
                EXPECT_FALSE(name.trimmed().isEmpty()) << was;
                EXPECT_TRUE(name == b->toolTip() || name == b->text())
                    << was << " is read as \"" << name.toStdString() << "\", which no sighted user reads";
                const auto [it, neu] = namen.emplace(name, b->objectName());
                EXPECT_TRUE(neu) << was << " and " << it->second.toStdString() << " are both read as \""
                                 << name.toStdString() << "\"";
            }
            EXPECT_GE(namen.size(), 3u);
        }
    }
    Sprache = 5;
    MainForm->SpracheUebersetzen();
}

TEST_F(WeekGraphTest, DraggingACyclesEndMarkerMovesItsEnd)
{
    Geraet(PunkteImpulseZyklen);
    SZ() = {Zyklus({8, 0, 0}, MoBit, {12, 0, 0}, MiBit)};
    FrameSZG->Aktualisieren();
    Ziehen(Um(Mi, 12), Um(Mi, 12));
    ASSERT_EQ(Code(), 90u);
    Ziehen(Um(Mi, 12), Um(Do, 14));
    ASSERT_EQ(SZ().size(), 1u);
    EXPECT_EQ(SZ()[0].Ze, (TZeit{8, 0, 0}));
    EXPECT_EQ(SZ()[0].We, MoBit);
    EXPECT_EQ(SZ()[0].En, (TZeit{14, 0, 0}));
    EXPECT_EQ(SZ()[0].Ed, DoBit);
    EXPECT_EQ(Code(), 0u);
    EXPECT_TRUE(UndoVerfuegbar());
}

TEST_F(WeekGraphTest, PasteOfKindsTheChannelRefusesReportsMessage52)
{
    Geraet(PunkteImpulseZyklen);
    SZ() = {Punkt(1, {9, 0, 0}, MoBit), Zyklus({9, 0, 0}, MoBit, {10, 0, 0}, MoBit)};
    FrameSZG->Aktualisieren();
    Ziehen(Um(Mo, 9), Um(Mo, 9));
    QTest::keyClick(MainForm, Qt::Key_C, Qt::ControlModifier);

    Geraet(NurPunkte);
    Ziehen(Um(Do, 15), Um(Do, 15));
    ASSERT_EQ(Code(), 90u);
    QTest::keyClick(MainForm, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(messages_, QList<int>{52});
    // The point came, on Thursday at 15:00; the cycle stayed out.
    ASSERT_EQ(SZ().size(), 1u);
    EXPECT_EQ(SZ()[0], Punkt(1, {15, 0, 0}, DoBit));
}

TEST_F(WeekGraphTest, AMoveTheChannelRefusesKeepsTheProgram)
{
    // A period from a file on a channel without periods: moving it would
    // remove it and add nothing.
    Geraet(PunkteImpulseZyklen);
    TSchaltzeit periode;
    periode.Ty = SZKindPeriod;
    periode.Zu = 3;
    periode.Ze = {10, 0, 0};
    periode.We = MiBit;
    periode.Fe = {11, 0, 0};
    periode.Fd = MiBit;
    SZ() = {Punkt(1, {10, 0, 0}, MiBit), periode};
    const std::vector<TSchaltzeit> vorher = SZ();
    FrameSZG->Aktualisieren();
    Ziehen(Um(Mi, 10), Um(Mi, 10));
    Ziehen(Um(Mi, 10), Um(Fr, 12));
    EXPECT_EQ(messages_, QList<int>{52});
    ASSERT_EQ(SZ().size(), 2u);
    for (size_t i = 0; i < SZ().size(); ++i) {
        EXPECT_EQ(SZ()[i].Ze, vorher[i].Ze);
        EXPECT_EQ(SZ()[i].We, vorher[i].We);
    }
    EXPECT_EQ(Code(), 0u);
}

TEST_F(WeekGraphTest, AstroChannelShowsItsBandAndLegend)
{
    Geraet(PeriodenAstro);
    auto* legende = FrameSZG->findChild<QWidget*>(QStringLiteral("PanelKommentar"));
    ASSERT_NE(legende, nullptr);
    EXPECT_TRUE(legende->isVisible());
    EXPECT_EQ(FrameSZG->findChild<QLabel*>(QStringLiteral("TntLabelKommentar"))->text(), QStringLiteral("Astro On"));
    // Tools of a period channel only.
    EXPECT_FALSE(FrameSZG->findChild<QToolButton*>(QStringLiteral("TntSpeedButtonEin"))->isVisible());
    EXPECT_TRUE(FrameSZG->findChild<QToolButton*>(QStringLiteral("TntSpeedButtonFixAus"))->isVisible());
    // Night is surely astro time, noon is not.
    const QImage bild = G()->grab().toImage();
    const TGraphMasse& m = FrameSZG->Masse();
    const auto pixel = [&](int zeile, int stunde) {
        return bild.pixelColor((stunde * 60 / m.RasterMinuten) * m.SlotBreite + 1, zeile * m.Zeilenhoehe + 2).rgb();
    };
    EXPECT_EQ(pixel(Mo, 2), QColor(0xFF, 0xFF, 0x99).rgb());
    EXPECT_EQ(pixel(Mo, 12), QColor(0xFF, 0xFF, 0xFF).rgb());

    Geraet(PunkteImpulseZyklen);
    EXPECT_FALSE(legende->isVisible());
}

TEST_F(WeekGraphTest, BothButtonsAndEscapeEndInCodeZero)
{
    Geraet(PunkteImpulseZyklen);
    Werkzeug("TntSpeedButtonEin");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(Um(Mi, 12)), QPointF(G()->mapToGlobal(Um(Mi, 12))),
        Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(G(), &press);
    EXPECT_EQ(Code(), 0u);
    EXPECT_TRUE(FrameSZG->findChild<QToolButton*>(QStringLiteral("TntSpeedButtonPfeil"))->isChecked());
    EXPECT_TRUE(SZ().empty());

    // Escape on the graph puts a tool away.
    Werkzeug("TntSpeedButtonImpulsAus");
    ASSERT_EQ(Code(), 65u);
    QTest::mouseClick(G(), Qt::LeftButton, {}, Um(Mi, 12));
    ASSERT_EQ(SZ().size(), 1u);
    QTest::keyClick(FrameSZG->ScrollBox(), Qt::Key_Escape);
    EXPECT_EQ(Code(), 0u);
    EXPECT_TRUE(FrameSZG->findChild<QToolButton*>(QStringLiteral("TntSpeedButtonPfeil"))->isChecked());
}

TEST_F(WeekGraphTest, DragPastTheEdgeScrollsOneSlotPerTick)
{
    Geraet(PunkteImpulseZyklen);
    FrameSZG->RasterCombo()->setFocus();
    QTest::keyClick(FrameSZG->RasterCombo(), Qt::Key_End);
    QApplication::processEvents();
    QScrollBar* bar = FrameSZG->ScrollBox()->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const int W = FrameSZG->Masse().SlotBreite;
    const int V = FrameSZG->ScrollBox()->viewport()->width();
    const QPoint start = Zelle(Mo, 2);
    const QPoint jenseits(V + 5, start.y());

    // A range drag beyond the right edge: the timer runs, and each tick
    // scrolls one slot and stretches the range with it.
    QTest::mousePress(G(), Qt::LeftButton, {}, start);
    Bewegen(jenseits, Qt::LeftButton);
    EXPECT_TRUE(FrameSZG->Timer()->isActive());
    const int ende = FrameSZG->Editor().Ende.Slot;
    for (int i = 0; i < 5; ++i)
        FrameSZG->TimerSZGTimer();
    EXPECT_EQ(bar->value(), 5 * W);
    EXPECT_EQ(FrameSZG->Editor().Ende.Slot, ende + 5);
    QTest::mouseRelease(G(), Qt::LeftButton, {}, jenseits);
    EXPECT_FALSE(FrameSZG->Timer()->isActive());

    // The on-and-off tool in its off-first mode does not scroll.
    bar->setValue(0);
    Werkzeug("TntSpeedButtonEinAus");
    Klick(Um(Mi, 1));
    ASSERT_EQ(Code(), 63u);
    QTest::mousePress(G(), Qt::LeftButton, {}, start);
    Bewegen(jenseits, Qt::LeftButton);
    EXPECT_FALSE(FrameSZG->Timer()->isActive());
    QTest::mouseRelease(G(), Qt::LeftButton, {}, jenseits);
}

TEST_F(WeekGraphTest, HoverLabelsPixelsAndAccessibleDays)
{
    Geraet(PunkteImpulseZyklen);
    const TSchaltzeit impuls = Impuls({6, 10, 0}, MiBit, {0, 0, 30});
    const TSchaltzeit endlos = Zyklus({20, 0, 0}, FrBit, {}, 1);
    SZ() = {Punkt(1, {12, 0, 0}, MiBit), Punkt(0, {12, 10, 0}, MiBit), impuls, Punkt(1, {6, 0, 0}, MiBit),
        Punkt(0, {6, 20, 0}, MiBit), Punkt(1, {8, 0, 0}, DiBit), endlos};
    FrameSZG->Aktualisieren();

    // Three entries in one cell: three lines, in list order.
    Bewegen(Um(Mi, 6), Qt::NoButton);
    EXPECT_EQ(FrameSZG->Hinweis(),
        (QStringList{"Wed 06:10:00 Pulse On", "Wed 06:00 Switch On", "Wed 06:20 Switch Off"}));
    Bewegen(Um(Di, 8), Qt::NoButton);
    EXPECT_EQ(FrameSZG->Hinweis(), QStringList{QStringLiteral("Tue 08:00 Switch On")});
    // Beside the grid the label goes.
    QMouseEvent weg(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(FrameSZG->findChild<QWidget*>(QStringLiteral("TntPaintBoxX")), &weg);
    EXPECT_TRUE(FrameSZG->Hinweis().isEmpty());

    const QImage bild = G()->grab().toImage();
    const TGraphMasse& m = FrameSZG->Masse();
    const auto pixel = [&](int zeile, int slot, int dx, int dy) {
        return bild.pixelColor(slot * m.SlotBreite + dx, zeile * m.Zeilenhoehe + dy).rgb();
    };
    const int s12 = 12 * 60 / m.RasterMinuten;
    EXPECT_EQ(pixel(Mi, s12, 1, 2), QColor(0, 0, 0).rgb()); // two entries: black
    EXPECT_EQ(pixel(Di, 8 * 60 / m.RasterMinuten, 1, 2), QColor(0, 0xFF, 0).rgb()); // on point
    // After the on point the state dash runs green through the day; the
    // endless cycle draws blue dashes into every other cell.
    const int dashX = m.SlotBreite / 2 - 1;
    const int dashY = m.Zeilenhoehe / 2;
    EXPECT_EQ(pixel(Di, 30, dashX, dashY), QColor(0, 0, 0xFF).rgb());
    EXPECT_EQ(pixel(Di, 30, 1, 2), QColor(0xFF, 0xFF, 0xFF).rgb());

    // The accessible graph reads the days and what starts on them.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(G());
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->childCount(), 7);
    // Each day row's name carries its entries in time order, so a screen
    // reader user can check a drawn program.
    const std::pair<int, const char*> names[] = {
        {Mo, "Monday"},
        {Di, "Tuesday: On 08:00"},
        {Mi, "Wednesday: On 06:00, Pulse On 06:10:00 00:30, Off 06:20, On 12:00, Off 12:10"},
        {Fr, "Friday: Cycle 20:00 (Pulse 00:01:00 Pause 00:01:00)"},
    };
    for (const auto& [tag, name] : names)
        EXPECT_EQ(a->child(tag)->text(QAccessible::Name), QString::fromUtf8(name));
    EXPECT_EQ(a->child(Di)->text(QAccessible::Description), QStringLiteral("Tue 08:00 Switch On"));
    EXPECT_TRUE(a->child(Fr)->text(QAccessible::Description).contains(QStringLiteral("Endless")));
    // A first weekday of Wednesday: the first row is Wednesday with its entries.
    FirstWeekdayOffset = 2;
    FrameSZG->Aktualisieren();
    EXPECT_TRUE(a->child(0)->text(QAccessible::Name).startsWith(QStringLiteral("Wednesday: On 06:00")));
}

} // namespace

namespace {

// A busy week for a person to look at, in English and German: written only
// when PLEXA_SCREENSHOT_DIR names a folder.
TEST_F(WeekGraphTest, ScreenshotOfABusyWeek)
{
    if (qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    const QDir dir(qEnvironmentVariable("PLEXA_SCREENSHOT_DIR"));
    for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
        Sprache = sprache;
        MainForm->SpracheUebersetzen();
        Geraet(PunkteImpulseZyklen);
        const TSchaltzeit impuls = Impuls({6, 30, 0}, 0x7C, {0, 0, 30});
        const TSchaltzeit zyklus = Zyklus({13, 0, 0}, 0x08, {16, 30, 0}, 0x08, {0, 5, 0}, {0, 10, 0});
        SZ() = {Punkt(1, {7, 0, 0}, 0xF8), Punkt(0, {12, 0, 0}, 0xF8), Punkt(1, {13, 0, 0}, 0xF8),
            Punkt(0, {18, 30, 0}, 0xF8), Punkt(1, {9, 0, 0}, 0x06), Punkt(0, {22, 0, 0}, 0x06), impuls, zyklus,
            Punkt(0, {6, 30, 0}, 0x20)};
        MainForm->SeiteAktualisieren();
        Bewegen(Um(Mi, 6, 30), Qt::NoButton);
        QApplication::processEvents();
        EXPECT_TRUE(FrameSZG->grab().save(dir.filePath(QStringLiteral("week_graph_%1.png").arg(QLatin1String(code)))));
        EXPECT_TRUE(MainForm->grab().save(dir.filePath(QStringLiteral("week_page_%1.png").arg(QLatin1String(code)))));
        // The finest raster, scrolled to the morning.
        FrameSZG->RasterCombo()->setFocus();
        QTest::keyClick(FrameSZG->RasterCombo(), Qt::Key_End);
        QApplication::processEvents();
        FrameSZG->ScrollBox()->horizontalScrollBar()->setValue(6 * 60 * FrameSZG->Masse().SlotBreite);
        QApplication::processEvents();
        EXPECT_TRUE(FrameSZG->grab().save(dir.filePath(QStringLiteral("week_1min_%1.png").arg(QLatin1String(code)))));
        QTest::keyClick(FrameSZG->RasterCombo(), Qt::Key_Home);

        // An astro channel with periods, one of them being drawn.
        Geraet(PeriodenAstro);
        TSchaltzeit aus;
        aus.Ty = SZKindPeriod;
        aus.Zu = 2;
        aus.Ze = {23, 0, 0};
        aus.We = 0xFE;
        aus.Fe = {5, 0, 0};
        TSchaltzeit ein = aus;
        ein.Zu = 3;
        ein.Ze = {17, 0, 0};
        ein.Fe = {20, 0, 0};
        SZ() = {aus, ein};
        MainForm->SeiteAktualisieren();
        Werkzeug("TntSpeedButtonFixEin");
        QTest::mousePress(G(), Qt::LeftButton, {}, Um(Di, 9));
        Bewegen(Um(Do, 11), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(FrameSZG->grab().save(dir.filePath(QStringLiteral("week_astro_%1.png").arg(QLatin1String(code)))));
        QTest::mouseRelease(G(), Qt::LeftButton, {}, Um(Do, 11));
    }
    Sprache = 5;
    MainForm->SpracheUebersetzen();
}

} // namespace
