// The switching-time table on the weekly page, driven as a user drives it:
// clicks on its cells, the in-place list, the time editor's keys and spin
// button, the selection with Ctrl, Shift and dragging, the right-click menu,
// undo and redo; after each step the project holds exactly what the user
// made.

#include "combo_picks.h"
#include "editor_fixture.h"
#include "grid_keys.h"
#include "menu_picks.h"
#include "window_wait.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/grid_colors.h"
#include "drawing/cursors.h"
#include "drawing/kind_colors.h"
#include "drawing/system_colors.h"
#include "editors/frame_zeit.h"
#include "editors/right_edit.h"
#include "editors/spin_button.h"
#include "grid/draw_grid.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "shell/clipboard_commands.h"
#include "shell/main_form.h"
#include "tables/frame_db_tab.h"
#include "tables/frame_sz_tab.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/weekday_masks.h"
#include "test_entries.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr uint8_t Mo = 0x80, Tu = 0x40, We = 0x20, Th = 0x10, Fr = 0x08, Sa = 0x04, Su = 0x02;
// Its first special program has a date table.
constexpr int DeviceWithDateTable = 68;

class SZTabTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Other()->hide();
        MainForm->resize(1300, 700);
    }

    static QWidget* WeekSheet() { return MainForm->PageControl()->findChild<QWidget*>(QStringLiteral("TntTabSheetWeek")); }
    static TDrawGrid* Grid() { return FrameSZTab->Grid(); }
    static QWidget* View() { return Grid()->viewport(); }
    static QComboBox* Combo() { return FrameSZTab->Combo(); }
    // The shared edit popup a right click opens.
    static TEditMenuActions EditMenu()
    {
        QMenu* popup = MainForm->ClipboardCommands()->EditPopup();
        const auto item = [popup](const char* name) { return popup->findChild<QAction*>(QString::fromLatin1(name)); };
        return {popup, item("PopupCut"), item("PopupCopy"), item("PopupPaste"), item("PopupDelete"),
            item("PopupSelectAll"), nullptr, nullptr};
    }
    static std::vector<TSchaltzeit>& SZ() { return Data.K[AktKanal].P[AktProgramm].SZ; }
    static int NewRow() { return static_cast<int>(SZ().size()) + 1; }

    // The first device type (and channel) whose channel kinds fit; the
    // weekly page then shows that channel of a new project.
    static int ShowChannelWhere(const std::function<bool(uint32_t kinds, const TDeviceInfo&)>& fits)
    {
        for (int t = FirstDeviceType; t <= LastDeviceType; ++t) {
            if (DeviceName(t).isEmpty())
                continue;
            TDeviceInfo info;
            BuildDeviceInfo(t, info);
            if (std::none_of(info.KanalArt.begin(), info.KanalArt.end(), [&](uint32_t k) { return fits(k, info); })
                && (info.FlagsA & FlagA::ChannelFunction) == 0)
                continue;
            NewProjectFor(t);
            for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
                if (KanalGueltig(k) && fits(DeviceInfo.KanalArt[k], DeviceInfo)) {
                    AktKanal = static_cast<uint8_t>(k);
                    MainForm->SetActivePage(WeekSheet());
                    MainForm->AnsichtAktualisieren();
                    // The page is laid out before a user can click on it.
                    QCoreApplication::processEvents();
                    return t;
                }
            }
        }
        return -1;
    }
    static void Refresh()
    {
        MainForm->SeiteAktualisieren();
        QCoreApplication::processEvents();
    }

    static void Click(int col, int row, QPoint in = {-1, -1}, Qt::KeyboardModifiers mods = Qt::NoModifier,
        Qt::MouseButton button = Qt::LeftButton)
    {
        const QRect r = Grid()->CellRect(col, row);
        ASSERT_FALSE(r.isEmpty()) << "cell " << col << "," << row << " is not shown";
        const QPoint p = in.x() < 0 ? r.center() : r.topLeft() + in;
        QTest::mouseClick(View(), button, mods, p);
    }
    // The point of shown day box i (0..6) inside a day cell.
    static QPoint Box(int i) { return {3 + 24 * i + 6, 12}; }
    // Clicks item i of the open in-place list.
    static void Choose(int i)
    {
        ASSERT_TRUE(Combo()->isVisible());
        ASSERT_TRUE(Combo()->view()->isVisible()) << "the list drops down with the combo";
        PickOpenItem(Combo(), i);
    }
    static QStringList Items()
    {
        QStringList items;
        for (int i = 0; i < Combo()->count(); ++i)
            items << Combo()->itemText(i);
        return items;
    }
    static void AddThroughNewRow(int item)
    {
        Click(FrameSZTab->Grid()->IsColHidden(SZColArt) ? SZColStatus : SZColArt, NewRow());
        Choose(item);
    }
    static TSpinButton* Spin() { return FrameZeit->findChild<TSpinButton*>(QStringLiteral("SpinButtonZeit")); }
    static TRightEdit* PartEdit(const char* name) { return FrameZeit->findChild<TRightEdit*>(QString::fromLatin1(name)); }
    static void Type(TRightEdit* e, const QString& text)
    {
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static QPoint HourPart() { return {4, 12}; }
    static QPoint MinutePart() { return {3 + TextMasse.Breite00Punkt + 2, 12}; }
    static QPoint SecondPart() { return {3 + 2 * TextMasse.Breite00Punkt + 2, 12}; }
    static QColor Pixel(int col, int row, QPoint in)
    {
        const QRect r = Grid()->CellRect(col, row);
        return View()->grab().toImage().pixelColor(r.topLeft() + in);
    }
    // The text a screen reader gets for a cell; the accessible table counts
    // the shown columns only.
    static QString Accessible(int col, int row)
    {
        int shown = 0;
        for (int c = 0; c < col; ++c)
            shown += Grid()->IsColHidden(c) ? 0 : 1;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Grid());
        QAccessibleInterface* cell = iface->tableInterface()->cellAt(row, shown);
        return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    static std::vector<int> Selected()
    {
        std::vector<int> rows;
        for (size_t i = 0; i < SZ().size(); ++i)
            if (SZ()[i].Selected != 0)
                rows.push_back(static_cast<int>(i));
        return rows;
    }
    static void Fill(int n)
    {
        SZ().clear();
        for (int i = 0; i < n; ++i)
            SZ().push_back(SZEntry(0, static_cast<uint8_t>(i % 2), {6 + i % 12, i, 0}, Mo));
        UndoReset(); // as if the page had been shown with these entries
        Refresh();
    }
};

