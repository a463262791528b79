/*
 * Drives the shared popup editors through the main window's editing protocol and checks four
 * things: which editor each input id shows, how Enter and focus changes store a typed value, how
 * undo and redo follow the ring on each page, and how the pages reach whichever host is installed.
 * TimeOwner plays a page's part with read-only cells. A mouse-down on a cell starts the time
 * editor over it, and the editor's change handler stores the value, reports it stored and redraws
 * the cells. EditingTest adds lookups of the pages, the Undo and Redo actions and the hour field,
 * plus helpers that type into the editor or open the Edit menu so that its states are computed.
 */
#include "editor_fixture.h"

#include "devices/device_info.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "editors/right_edit.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "rules/time_parts.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "menu_picks.h"
#include "shell/main_form.h"
#include "shell/page_frame.h"
#include "texts/texts.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// A page's part in the protocol as a later page plays it: cells that show
// time fields, a mouse-down on a cell that starts the edit over it, and the
// editor's change that stores the value. The cells take no focus, like the
// cells of a grid.
class TimeOwner : public QObject {
public:
    // page_ becomes the Qt parent of every cell and the place the editors are taken to, so it must
    // outlive this owner's use of them.
    explicit TimeOwner(QWidget* page) : page_(page) {}

    // A read-only cell that takes no focus leaves the editor's focus alone when it is clicked. The
    // page hears of the click only through the event filter installed here. Code and row tell
    // Start and Value which field the cell shows.
    QLineEdit* AddCell(uint32_t code, uint16_t row, int top)
    {
        auto* edit = new QLineEdit(page_);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setGeometry(40, top, 90, 21);
        edit->installEventFilter(this);
        edit->show();
        cells_.push_back({code, row, edit});
        return edit;
    }
    // Call this after the cells are added, and again on coming back to a page. Another owner's
    // Aktivieren replaces FrameZeit->OnChange, so a stale owner would not be told of changes.
    void Aktivieren()
    {
        TakeEditors(page_);
        FrameZeit->OnChange = [this] { Store(); };
        Anzeigen();
    }
    // Each cell shows its field as h:m:s text, read from whatever channel and program are current
    // at the moment of the call.
    void Anzeigen()
    {
        for (const Cell& c : cells_)
            c.Edit->setText(ZeitTextHMS(Value(c.Code, c.Row)));
    }
    // Code 200 names a switching entry's time at the given row, code 210 names SA, and any other
    // code names SE (208 in these tests). The reference reaches through AktKanal and AktProgramm,
    // so changing them changes which program it points into.
    static TZeit& Value(uint32_t code, uint16_t row)
    {
        TP& p = Data.K[AktKanal].P[AktProgramm];
        if (code == 200)
            return p.SZ[row].Ze;
        return code == 210 ? p.SA : p.SE;
    }
    // Counts calls of Store. The tests compare it with the number of changes they expect the
    // editor to report.
    int stores = 0;

protected:
    // Only a press on one of this owner's cells starts an edit. The event then goes on to the cell
    // unchanged, because the base filter returns false.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            for (const Cell& c : cells_)
                if (c.Edit == watched)
                    Start(c, static_cast<QMouseEvent*>(event)->position().toPoint().x());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Ties a line edit to the field code and row it shows.
    struct Cell {
        uint32_t Code;
        uint16_t Row;
        QLineEdit* Edit;
    };
    // The row and the input id are set before the editor is set up. The id joins the cell's code
    // with a part flag taken from the click's x against TextMasse.Breite00Punkt. A click at x 3,
    // as ClickHour makes, gives 208 | EditPartHour in the test below. The editor is then limited
    // to 0:00:00 through 24:00:00 with no wrap, placed over the cell relative to the page, and
    // given the current value before it takes the focus.
    void Start(const Cell& c, int x)
    {
        AktZeile = c.Row;
        MainForm->SetEingabe(c.Code | LevelFlag3(x - 1, TextMasse.Breite00Punkt));
        FrameZeit->EditMaske = EditPartBits;
        FrameZeit->ShowMaske = TFrameZeit::ShowHMS;
        FrameZeit->SetMinZeit({0, 0, 0});
        FrameZeit->SetMaxZeit({24, 0, 0});
        FrameZeit->Wrap = false;
        FrameZeit->Inaktiv = true;
        const QRect place = PlatzUeber(c.Edit, page_);
        FrameZeit->Platzieren(place.x(), place.y(), place.width(), place.height(), 1);
        FrameZeit->SetZeit(Value(c.Code, c.Row));
        FrameZeit->Fokussieren();
    }
    // Writes the editor's time into the field the current input id names and reports the input
    // stored through EingabeGespeichert. After that the tests see the project changed and an undo
    // step offered. The cells are then redrawn.
    void Store()
    {
        SetZeitValue(FrameZeit->GetZeit());
        EingabeGespeichert();
        Anzeigen();
        ++stores;
    }

