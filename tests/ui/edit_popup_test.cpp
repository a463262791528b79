// What the Edit menu and the shared edit popup offer, computed as each opens,
// over the kinds of table with the clipboard focus, the graph's range,
// selections and the formats on the clipboard.

#include "clipboard/clip_codec.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "graph/frame_szg.h"
#include "graph/graph_style.h"
#include "project/project_globals.h"
#include "project/project_defaults.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "menu_picks.h"
#include "shell/main_form.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <initializer_list>

namespace {

// The fixture adds nothing to ActiveMainWindowTest. Each test sets up the project, clipboard and
// editing state itself.
class EditPopupTest : public ActiveMainWindowTest {};

// Copy and Delete are not held here. The test checks them against CutCopyDelete after opening. The
// defaulted == lets EXPECT_EQ compare whole offers.
struct Offer {
    bool Paste = false;
    bool CutCopyDelete = false;
    bool SelectAll = false;
    bool operator==(const Offer&) const = default;
};

// Lets a failed EXPECT_EQ print all three states of both offers.
std::ostream& operator<<(std::ostream& os, const Offer& o)
{
    return os << "{paste " << o.Paste << ", cut/copy/delete " << o.CutCopyDelete << ", select all " << o.SelectAll
              << "}";
}

// The clipboard is replaced by one mime object carrying each given format with a one-byte payload.
// Only which formats are present matters to the menus. The clipboard takes ownership of the mime
// object.
void PutOnClipboard(std::initializer_list<ClipKind> kinds)
{
    auto* mime = new QMimeData;
    for (const ClipKind k : kinds)
        mime->setData(ClipFormatName(k), QByteArray("x"));
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Opens the menu as a user does and reads its items.
Offer Opened(QMenu* menu, const char* cut, const char* paste, const char* selectAll)
{
    // The menu is popped at a fixed point of the main window and waited for until shown. The
    // menu's own recomputation on opening has then run before any item is read.
    menu->popup(MainForm->mapToGlobal(QPoint(40, 40)));
    MenuOpen(menu);
    // An item is looked for in the menu first and then among the main window's children. One found
    // in neither counts as not offered.
    const auto item = [menu](const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); };
    const auto enabled = [&](const char* name) {
        QAction* a = item(name);
        if (a == nullptr)
            a = MainForm->findChild<QAction*>(QString::fromLatin1(name));
        return a != nullptr && a->isEnabled();
    };
    // Braces follow Offer's field order: Paste, then CutCopyDelete, then SelectAll. The argument
    // order of Opened differs from this.
    const Offer o{enabled(paste), enabled(cut), enabled(selectAll)};
    // Hidden and waited for, so that the next open starts from a closed menu.
    menu->hide();
    MenuClosed(menu, MainForm);
    return o;
}

// What is a label for SCOPED_TRACE. Menu and Popup are the offers expected from the Edit menu and
// from the shared popup.
struct MatrixCase {
    const char* What;
    uint32_t Kind; // ZwischenablageArt
    bool GraphRange; // AktEingabe 90
    bool Entries; // the program has switching and date entries
    bool Selected; // a switching entry is selected (and marked in the graph)
    std::initializer_list<ClipKind> Clipboard;
    Offer Menu;
    Offer Popup;
};

TEST_F(EditPopupTest, MenuAndPopupOfferWhatFitsTheFocusAndTheSelection)
{
    using K = ClipKind;
    // Each row is read as state in, then the two offers out. In "no table" the menu offers nothing
    // and the popup still offers Select All. In "switching entries, graph copy" there are no
    // entries, so the menu's Select All is off while Paste of the SZG format is on. In "tariff
    // package, programs on the clipboard" Paste is off because the TarifProg format does not fit
    // the focused kind.
    const MatrixCase cases[] = {
        {"no table", 0, false, true, false, {K::SZ}, {false, false, false}, {false, false, true}},
        {"switching entries, none selected", 1, false, true, false, {K::SZ}, {true, false, true}, {true, false, true}},
        {"switching entries, graph copy", 1, false, false, false, {K::SZG}, {true, false, false}, {true, false, true}},
        {"switching entries, one selected", 1, false, true, true, {K::DB}, {false, true, true}, {false, true, true}},
        {"date entries", 2, false, true, false, {K::DB}, {true, false, true}, {true, false, true}},
        {"date entries, none there", 2, false, false, false, {K::SZ}, {false, false, false}, {false, false, true}},
        {"date table focused, a switching entry selected", 2, false, true, true, {K::SZ}, {false, true, true},
            {false, true, true}},
        {"favourites", 3, false, false, false, {K::Fav}, {true, false, true}, {true, false, true}},
        {"summer/winter table", 4, false, false, false, {K::SoWi}, {true, false, true}, {true, false, true}},
        {"own astro table", 5, false, false, false, {K::Astro}, {true, false, true}, {true, false, true}},
        {"tariff programs", 6, false, false, false, {K::TarifProg}, {true, false, true}, {true, false, true}},
        {"tariff package", 7, false, false, false, {K::TarifPaket}, {true, false, true}, {true, false, true}},
        {"tariff package, programs on the clipboard", 7, false, false, false, {K::TarifProg}, {false, false, true},
            {false, false, true}},
        {"graph range over entries", 1, true, true, true, {K::SZG}, {true, true, true}, {true, true, true}},
        {"graph range over nothing", 1, true, true, false, {K::SZ}, {false, false, true}, {false, false, true}},
    };
    // Each case starts from a new device-43 project with channel 1 and program 1 current, so that
    // no entries, selections or editing state leak from one case into the next.
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewProjectFor(43);
        AktKanal = 1;
        AktProgramm = 1;
        // Program 1 gets one switching entry at 6:00 and one new date entry. Cases without Entries
        // keep the lists the new project left.
        if (c.Entries) {
            TSchaltzeit e;
            e.Zu = 1;
            e.Ze = TZeit{6, 0, 0};
            e.We = 0x02;
            Data.K[1].P[1].SZ = {e};
            Data.K[1].P[1].DB = {NewDBEntry()};
        }
        // Selections are cleared for every case. A selected case then marks its entry both as a
        // selected row and in the graph.
        ClearAllSelections();
        if (c.Selected) {
            Data.K[1].P[1].SZ[0].Selected = 1;
            Data.K[1].P[1].SZ[0].GraphMark = 1;
        }
        PutOnClipboard(c.Clipboard);
        ZwischenablageArt = c.Kind;
        // The focus kind and graph range are set last, and both menus read them only as they open.
        AktEingabe = c.GraphRange ? GraphCode::Bereich : 0;
        EXPECT_EQ(Opened(MainForm->EditMenuActions().Menu, "MenuCut", "MenuPaste", "MenuSelectAll"), c.Menu)
            << "Edit menu";
        EXPECT_EQ(Opened(MainForm->ClipboardCommands()->EditPopup(), "PopupCut", "PopupPaste", "PopupSelectAll"),
            c.Popup)
            << "edit popup";
        // Copy and Delete follow Cut in both.
        for (const char* name : {"MenuCopy", "MenuDelete"})
            EXPECT_EQ(MainForm->findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), c.Menu.CutCopyDelete)
                << name;
        // Copy and Delete are read after both menus have opened and closed, so their states are
        // those computed at opening.
        for (const char* name : {"PopupCopy", "PopupDelete"})
            EXPECT_EQ(MainForm->ClipboardCommands()->EditPopup()->findChild<QAction*>(QString::fromLatin1(name))
                          ->isEnabled(),
                c.Popup.CutCopyDelete)
                << name;
        // The graph range is reset so that the next case, and later tests, start without it.
        AktEingabe = 0;
    }
}