// Which columns show for each combination of a channel's kinds, over every
// device type the program knows (offered in the device choice or not).
TEST_F(SZTabTest, ColumnLayoutPerChannelKinds)
{
    using namespace KindBits;
    // Shown columns by the kind bits that matter (periods, pulses, cycles, kind column).
    const auto expected = [](uint32_t k) {
        std::set<int> cols = {SZColNr, SZColStatus, SZColZeit, SZColWochentag, SZColHinweis};
        if (k & TypeColumn)
            cols.insert(SZColArt);
        if (k & Pulses)
            cols.insert(SZColImpuls);
        if (k & Cycles)
            cols.insert({SZColPuls, SZColPause, SZColZyklusEnde, SZColEndTag});
        if (k & Periods)
            cols.insert({SZColZweiteZeit, SZColZweiteTage});
        return cols;
    };
    // The combinations the device tables hold, named; any other one the
    // tables gain must be looked at and added here.
    const std::map<uint32_t, std::set<int>> table = {
        {0, {0, 2, 3, 4, 12}}, // an astro channel: its switching times are the astro program's
        {Points, {0, 2, 3, 4, 12}},
        {Points | TypeColumn, {0, 1, 2, 3, 4, 12}},
        {Points | Pulses | TypeColumn, {0, 1, 2, 3, 4, 5, 12}},
        {Points | Cycles | TypeColumn, {0, 1, 2, 3, 4, 6, 7, 8, 9, 12}},
        {Points | Pulses | Cycles | TypeColumn, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}},
        {Periods, {0, 2, 3, 4, 10, 11, 12}},
    };
    for (const auto& [k, cols] : table)
        EXPECT_EQ(expected(k), cols) << "kinds " << k;

    std::set<uint32_t> seen;
    int offered = 0;
    std::set<int> offeredTypes;
    for (int m = 0; m < 16; ++m)
        for (const int t : ManufactDevices(m))
            offeredTypes.insert(t);
    for (int t = FirstDeviceType; t <= LastDeviceType; ++t) {
        if (DeviceName(t).isEmpty())
            continue;
        offered += offeredTypes.count(t) != 0 ? 1 : 0;
        NewProjectFor(t);
        for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
            if (!KanalGueltig(k))
                continue;
            SCOPED_TRACE(testing::Message() << "device " << t << " channel " << k);
            AktKanal = static_cast<uint8_t>(k);
            FrameSZTab->Initialisieren();
            const uint32_t kinds = DeviceInfo.KanalArt[k] & (Points | Periods | Pulses | Cycles | TypeColumn);
            seen.insert(kinds);
            std::set<int> shown;
            int width = 20;
            for (int c = 0; c < SZColCount; ++c) {
                if (!Grid()->IsColHidden(c)) {
                    shown.insert(c);
                    EXPECT_EQ(Grid()->ColWidth(c), SZTabSpaltenBreiten[c]);
                    width += SZTabSpaltenBreiten[c] + 1;
                }
            }
            EXPECT_EQ(shown, expected(kinds));
            EXPECT_EQ(Grid()->width(), width);
            EXPECT_EQ(Grid()->RowHeight(0), 48);
            EXPECT_EQ(Grid()->FixedRows(), 1);
            EXPECT_EQ(Grid()->RowCount(), 2) << "header and the New row";
        }
    }
    EXPECT_GT(offered, 0);
    for (const uint32_t k : seen)
        EXPECT_TRUE(table.count(k) != 0) << "kinds " << k << " of the device tables are not in the table";
}

TEST_F(SZTabTest, NewRowAddsAlternatingStatesAndKindChangesToACycle)
{
    using namespace KindBits;
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) {
        return (k & TypeColumn) && (k & Pulses) && (k & Cycles) && (k & Points);
    }), 0);
    ASSERT_TRUE(SZ().empty());
    EXPECT_EQ(Accessible(SZColArt, 1), tr_("New"));

    // The kind list of the New row; "Switch" added three times alternates.
    Click(SZColArt, NewRow());
    EXPECT_EQ(AktEingabe, 2u);
    EXPECT_EQ(Items(), (QStringList{SZArtText(0), SZArtText(1), SZArtText(2)}));
    Choose(0);
    EXPECT_EQ(AktEingabe, 0u);
    EXPECT_FALSE(Combo()->isVisible());
    EXPECT_EQ(ProjektGeaendert, 1);
    const int undoAfterFirst = UndoPos;
    AddThroughNewRow(0);
    AddThroughNewRow(0);
    EXPECT_EQ(UndoPos, undoAfterFirst + 2) << "one undo step per change";
    ASSERT_EQ(SZ().size(), 3u);
    EXPECT_EQ(SZ()[0].Ty, 0);
    EXPECT_EQ(SZ()[0].Zu, 1);
    EXPECT_EQ(SZ()[0].Ze, (TZeit{0, 0, 0}));
    EXPECT_EQ(SZ()[0].We, 0);
    EXPECT_EQ(SZ()[1].Zu, 0);
    EXPECT_EQ(SZ()[2].Zu, 1);
    EXPECT_EQ(SZ()[0].Code, 128) << "checked at once: no weekday yet";
    EXPECT_EQ(Accessible(SZColStatus, 2), SZStatusText(0));
    EXPECT_EQ(Accessible(SZColHinweis, 1), QStringLiteral(" ") + CheckText(128));

    // Setting a row's state to "Off" makes the next added entry "On".
    Click(SZColStatus, 3);
    EXPECT_EQ(AktEingabe, 3u);
    EXPECT_EQ(Items(), (QStringList{SZStatusText(0), SZStatusText(1)}));
    Choose(0);
    EXPECT_EQ(SZ()[2].Zu, 0);
    AddThroughNewRow(0);
    ASSERT_EQ(SZ().size(), 4u);
    EXPECT_EQ(SZ()[3].Zu, 1);

    // Monday, Wednesday and Friday on entry 1, then its kind becomes a cycle:
    // only the first day stays, its state is no longer edited.
    for (const int i : {0, 2, 4})
        Click(SZColWochentag, 1, Box(i));
    EXPECT_EQ(SZ()[0].We, Mo | We | Fr);
    Click(SZColArt, 1);
    EXPECT_EQ(AktEingabe, 4u);
    EXPECT_EQ(Combo()->currentIndex(), 0) << "the entry's kind highlighted";
    Choose(2);
    EXPECT_EQ(SZ()[0].Ty, 2);
    EXPECT_EQ(SZ()[0].We, Mo);
    EXPECT_EQ(Accessible(SZColStatus, 1), QString());
    EXPECT_EQ(Accessible(SZColWochentag, 1), WochentagName(1));
    Click(SZColStatus, 1);
    EXPECT_EQ(AktEingabe, 0u);
    EXPECT_FALSE(Combo()->isVisible()) << "a cycle's state is not edited";

    // The cycle's end day: the list of days and "Endless".
    Click(SZColEndTag, 1);
    EXPECT_EQ(AktEingabe, 41u);
    ASSERT_EQ(Combo()->count(), 8);
    EXPECT_EQ(Combo()->itemText(7), EndlosText());
    Choose(7);
    EXPECT_EQ(SZ()[0].Ed, 0x01);
    EXPECT_EQ(Accessible(SZColEndTag, 1), EndlosText());
    Click(SZColZyklusEnde, 1);
    EXPECT_EQ(AktEingabe, 0u) << "an endless cycle has no end time";

    // Undo takes back the last change, redo brings it again.
    const std::vector<TSchaltzeit> before = SZ();
    MainForm->Rueckgaengig();
    EXPECT_EQ(SZ()[0].Ed, 0);
    MainForm->Wiederholen();
    EXPECT_EQ(SZ(), before);
    // The compiled copy follows: the two "Off" entries without a day are one there.
    EXPECT_EQ(Data2.K[AktKanal].P[0].SZ.size(), 3u);
}