    QWidget* page_;
    std::vector<Cell> cells_;
};

class EditingTest : public EditorTest {
protected:
    static QTabWidget* Pages() { return MainForm->PageControl(); }
    template <class T = QWidget>
    static T* Named(const char* name) { return MainForm->findChild<T*>(QString::fromLatin1(name)); }
    static QAction* UndoAction() { return Named<QAction>("MenuUndo"); }
    static QAction* RedoAction() { return Named<QAction>("MenuRedo"); }
    // The hour field inside FrameZeit, found by its object name.
    static TRightEdit* HourEdit() { return FrameZeit->findChild<TRightEdit*>(QStringLiteral("RightEditZeith")); }
    // End and two Backspaces clear the two characters before the end. "07" then replaces whatever
    // hour was shown instead of being added to it.
    static void TypeHour(const QString& text)
    {
        TRightEdit* e = HourEdit();
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Three pixels from the left edge at mid-height, the spot that Start turns into the hour part.
    static void ClickHour(QLineEdit* cell) { ClickAt(cell, QPoint(3, cell->height() / 2)); }
    // What the Edit menu offers when it opens.
    static std::pair<bool, bool> EditMenu()
    {
        auto* menu = Named<QMenu>("MenuEdit");
        menu->popup(MainForm->mapToGlobal(QPoint(10, 10)));
        MenuOpen(menu);
        const std::pair<bool, bool> offered{UndoAction()->isEnabled(), RedoAction()->isEnabled()};
        menu->hide();
        MenuClosed(menu, MainForm);
        return offered;
    }
    // Sent to the main window, so that the window's Ctrl+Z and Ctrl+Y shortcuts act whatever
    // widget has the focus.
    static void CtrlKey(Qt::Key key) { QTest::keyClick(MainForm, key, Qt::ControlModifier); }
    static TPageFrame* ShowPage(QWidget* sheet)
    {
        MainForm->SetActivePage(sheet);
        return MainForm->FrameOfPage(sheet);
    }
};

// Each id range shows its own editor: 100–102 Lux, 110–132 Date together with Kalender, 160–172
// Int and 200–236 Zeit. The ids in the gaps, 0, and 95 show none. Part flags in the high bits do
// not move an id out of its range.
TEST_F(EditingTest, IdsHideTheEditorsOfOtherRanges)
{
    struct Case {
        uint32_t id;
        bool lux, date, time, integer;
    };
    const Case cases[] = {
        {0, false, false, false, false},
        {99, false, false, false, false},
        {100, true, false, false, false},
        {102, true, false, false, false},
        {103, false, false, false, false},
        {109, false, false, false, false},
        {110, false, true, false, false},
        {132, false, true, false, false},
        {133, false, false, false, false},
        {159, false, false, false, false},
        {160, false, false, false, true},
        {172, false, false, false, true},
        {172 | EditPartHour, false, false, false, true},
        {173, false, false, false, false},
        {199, false, false, false, false},
        {200, false, false, true, false},
        {200 | EditPartMinute, false, false, true, false},
        {236 | EditPartSecond, false, false, true, false},
        {237, false, false, false, false},
        {95, false, false, false, false},
    };
    std::vector<uint32_t> told;
    auto owner = std::make_unique<QObject>();
    SetEingabeBesitzer(owner.get(), [&told](uint32_t id) { told.push_back(id); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Every editor is shown first, so that each case proves SetEingabe hides the editors of
        // the other ranges.
        for (QWidget* w : std::initializer_list<QWidget*>{FrameLux, FrameDate, FrameKalender, FrameZeit, FrameInt})
            w->show();
        // Set to a nonzero value so that its reset to 0 by SetEingabe can be seen.
        MausNeueZeile = 2;
        MainForm->SetEingabe(c.id);
        EXPECT_EQ(AktEingabe, c.id);
        EXPECT_EQ(MausNeueZeile, 0);
        EXPECT_EQ(FrameLux->isVisible(), c.lux);
        EXPECT_EQ(FrameDate->isVisible(), c.date);
        EXPECT_EQ(FrameKalender->isVisible(), c.date);
        EXPECT_EQ(FrameZeit->isVisible(), c.time);
        EXPECT_EQ(FrameInt->isVisible(), c.integer);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), c.id) << "in-place owners hear of every change";
    }
    // A handler set again replaces the old one; a destroyed owner is forgotten.
    int second = 0;
    // The second handler replaces the first. From here on `told` does not grow, and only `second`
    // counts.
    SetEingabeBesitzer(owner.get(), [&second](uint32_t) { ++second; });
    const size_t before = told.size();
    MainForm->SetEingabe(0);
    EXPECT_EQ(told.size(), before);
    EXPECT_EQ(second, 1);
    // Once the owner is destroyed, SetEingabe no longer calls its handler, so `second` stays at 1.
    owner.reset();
    MainForm->SetEingabe(0);
    EXPECT_EQ(second, 1);
}