// Copy Program and Paste Program follow the weekly program flag and the
// program formats on the clipboard.
TEST_F(EditPopupTest, ProgramCopyFollowsTheDeviceAndTheClipboard)
{
    struct Case {
        int Device;
        std::initializer_list<ClipKind> Clipboard;
        bool Copy, Paste;
    };
    // Device 43 with ProgK offers both items. Device 43 with only SZ offers Copy but not Paste,
    // since no program format is present. Device 10 lacks the weekly flag and offers neither, even
    // with ProgA on the clipboard.
    for (const Case c : {Case{43, {ClipKind::ProgK}, true, true}, Case{43, {ClipKind::SZ}, true, false},
             Case{10, {ClipKind::ProgA}, false, false}}) {
        SCOPED_TRACE(c.Device);
        NewProjectFor(c.Device);
        // Ties the expected Copy state to the weekly-entries flag. A case with an unsuitable
        // device stops here instead of failing on the menu.
        ASSERT_EQ((DeviceInfo.FlagsB & FlagB::WeeklyEntries) != 0, c.Copy);
        PutOnClipboard(c.Clipboard);
        // The menu is opened only so that it computes its items. What this test checks is the two
        // program actions.
        const Offer ignored = Opened(MainForm->EditMenuActions().Menu, "MenuCut", "MenuPaste", "MenuSelectAll");
        (void)ignored;
        EXPECT_EQ(MainForm->EditMenuActions().CopyProgram->isEnabled(), c.Copy);
        EXPECT_EQ(MainForm->EditMenuActions().PasteProgram->isEnabled(), c.Paste);
    }
}

// The popup's items, clicked, act on the selected rows as the menu's do.
TEST_F(EditPopupTest, PopupCommandsWorkOnTheSelectedRows)
{
    // Program 0 of channel 1 gets three switching entries, at 6:00, 7:00 and 8:00.
    // SeiteAktualisieren makes the page's table show them.
    NewProjectFor(43);
    AktKanal = 1;
    AktProgramm = 0;
    ZwischenablageArt = 1;
    TSchaltzeit e;
    e.Zu = 1;
    e.We = 0x02;
    for (int h : {6, 7, 8}) {
        e.Ze = TZeit{h, 0, 0};
        Data.K[1].P[0].SZ.push_back(e);
    }
    MainForm->SeiteAktualisieren();
    QMenu* popup = MainForm->ClipboardCommands()->EditPopup();
    // Shows the popup through the commands' own show method, then clicks the named item as a user
    // does.
    const auto choose = [popup](const char* name) {
        MainForm->ClipboardCommands()->EditPopupZeigen(MainForm->mapToGlobal(QPoint(40, 40)));
        ClickMenuItem({popup}, popup->findChild<QAction*>(QString::fromLatin1(name)), MainForm);
    };
    choose("PopupSelectAll");
    EXPECT_EQ(Data.K[1].P[0].SZ[2].Selected, 1);
    // With entry 0 deselected, Cut removes the other two and leaves one. Paste puts them back,
    // making 3.
    Data.K[1].P[0].SZ[0].Selected = 0;
    choose("PopupCut");
    ASSERT_EQ(Data.K[1].P[0].SZ.size(), 1u);
    choose("PopupPaste");
    EXPECT_EQ(Data.K[1].P[0].SZ.size(), 3u);
    SelectSZRange(0, 0, true);
    // Delete after SelectSZRange removes one entry, taking the count from 3 to 2.
    choose("PopupDelete");
    EXPECT_EQ(Data.K[1].P[0].SZ.size(), 2u);
}

} // namespace