// The table with the keyboard alone: a dotted mark on the focused cell, the
// arrows move it, Return or F2 open its editor, Return stores and Escape
// drops what was typed, and the focus comes back to the table each time.
TEST_F(SZTabTest, KeyboardMovesTheFocusedCellAndOpensItsEditor)
{
    using namespace KindBits;
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) {
        return (k & TypeColumn) && (k & Pulses) && (k & Cycles) && (k & Points);
    }), 0);
    SZ() = {SZEntry(0, 1, {6, 0, 0}, Mo), SZEntry(0, 0, {7, 0, 0}, Mo)};
    Refresh();
    TDrawGrid* grid = Grid();
    const auto key = [grid](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : grid, k, mods);
    };
    const QImage unfocused = View()->grab().toImage();
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }, WindowWaitMs));
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{SZColNr, 1}));
    const QRect mark = grid->CellRect(SZColNr, 1).adjusted(1, 1, -2, -2);
    const QImage focused = View()->grab().toImage();
    int changed = 0;
    for (int x = mark.left(); x <= mark.right(); ++x)
        changed += focused.pixel(x, mark.top()) != unfocused.pixel(x, mark.top());
    EXPECT_GT(changed, mark.width() / 4) << "the focused cell shows a dotted frame";

    // To the time of the first entry, then Return: the time editor, typed
    // into and closed with Return.
    ASSERT_NO_FATAL_FAILURE(ArrowsToColumn(grid, SZColZeit));
    key(Qt::Key_Return);
    EXPECT_EQ(AktEingabe & ~EditPartBits, 200u);
    ASSERT_TRUE(FrameZeit->isVisible());
    ASSERT_TRUE(FrameZeit->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));
    key(Qt::Key_Return);
    EXPECT_NE(SZ()[0].Ze, (TZeit{6, 0, 0}));
    const TZeit typed = SZ()[0].Ze;
    EXPECT_FALSE(FrameZeit->isVisible());
    EXPECT_TRUE(grid->hasFocus());

    // The next row with F2, then Escape: nothing stored.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{SZColZeit, 2}));
    key(Qt::Key_F2);
    ASSERT_TRUE(FrameZeit->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(FrameZeit->isVisible());
    EXPECT_EQ(AktEingabe, 0u);
    EXPECT_EQ(SZ()[1].Ze, (TZeit{7, 0, 0}));
    EXPECT_EQ(SZ()[0].Ze, typed);
    EXPECT_TRUE(grid->hasFocus());

    // On the day boxes the keys 1 to 7 click the shown days.
    ASSERT_NO_FATAL_FAILURE(ArrowsToColumn(grid, SZColWochentag));
    key(Qt::Key_2);
    key(Qt::Key_7);
    EXPECT_EQ(SZ()[1].We, Mo | Tu | Su);
    key(Qt::Key_2);
    EXPECT_EQ(SZ()[1].We, Mo | Su);
    EXPECT_TRUE(grid->hasFocus());

    // The kind of the "New" row: its list picked with the arrows and Return
    // adds an entry; Escape on a list closes it and adds nothing.
    ASSERT_NO_FATAL_FAILURE(ArrowsToColumn(grid, SZColArt));
    key(Qt::Key_Down);
    EXPECT_EQ(grid->CurrentCell(), (TGridCoord{SZColArt, 3}));
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(ListOpen(Combo()));
    QTest::keyClick(Combo()->view(), Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(ListClosed(Combo()));
    EXPECT_EQ(SZ().size(), 3u);
    EXPECT_FALSE(Combo()->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(ListOpen(Combo()));
    QTest::keyClick(Combo()->view(), Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(ListClosed(Combo()));
    key(Qt::Key_Escape);
    EXPECT_FALSE(Combo()->isVisible());
    EXPECT_EQ(SZ().size(), 3u);
    EXPECT_TRUE(grid->hasFocus());
}

// Return or F2 on a time cell opens its editor on the first part the cell
// shows, as a click on the start of the time does: "12" typed then is the
// hour (the minute of a pulse duration, which shows no hours), in the
// switching-time table as in the date table.
TEST_F(SZTabTest, ReturnAndF2OnATimeCellTypeIntoItsFirstPart)
{
    using namespace KindBits;
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) {
        return (k & TypeColumn) && (k & Pulses) && (k & Cycles);
    }), 0);
    TSchaltzeit point = SZEntry(SZKindPoint, 1, {22, 0, 0}, Mo);
    TSchaltzeit pulse = SZEntry(SZKindPulse, 1, {22, 0, 10}, Mo);
    pulse.Im = {0, 5, 30};
    TSchaltzeit cycle = SZEntry(SZKindCycle, 0, {8, 0, 0}, Mo);
    cycle.Pu = {10, 20, 30};
    cycle.En = {22, 0, 0};
    cycle.Ed = Tu;
    SZ() = {point, pulse, cycle};
    Refresh();
    // Return or F2 on the current cell, then "12" and Return into the editor.
    const auto typeOver = [](TDrawGrid* grid, int col, int row, Qt::Key key, uint32_t id) {
        grid->setFocus(Qt::TabFocusReason);
        grid->SetCurrentCell(col, row);
        QTest::keyClick(grid, key);
        EXPECT_EQ(AktEingabe, id);
        ASSERT_TRUE(FrameZeit->isVisible());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(AktEingabe, 0u);
    };

    struct Case {
        const char* what;
        Qt::Key key;
        int col, row;
        uint32_t id;
        TZeit TSchaltzeit::*field;
        TZeit typed;
    };
    const Case cases[] = {
        {"switching time", Qt::Key_Return, SZColZeit, 1, 200 | EditPartHour, &TSchaltzeit::Ze, {12, 0, 0}},
        {"pulse time", Qt::Key_F2, SZColZeit, 2, 200 | EditPartHour, &TSchaltzeit::Ze, {12, 0, 10}},
        {"pulse duration", Qt::Key_Return, SZColImpuls, 2, 201 | EditPartMinute, &TSchaltzeit::Im, {0, 12, 30}},
        {"cycle pulse", Qt::Key_F2, SZColPuls, 3, 202 | EditPartHour, &TSchaltzeit::Pu, {12, 20, 30}},
        {"cycle end", Qt::Key_Return, SZColZyklusEnde, 3, 204 | EditPartHour, &TSchaltzeit::En, {12, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeOver(Grid(), c.col, c.row, c.key, c.id);
        EXPECT_EQ(SZ()[static_cast<size_t>(c.row - 1)].*c.field, c.typed);
    }

    // The date table's hour cell: only the hour changes, and it is typed.
    NewProjectFor(DeviceWithDateTable);
    AktKanal = 1;
    MainForm->SetActivePage(MainForm->Sheet(TSheet::Sonder1));
    MainForm->AnsichtAktualisieren();
    QCoreApplication::processEvents();
    std::vector<TDatumsBereich>& db = Data.K[AktKanal].P[AktProgramm].DB;
    db = {FixedRange({2026, 12, 24}, {22, 0, 0}, {2026, 12, 26}, {6, 0, 0})};
    Refresh();
    TDrawGrid* dbGrid = FrameDBTab->Grid();
    ASSERT_TRUE(dbGrid->isVisible());
    typeOver(dbGrid, DBColStartZeit, 1, Qt::Key_Return, 214 | EditPartHour);
    EXPECT_EQ(db[0].St, (TZeit{12, 0, 0}));
}

TEST_F(SZTabTest, ChannelWithoutPulsesOffersSwitchAndCycle)
{
    using namespace KindBits;
    // No device type has such a channel today; the table must still read its
    // list right.
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) { return (k & TypeColumn) && (k & Cycles); }), 0);
    DeviceInfo.KanalArt[AktKanal] = Points | Cycles | TypeColumn;
    FrameSZTab->Initialisieren();
    EXPECT_TRUE(Grid()->IsColHidden(SZColImpuls));
    Click(SZColArt, NewRow());
    EXPECT_EQ(Items(), (QStringList{SZArtText(0), SZArtText(2)}));
    Choose(1);
    ASSERT_EQ(SZ().size(), 1u);
    EXPECT_EQ(SZ()[0].Ty, 2);
}