TEST_F(EditingTest, EnterStoresEndsTheEditAndUndoRedoFollowTheRing)
{
    // The test runs on the weekly page. TimeOwner cells with code 208 hold SE of program 0 there.
    ASSERT_EQ(Pages()->currentWidget(), Named("TntTabSheetWeek"));
    TimeOwner week(Host());
    QLineEdit* se = week.AddCell(208, 0, 40);
    week.Aktivieren();
    // Clearing the ring first means the menu offers neither Undo nor Redo before the first edit.
    UndoReset();
    EXPECT_EQ(EditMenu(), std::make_pair(false, false));

    ClickHour(se);
    EXPECT_TRUE(FrameZeit->isVisible());
    // The editor covers the cell and is 16 pixels wider than it.
    EXPECT_EQ(FrameZeit->geometry(), QRect(se->x(), se->y(), se->width() + 16, se->height()));
    EXPECT_EQ(AktEingabe, 208 | EditPartHour);
    TypeHour(QStringLiteral("07"));
    QTest::keyClick(HourEdit(), Qt::Key_Return);
    EXPECT_EQ(AktEingabe, 0u) << "Enter ends the edit";
    EXPECT_FALSE(FrameZeit->isVisible());
    EXPECT_EQ(Data.K[1].P[0].SE, (TZeit{7, 0, 0}));
    // A stored edit marks the project as changed.
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_EQ(se->text(), QStringLiteral("07:00:00"));

    // Two spin steps of the minute, one after another: one change.
    ClickHour(se);
    // The minute field is clicked first, so the spin steps change minutes: 7:00:00 becomes
    // 7:02:00. stores is 3, one for Enter and one for each step, yet the ring gains one state for
    // both steps.
    ClickAt(FrameZeit->findChild<TRightEdit*>(QStringLiteral("RightEditZeitm")), QPoint(3, 3));
    QWidget* spin = FrameZeit->findChild<QWidget*>(QStringLiteral("SpinButtonZeit"));
    QWidget* up = spin->findChild<QWidget*>(QStringLiteral("UpButton"));
    ClickAt(up, QPoint(3, 3));
    ClickAt(up, QPoint(3, 3));
    EXPECT_EQ(Data.K[1].P[0].SE, (TZeit{7, 2, 0}));
    EXPECT_EQ(week.stores, 3);
    EXPECT_EQ(EditMenu(), std::make_pair(true, false));

    // Undo from the keyboard and from the menu, redo once.
    ClickOther();
    // The ring holds three states here: none (after UndoReset), 7:00:00 and 7:02:00. Ctrl+Z goes
    // back to 7:00:00, Undo goes back to none, and a further Ctrl+Z stays there. Ctrl+Y then walks
    // forward again, and Redo goes off at the newest state.
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Data.K[1].P[0].SE, (TZeit{7, 0, 0}));
    EXPECT_FALSE(FrameZeit->isVisible());
    UndoAction()->trigger();
    EXPECT_EQ(Data.K[1].P[0].SE, KeineZeit);
    EXPECT_EQ(EditMenu(), std::make_pair(false, true));
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Data.K[1].P[0].SE, KeineZeit) << "nothing before the first state";
    CtrlKey(Qt::Key_Y);
    EXPECT_EQ(Data.K[1].P[0].SE, (TZeit{7, 0, 0}));
    EXPECT_EQ(EditMenu(), std::make_pair(true, true));
    CtrlKey(Qt::Key_Y);
    EXPECT_EQ(Data.K[1].P[0].SE, (TZeit{7, 2, 0}));
    EXPECT_EQ(EditMenu(), std::make_pair(true, false));
}