TEST_F(SZTabTest, PeriodsAndTheSecondTimeCarryTheDay)
{
    const int t = ShowChannelWhere([](uint32_t k, const TDeviceInfo&) { return (k & KindBits::Periods) != 0; });
    ASSERT_GE(t, 0);
    EXPECT_TRUE(Grid()->IsColHidden(SZColArt));
    EXPECT_EQ(Accessible(SZColStatus, 1), tr_("New"));
    Click(SZColStatus, NewRow());
    EXPECT_EQ(AktEingabe, 1u);
    EXPECT_EQ(Items(), (QStringList{SZStatusText(2), SZStatusText(3)}));
    Choose(1);
    ASSERT_EQ(SZ().size(), 1u);
    EXPECT_EQ(SZ()[0].Ty, 3);
    EXPECT_EQ(SZ()[0].Zu, 3);
    EXPECT_EQ(SZ()[0].Ze, (TZeit{0, 0, 0}));
    EXPECT_EQ(SZ()[0].Fe, (TZeit{0, 1, 0}));

    // One day (Thursday), its second point on Thursday at 23:59.
    Click(SZColWochentag, 1, Box(3));
    ASSERT_EQ(SZ()[0].We, Th);
    Click(SZColZweiteTage, 1, Box(3));
    ASSERT_EQ(SZ()[0].Fd, Th);
    Click(SZColZweiteZeit, 1, HourPart());
    EXPECT_EQ(AktEingabe, 205u | EditPartHour);
    Type(PartEdit("RightEditZeith"), QStringLiteral("23"));
    Click(SZColZweiteZeit, 1, MinutePart());
    EXPECT_EQ(AktEingabe, 205u | EditPartMinute);
    Type(PartEdit("RightEditZeitm"), QStringLiteral("59"));
    EXPECT_EQ(SZ()[0].Fe, (TZeit{23, 59, 0}));
    EXPECT_EQ(SZ()[0].Fd, Th);

    // Spinning past midnight moves the end day one day later, and back.
    Click(SZColZweiteZeit, 1, MinutePart());
    QTest::mouseClick(Spin()->UpButton(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(SZ()[0].Fe, (TZeit{0, 0, 0}));
    EXPECT_EQ(SZ()[0].Fd, Fr);
    QTest::mouseClick(Spin()->DownButton(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(SZ()[0].Fe, (TZeit{23, 59, 0}));
    EXPECT_EQ(SZ()[0].Fd, Th);
    EXPECT_EQ(Accessible(SZColZweiteTage, 1), WochentagKurz(4, true));
}

TEST_F(SZTabTest, TimesAreEditedWithTheLimitsOfTheirColumn)
{
    using namespace KindBits;
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) {
        return (k & TypeColumn) && (k & Pulses) && (k & Cycles);
    }), 0);
    TSchaltzeit point = SZEntry(0, 1, {6, 0, 0}, Mo);
    TSchaltzeit pulse = SZEntry(1, 1, {7, 0, 10}, Mo);
    pulse.Im = {0, 1, 0};
    TSchaltzeit cycle = SZEntry(2, 0, {8, 0, 0}, Mo);
    cycle.Pu = {17, 0, 0};
    cycle.Pa = {0, 30, 0};
    cycle.Ed = Tu;
    SZ() = {point, pulse, cycle};
    Refresh();

    struct Case {
        const char* what;
        int col, row;
        QPoint part;
        uint32_t id;
        uint32_t shown;
        TZeit max;
    };
    const Case cases[] = {
        {"switching time, no seconds", SZColZeit, 1, MinutePart(), 200 | EditPartMinute, TFrameZeit::ShowHM, {23, 59, 0}},
        {"pulse time with seconds", SZColZeit, 2, SecondPart(), 200 | EditPartSecond, TFrameZeit::ShowHMS, {23, 59, 59}},
        {"pulse duration", SZColImpuls, 2, HourPart(), 201 | EditPartMinute, TFrameZeit::ShowMS, {23, 59, 59}},
        {"cycle pulse", SZColPuls, 3, HourPart(), 202 | EditPartHour, TFrameZeit::ShowHMS, {17, 59, 59}},
        {"cycle pause", SZColPause, 3, SecondPart(), 203 | EditPartSecond, TFrameZeit::ShowHMS, {17, 59, 59}},
        {"cycle end", SZColZyklusEnde, 3, HourPart(), 204 | EditPartHour, TFrameZeit::ShowHM, {23, 59, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.col, c.row, c.part);
        EXPECT_EQ(AktEingabe, c.id);
        EXPECT_EQ(AktZeile, c.row - 1);
        EXPECT_TRUE(FrameZeit->isVisible());
        EXPECT_EQ(FrameZeit->parentWidget(), FrameSZTab);
        EXPECT_EQ(FrameZeit->ShowMaske, c.shown);
        EXPECT_EQ(FrameZeit->MaxZeit(), c.max);
        EXPECT_FALSE(FrameZeit->Wrap);
    }
    MainForm->SetEingabe(0);

    // Typing: a switching time of hh:mm, a pulse time to the second.
    Click(SZColZeit, 1, HourPart());
    Type(PartEdit("RightEditZeith"), QStringLiteral("21"));
    EXPECT_EQ(SZ()[0].Ze, (TZeit{21, 0, 0}));
    Click(SZColZeit, 2, SecondPart());
    Type(PartEdit("RightEditZeits"), QStringLiteral("45"));
    EXPECT_EQ(SZ()[1].Ze, (TZeit{7, 0, 45}));
    EXPECT_EQ(AktEingabe, 0u) << "Enter ends the edit";
    EXPECT_FALSE(FrameZeit->isVisible());

    // The cycle pulse cannot pass 17:59:59: the hour spins round to 0.
    Click(SZColPuls, 3, HourPart());
    QTest::mouseClick(Spin()->UpButton(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(SZ()[2].Pu, (TZeit{0, 0, 0}));
    QTest::mouseClick(Spin()->DownButton(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(SZ()[2].Pu, (TZeit{17, 0, 0}));
    // Scrolling the table ends the time edit.
    Fill(40);
    Click(SZColZeit, 1, HourPart());
    ASSERT_TRUE(FrameZeit->isVisible());
    Grid()->SetTopRow(5);
    EXPECT_EQ(AktEingabe, 0u);
    EXPECT_FALSE(FrameZeit->isVisible());
}

TEST_F(SZTabTest, DayBoxesFollowTheFirstWeekday)
{
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) { return (k & KindBits::Points) != 0; }), 0);
    FirstWeekdayOffset = 2; // the week shown from Wednesday
    SZ() = {SZEntry(0, 1, {6, 0, 0}, 0)};
    Refresh();
    EXPECT_TRUE(Accessible(SZColWochentag, 0).endsWith(WochentagKurz(3) + u' ' + WochentagKurz(4)
        + u' ' + WochentagKurz(5) + u' ' + WochentagKurz(6) + u' ' + WochentagKurz(7) + u' ' + WochentagKurz(1)
        + u' ' + WochentagKurz(2)));
    const int undo = UndoPos;
    Click(SZColWochentag, 1, Box(0));
    EXPECT_EQ(SZ()[0].We, We) << "the first box is Wednesday";
    Click(SZColWochentag, 1, Box(6));
    EXPECT_EQ(SZ()[0].We, We | Tu);
    Click(SZColWochentag, 1, Box(0));
    EXPECT_EQ(SZ()[0].We, Tu) << "a second click clears the day";
    EXPECT_EQ(UndoPos, undo + 3);
    EXPECT_EQ(Accessible(SZColWochentag, 1), WochentagKurz(2));
    // Between two boxes and above them nothing changes; the edit ends.
    Click(SZColZeit, 1, HourPart());
    ASSERT_NE(AktEingabe, 0u);
    Click(SZColWochentag, 1, {3 + 13 + 4, 12});
    Click(SZColWochentag, 1, {9, 3});
    EXPECT_EQ(SZ()[0].We, Tu);
    EXPECT_EQ(AktEingabe, 0u);
    EXPECT_EQ(UndoPos, undo + 3);
    FirstWeekdayOffset = 0;
}

TEST_F(SZTabTest, SelectWithCtrlShiftAndDragThenDeleteUndoAndRedo)
{
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) { return (k & KindBits::Points) != 0; }), 0);
    Fill(6);
    const std::vector<TSchaltzeit> six = SZ();
    Click(SZColNr, 2);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    Click(SZColNr, 4, {-1, -1}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    EXPECT_EQ(FrameSZTab->AnkerZeile(), 3);
    Click(SZColNr, 6, {-1, -1}, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4, 5}));
    Click(SZColNr, 4, {-1, -1}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{4, 5}));
    Click(SZColNr, 0);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "the corner selects all";
    // Clicking a cell that edits clears the selection first.
    Click(SZColZeit, 2, HourPart());
    EXPECT_TRUE(Selected().empty());
    MainForm->SetEingabe(0);

    // Dragging in the number column marks a range that is selected on release.
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, Grid()->CellRect(SZColNr, 2).center());
    QMouseEvent move(QEvent::MouseMove, Grid()->CellRect(SZColNr, 4).center(), View()->mapToGlobal(Grid()->CellRect(SZColNr, 4).center()),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &move);
    EXPECT_EQ(SZ()[2].Selected & 2, 2) << "marked while dragging";
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, Grid()->CellRect(SZColNr, 4).center());
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    for (const int i : Selected())
        EXPECT_EQ(SZ()[static_cast<size_t>(i)].Selected, 1);

    // A right click on an entry outside the selection selects it alone and
    // opens the menu; its Delete removes it.
    Click(SZColZeit, 6, {-1, -1}, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(AktEingabe, 92u);
    EXPECT_EQ(Selected(), (std::vector<int>{5}));
    ASSERT_TRUE(EditMenu().Menu->isVisible());
    ASSERT_NO_FATAL_FAILURE(MenuOpen(EditMenu().Menu));
    EditMenu().Menu->hide();
    ASSERT_NO_FATAL_FAILURE(MenuClosed(EditMenu().Menu, MainForm));
    EditMenu().Delete->trigger();
    ASSERT_EQ(SZ().size(), 5u);
    EXPECT_EQ(SZ(), std::vector<TSchaltzeit>(six.begin(), six.begin() + 5));
    EXPECT_EQ(Grid()->RowCount(), 7);

    // Several entries with Ctrl, deleted through the menu of a right click
    // on one of them: the selection stays.
    Click(SZColNr, 1);
    Click(SZColNr, 3, {-1, -1}, Qt::ControlModifier);
    Click(SZColStatus, 3, {-1, -1}, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    ASSERT_NO_FATAL_FAILURE(MenuOpen(EditMenu().Menu));
    EditMenu().Menu->hide();
    ASSERT_NO_FATAL_FAILURE(MenuClosed(EditMenu().Menu, MainForm));
    EditMenu().Delete->trigger();
    ASSERT_EQ(SZ().size(), 3u);
    EXPECT_EQ(SZ()[0].Ze, six[1].Ze);
    EXPECT_EQ(SZ()[1].Ze, six[3].Ze);
    EXPECT_EQ(SZ()[2].Ze, six[4].Ze);

    MainForm->Rueckgaengig();
    EXPECT_EQ(SZ(), std::vector<TSchaltzeit>(six.begin(), six.begin() + 5));
    MainForm->Rueckgaengig();
    EXPECT_EQ(SZ().size(), 6u);
    MainForm->Wiederholen();
    MainForm->Wiederholen();
    ASSERT_EQ(SZ().size(), 3u);
    EXPECT_EQ(SZ()[1].Ze, six[3].Ze);
    EXPECT_EQ(Grid()->RowCount(), 5);
}

// The right-click menu is the shared edit popup: an entry cut there is
// pasted back through the popup of a right click on the "New" row.
TEST_F(SZTabTest, RightClickMenuCutsAndPastesThroughTheEditMenu)
{
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) { return (k & KindBits::Points) != 0; }), 0);
    Fill(3);
    const std::vector<TSchaltzeit> three = SZ();
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm, WindowWaitMs));

    Click(SZColZeit, 2, {-1, -1}, Qt::NoModifier, Qt::RightButton);
    ASSERT_TRUE(EditMenu().Menu->isVisible());
    EXPECT_TRUE(EditMenu().Cut->isEnabled());
    EXPECT_TRUE(EditMenu().Copy->isEnabled());
    ASSERT_NO_FATAL_FAILURE(MenuOpen(EditMenu().Menu));
    EditMenu().Menu->hide();
    ASSERT_NO_FATAL_FAILURE(MenuClosed(EditMenu().Menu, MainForm));
    EditMenu().Cut->trigger();
    ASSERT_EQ(SZ().size(), 2u);
    EXPECT_EQ(SZ()[1].Ze, three[2].Ze);

    Click(SZColZeit, NewRow(), {-1, -1}, Qt::NoModifier, Qt::RightButton);
    ASSERT_TRUE(EditMenu().Menu->isVisible());
    EXPECT_TRUE(EditMenu().Paste->isEnabled());
    ASSERT_NO_FATAL_FAILURE(MenuOpen(EditMenu().Menu));
    EditMenu().Menu->hide();
    ASSERT_NO_FATAL_FAILURE(MenuClosed(EditMenu().Menu, MainForm));
    EditMenu().Paste->trigger();
    ASSERT_EQ(SZ().size(), 3u);
    EXPECT_EQ(SZ()[2].Ze, three[1].Ze);
    EXPECT_EQ(SZ()[2].Zu, three[1].Zu);
    EXPECT_EQ(Grid()->RowCount(), 5);
}

TEST_F(SZTabTest, DraggingPastTheLastVisibleRowScrolls)
{
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) { return (k & KindBits::Points) != 0; }), 0);
    Fill(60);
    const int visible = Grid()->VisibleRowCount();
    ASSERT_LT(visible, 60);
    Click(SZColNr, 1);
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, Grid()->CellRect(SZColNr, 1).center());
    const QPoint bottom = Grid()->CellRect(SZColNr, visible).center();
    for (int i = 0; i < 3; ++i) {
        QMouseEvent move(QEvent::MouseMove, bottom, View()->mapToGlobal(bottom), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(View(), &move);
    }
    EXPECT_EQ(Grid()->TopRow(), 4);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, bottom);
    // Each move marks up to the row under the mouse, then the table moves on.
    EXPECT_EQ(static_cast<int>(Selected().size()), Grid()->CellAt(bottom).Row - 1);
    // Back over the header scrolls up again.
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, Grid()->CellRect(SZColNr, 5).center());
    const QPoint header = Grid()->CellRect(SZColNr, 0).center();
    QMouseEvent up(QEvent::MouseMove, header, View()->mapToGlobal(header), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &up);
    EXPECT_EQ(Grid()->TopRow(), 3);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, header);
}

TEST_F(SZTabTest, ZeileZeigenScrollsTheEntryIntoView)
{
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) { return (k & KindBits::Points) != 0; }), 0);
    Fill(50);
    const int v = Grid()->VisibleRowCount();
    const int rows = Grid()->RowCount();
    ASSERT_LT(v, rows);
    struct Case {
        int entry;
        int top;
    };
    for (const Case c : {Case{0, 1}, Case{v - 1, 1}, Case{v, v + 1}, Case{20, 21}, Case{rows - v, rows - v + 1},
             Case{49, rows - v}}) {
        SCOPED_TRACE(c.entry);
        Grid()->SetTopRow(10);
        FrameSZTab->ZeileZeigen(c.entry);
        EXPECT_EQ(Grid()->TopRow(), std::min(c.top, rows - v));
        EXPECT_TRUE(Grid()->IsRowVisible(c.entry + 1));
    }
}