TEST_F(EditingTest, UndoStaysWithThePageItWasMadeOn)
{
    TimeOwner week(Host());
    QLineEdit* weekCell = week.AddCell(208, 0, 40);
    week.Aktivieren();
    UndoReset();
    ClickHour(weekCell);
    TypeHour(QStringLiteral("05"));
    QTest::keyClick(HourEdit(), Qt::Key_Return);
    ASSERT_EQ(EditMenu(), std::make_pair(true, false));

    // Another page: its own program, and nothing to undo there yet.
    TPageFrame* extra = ShowPage(Named("TntTabSheetSonder1"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(AktProgramm, 1);
    EXPECT_EQ(EditMenu(), std::make_pair(false, false));
    // A second owner on the special page's frame. Its Aktivieren takes the editors there and binds
    // OnChange to it.
    TimeOwner special(extra);
    QLineEdit* extraCell = special.AddCell(208, 0, 40);
    special.Aktivieren();
    ClickHour(extraCell);
    TypeHour(QStringLiteral("09"));
    QTest::keyClick(HourEdit(), Qt::Key_Return);
    // Two stored edits on program 1, 9:00 and then 10:00, give two undo steps. Undoing both brings
    // SE of program 1 back to none and leaves program 0's 5:00 untouched.
    ClickHour(extraCell);
    TypeHour(QStringLiteral("10"));
    QTest::keyClick(HourEdit(), Qt::Key_Return);
    EXPECT_EQ(Data.K[1].P[1].SE, (TZeit{10, 0, 0}));
    UndoAction()->trigger();
    UndoAction()->trigger();
    EXPECT_EQ(Data.K[1].P[1].SE, KeineZeit);
    EXPECT_EQ(Data.K[1].P[0].SE, (TZeit{5, 0, 0})) << "the weekly program keeps its edit";
    EXPECT_EQ(EditMenu(), std::make_pair(false, true));

    // Back on the weekly page the ring starts anew.
    ShowPage(Named("TntTabSheetWeek"));
    // The editors and the change handler are taken back from the special page's owner.
    week.Aktivieren();
    EXPECT_EQ(EditMenu(), std::make_pair(false, false));
    // After the ring restarts, Redo has nothing to redo, so program 1 keeps the value that was
    // undone.
    RedoAction()->trigger();
    EXPECT_EQ(Data.K[1].P[1].SE, KeineZeit);

    // The device settings page keeps no undo states for the menu.
    ShowPage(Named("TntTabSheetSettings"));
    Data.K[AktKanal].P[AktProgramm].LE = 50; // a change to undo
    EingabeGespeichert();
    EXPECT_GT(UndoPos, 1);
    EXPECT_EQ(EditMenu().first, false);
}

TEST_F(EditingTest, ATypedValueStaysWithItsField)
{
    // Program 0 gets two switching entries, at 6:00 and at 18:00.
    TP& p = Data.K[1].P[0];
    p.SZ.resize(2);
    p.SZ[0].Ze = {6, 0, 0};
    p.SZ[1].Ze = {18, 0, 0};
    TimeOwner week(Host());
    // Four cells at different heights: the two switching entries (code 200, rows 0 and 1), SE
    // (208) and SA (210).
    QLineEdit* row0 = week.AddCell(200, 0, 40);
    QLineEdit* row1 = week.AddCell(200, 1, 70);
    QLineEdit* se = week.AddCell(208, 0, 100);
    QLineEdit* sa = week.AddCell(210, 0, 130);
    week.Aktivieren();
    UndoReset();

    // Typed into row 0, then row 1 clicked: the text belongs to row 0.
    ClickHour(row0);
    TypeHour(QStringLiteral("08"));
    // Clicking another cell first stores the text typed into the old field, and only then loads
    // the new field into the editor.
    ClickHour(row1);
    EXPECT_EQ(p.SZ[0].Ze, (TZeit{8, 0, 0}));
    EXPECT_EQ(p.SZ[1].Ze, (TZeit{18, 0, 0}));
    EXPECT_EQ(FrameZeit->GetZeit(), (TZeit{18, 0, 0})) << "the editor shows row 1 now";
    // The same for two fields of the program.
    ClickHour(se);
    TypeHour(QStringLiteral("11"));
    ClickHour(sa);
    EXPECT_EQ(p.SE, (TZeit{11, 0, 0}));
    EXPECT_EQ(p.SA, KeineZeit);

    // A date field of another table is clicked: the time editor closes and
    // what was typed is stored first.
    ClickHour(se);
    TypeHour(QStringLiteral("12"));
    // Id 112 lies in the date range, so SetEingabe hides the time editor. The pending 12:00 is
    // written to SE first. AktZeile gives the date id a row.
    AktZeile = 0;
    MainForm->SetEingabe(112);
    EXPECT_FALSE(FrameZeit->isVisible());
    EXPECT_EQ(p.SE, (TZeit{12, 0, 0}));
    MainForm->SetEingabe(0);

    // The editing state moved on to another program without ending the edit:
    // leaving the editor writes into neither program.
    ClickHour(sa);
    TypeHour(QStringLiteral("21"));
    // The current program is changed under the open editor. The focus change then stores 21:00 in
    // neither program. Program 0 is made current again before the checks.
    AktProgramm = 1;
    ClickOther();
    AktProgramm = 0;
    EXPECT_EQ(p.SA, KeineZeit);
    EXPECT_EQ(Data.K[1].P[1].SA, KeineZeit);

    // Undo while typing: the typed value is taken, then undone.
    const TZeit before = p.SE;
    ClickHour(se);
    TypeHour(QStringLiteral("13"));
    // Undo first takes the typed 13:00 as a step and then undoes it, so SE is 12:00 again and the
    // editor is closed.
    UndoAction()->trigger();
    EXPECT_EQ(p.SE, before);
    EXPECT_FALSE(FrameZeit->isVisible());

    // A new project while a value is typed: it reaches neither project.
    ClickHour(se);
    TypeHour(QStringLiteral("14"));
    // A new project replaces Data while 14:00 is still typed. The focus change afterwards writes
    // nothing, and the new project is not marked as changed.
    NewProjectFor(68);
    ClickOther();
    EXPECT_EQ(Data.K[1].P[0].SE, KeineZeit);
    EXPECT_EQ(ProjektGeaendert, 0);
    EXPECT_FALSE(FrameZeit->isVisible());
}

} // namespace

namespace {

// A host that records what the protocol asks of it.
class RecordingHost : public TEingabeZentrale {
public:
    // Each call to SetEingabe is recorded instead of acted on.
    void SetEingabe(uint32_t id) override { ids.push_back(id); }
    // The page callback is counted and never run, so the test can tell the host took the call.
    void SeiteZeigen(const std::function<void()>&) override { ++pagesShown; }
    void EditMenuAktualisieren() override { ++menuUpdates; }
    // The value the test sets decides whether the current page offers undo states.
    bool SeiteMitUndo() const override { return undoOnPage; }
    TPageFrame* EigenesUndoFrame() const override { return nullptr; }

    std::vector<uint32_t> ids;
    int pagesShown = 0;
    int menuUpdates = 0;
    // Switched by the test to show that UndoVerfuegbar follows the host's SeiteMitUndo.
    bool undoOnPage = false;
};

} // namespace

// The pages reach whichever host is installed: the main window while it
// lives, any other host given, and otherwise the protocol of a frame on its
// own, where the field changes, the owners hear of it and a frame shows
// itself.
TEST_F(EditingTest, PagesReachTheInstalledHost)
{
    RecordingHost host;
    SetEingabeZentrale(&host);
    // With a host installed, EingabeSetzen reaches the host's SetEingabe, which records 200.
    EingabeSetzen(200);
    bool selbst = false;
    // The host takes the page request, so the test's own callback does not run and `selbst` stays
    // false.
    SeiteNeuZeigen([&selbst] { selbst = true; });
    // Two pushes around a change and one stored input, done with false as its argument, give
    // exactly one menu update on the host.
    UndoPush();
    Data.K[AktKanal].P[AktProgramm].LE = 50; // a change to undo
    UndoPush();
    EingabeGespeichert(false);
    EXPECT_EQ(host.ids, std::vector<uint32_t>{200});
    EXPECT_EQ(host.pagesShown, 1);
    EXPECT_FALSE(selbst);
    EXPECT_EQ(host.menuUpdates, 1);
    EXPECT_FALSE(UndoVerfuegbar()) << "the host's page keeps no undo states";
    host.undoOnPage = true;
    EXPECT_TRUE(UndoVerfuegbar());

    // With no host, EingabeSetzen sets AktEingabe itself and tells the registered owner.
    // SeiteNeuZeigen then runs the given callback directly.
    SetEingabeZentrale(nullptr);
    QObject owner;
    std::vector<uint32_t> heard;
    SetEingabeBesitzer(&owner, [&heard](uint32_t id) { heard.push_back(id); });
    EingabeSetzen(95);
    EXPECT_EQ(AktEingabe, 95u);
    EXPECT_EQ(heard, std::vector<uint32_t>{95});
    SeiteNeuZeigen([&selbst] { selbst = true; });
    EXPECT_TRUE(selbst);
    // Replaces the handler, which captures `heard` by reference, with none before the owner and
    // `heard` leave scope.
    SetEingabeBesitzer(&owner, nullptr);
}