TEST_F(SZTabTest, KindColoursSelectionAndErrorsInPixels)
{
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo& info) {
        return (k & KindBits::Pulses) && (k & KindBits::Cycles) && (info.FlagsA & FlagA::PointPeriodStates) == 0;
    }), 0);
    DeviceInfo.FlagsA |= FlagA::PointPeriodStates; // tariff states on points
    TSchaltzeit pulse = SZEntry(1, 1, {7, 0, 0}, Mo);
    pulse.Im = {0, 0, 0}; // an error: no duration
    SZ() = {SZEntry(0, 0, {6, 0, 0}, Mo), SZEntry(0, 1, {6, 0, 0}, Mo), SZEntry(0, 4, {6, 0, 0}, Mo), SZEntry(0, 9, {6, 0, 0}, Mo),
        pulse, SZEntry(2, 0, {8, 0, 0}, Mo)};
    Refresh();
    const QPoint probe(2, 20); // below the text
    for (int r = 1; r <= 6; ++r) {
        const TSchaltzeit& e = SZ()[static_cast<size_t>(r - 1)];
        EXPECT_EQ(Pixel(SZColNr, r, probe), SZArtFarbe(e.Ty, e.Zu)) << "row " << r;
    }
    EXPECT_EQ(SZArtFarbe(1, 0), QColor(0xFF, 0xCC, 0x00));
    EXPECT_EQ(SZArtFarbe(2, 1), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(SZArtFarbe(0, 4), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(SZArtFarbe(3, 2), QColor(0xFF, 0x33, 0x33));
    EXPECT_EQ(SZArtFarbe(3, 3), QColor(0x00, 0xFF, 0x00));
    // Grey cells of other kinds; white editable cells.
    EXPECT_EQ(Pixel(SZColPuls, 1, probe), SysColor(SystemColor::BtnFace));
    EXPECT_EQ(Pixel(SZColPuls, 6, probe), QColor(Qt::white));
    // The state list offers the tariff states.
    Click(SZColStatus, 2);
    ASSERT_NO_FATAL_FAILURE(ListOpen(Combo()));
    EXPECT_EQ(Combo()->count(), 8);
    EXPECT_EQ(Combo()->itemText(7), SZStatusText(9));
    MainForm->SetEingabe(0);
    ASSERT_NO_FATAL_FAILURE(ListClosed(Combo()));

    // A selected entry is drawn in the selection shades.
    Click(SZColNr, 2);
    EXPECT_EQ(Pixel(SZColNr, 2, probe), DisplayColor(SZArtFarbe(0, 1)));
    EXPECT_EQ(Pixel(SZColZeit, 2, probe), DisplayColor(Qt::white));
    EXPECT_EQ(Pixel(SZColZeit, 3, probe), QColor(Qt::white));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Grid());
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->tableInterface()->isRowSelected(2) || iface->tableInterface()->cellAt(2, SZColZeit)->state().selected);

    // The error text of the pulse is red; the texts read as the table shows them.
    EXPECT_EQ(SZ()[4].Code, 129);
    EXPECT_EQ(Accessible(SZColHinweis, 5), QStringLiteral(" ") + CheckText(129));
    const QRect hint = Grid()->CellRect(SZColHinweis, 5);
    const QImage img = View()->grab().toImage();
    bool red = false;
    for (int x = hint.left(); x < hint.right() && !red; ++x)
        for (int y = hint.top(); y < hint.bottom() && !red; ++y)
            red = img.pixelColor(x, y).red() > 200 && img.pixelColor(x, y).green() < 90 && img.pixelColor(x, y).blue() < 90;
    EXPECT_TRUE(red);
    EXPECT_EQ(Accessible(SZColArt, 5), SZArtText(1));
    EXPECT_EQ(Accessible(SZColZeit, 5), QStringLiteral("07:00:00"));
    EXPECT_EQ(Accessible(SZColImpuls, 5), QStringLiteral("00:00"));
    EXPECT_EQ(Accessible(SZColNr, 3), QStringLiteral("   3"));
    EXPECT_EQ(Accessible(SZColZeit, 0), tr_("Time") + QStringLiteral(" hh:mm:ss"));
}

TEST_F(SZTabTest, HoverCursorsAndTheListReactOnlyToTheUser)
{
    ASSERT_GE(ShowChannelWhere([](uint32_t k, const TDeviceInfo&) { return (k & KindBits::TypeColumn) != 0; }), 0);
    SZ() = {SZEntry(0, 1, {6, 0, 0}, Mo), SZEntry(2, 0, {8, 0, 0}, Tu)};
    Refresh();
    const auto hover = [](int col, int row, QPoint in = {-1, -1}) {
        const QRect r = Grid()->CellRect(col, row);
        QTest::mouseMove(View(), in.x() < 0 ? r.center() : r.topLeft() + in);
        QCoreApplication::processEvents();
        return View()->cursor();
    };
    EXPECT_EQ(hover(SZColNr, 1).shape(), ProgramCursor(CrHArrow).shape());
    EXPECT_EQ(hover(SZColArt, 3).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(MausNeueZeile, 1);
    EXPECT_EQ(Pixel(SZColZeit, 3, {2, 20}), QColor(0xC6, 0xD3, 0xEF)) << "the hovered New row";
    EXPECT_EQ(hover(SZColStatus, 2).shape(), Qt::ArrowCursor) << "a cycle's state";
    EXPECT_EQ(MausNeueZeile, 0);
    EXPECT_EQ(Pixel(SZColZeit, 3, {2, 20}), QColor(Qt::white));
    EXPECT_EQ(hover(SZColStatus, 1).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(hover(SZColWochentag, 1, Box(1)).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(hover(SZColWochentag, 1, {3 + 13 + 4, 12}).shape(), Qt::ArrowCursor) << "between two boxes";
    EXPECT_EQ(hover(SZColHinweis, 1).shape(), Qt::ArrowCursor);

    // Moving through the list with code changes nothing; only a choice does.
    Click(SZColStatus, 1);
    ASSERT_TRUE(Combo()->isVisible());
    Combo()->setCurrentIndex(0);
    EXPECT_EQ(SZ()[0].Zu, 1);
    EXPECT_EQ(AktEingabe, 3u);
    Choose(0);
    EXPECT_EQ(SZ()[0].Zu, 0);
    // Another field hides the list.
    Click(SZColArt, 1);
    ASSERT_TRUE(Combo()->isVisible());
    ASSERT_NO_FATAL_FAILURE(ListOpen(Combo()));
    Click(SZColZeit, 1, HourPart());
    EXPECT_FALSE(Combo()->isVisible());
    ASSERT_NO_FATAL_FAILURE(ListClosed(Combo()));
}

TEST_F(SZTabTest, SignallingTargetShowsNoTable)
{
    const int t = ShowChannelWhere([](uint32_t, const TDeviceInfo& info) {
        return (info.FlagsC & FlagC::SignalTargets) != 0 && info.Kanaele >= 2;
    });
    ASSERT_GE(t, 0);
    Data.Setting.Sk[1] = 2;
    AktKanal = 2;
    MainForm->AnsichtAktualisieren();
    EXPECT_FALSE(FrameSZTab->isVisible());
    AktKanal = 1;
    MainForm->AnsichtAktualisieren();
    EXPECT_TRUE(FrameSZTab->isVisible());
}

// Pictures of the table for a person to look at, in English and German:
// written only when PLEXA_SCREENSHOT_DIR names a folder.
TEST_F(SZTabTest, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("PLEXA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    const QDir dir(qEnvironmentVariable("PLEXA_SCREENSHOT_DIR"));
    for (const bool periods : {false, true}) {
        ASSERT_GE(ShowChannelWhere([periods](uint32_t k, const TDeviceInfo&) {
            return periods ? (k & KindBits::Periods) != 0
                           : (k & KindBits::Pulses) && (k & KindBits::Cycles) && (k & KindBits::TypeColumn);
        }), 0);
        if (periods) {
            TSchaltzeit a = SZEntry(3, 3, {22, 0, 0}, Mo | Tu | We);
            a.Fe = {5, 30, 0};
            TSchaltzeit b = SZEntry(3, 2, {12, 0, 0}, Fr);
            b.Fe = {13, 0, 0};
            b.Fd = Fr;
            SZ() = {a, b, SZEntry(3, 3, {7, 0, 0}, 0)};
        } else {
            TSchaltzeit pulse = SZEntry(1, 1, {7, 0, 30}, Mo | Tu | We | Th | Fr);
            pulse.Im = {0, 2, 0};
            TSchaltzeit cycle = SZEntry(2, 0, {8, 0, 0}, Sa);
            cycle.Pu = {0, 10, 0};
            cycle.Pa = {1, 0, 0};
            cycle.Ed = Su;
            cycle.En = {18, 0, 0};
            TSchaltzeit marked = SZEntry(0, 0, {22, 0, 0}, Mo | Tu | We | Th | Fr | Sa | Su);
            marked.GraphMark = Sa | Su;
            SZ() = {SZEntry(0, 1, {6, 0, 0}, Mo | Tu | We | Th | Fr), marked, pulse, cycle, SZEntry(0, 1, {9, 0, 0}, 0)};
            SZ()[0].Selected = 1;
        }
        Refresh();
        for (const auto& [sprache, code] : {std::pair{5, "en"}, std::pair{4, "de"}}) {
            Sprache = sprache;
            MainForm->SpracheUebersetzen();
            Refresh();
            const QString name = QStringLiteral("sztab_%1_%2.png").arg(periods ? "periods" : "kinds", code);
            EXPECT_TRUE(FrameSZTab->grab().save(dir.filePath(name)));
            EXPECT_TRUE(MainForm->grab().save(dir.filePath(QStringLiteral("main_") + name)));
            if (!periods) {
                Click(SZColArt, NewRow());
                ASSERT_NO_FATAL_FAILURE(ListOpen(Combo()));
                QWidget* popup = Combo()->view()->window();
                QPixmap shot = FrameSZTab->grab();
                QPainter(&shot).drawPixmap(Combo()->mapTo(FrameSZTab, QPoint(0, Combo()->height())), popup->grab());
                EXPECT_TRUE(shot.save(dir.filePath(QStringLiteral("sztab_combo_%1.png").arg(code))));
                MainForm->SetEingabe(0);
                ASSERT_NO_FATAL_FAILURE(ListClosed(Combo()));
                Click(SZColZeit, 3, SecondPart());
                EXPECT_TRUE(FrameSZTab->grab().save(dir.filePath(QStringLiteral("sztab_time_%1.png").arg(code))));
                MainForm->SetEingabe(0);
            }
        }
    }
}

} // namespace
