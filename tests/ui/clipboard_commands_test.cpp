// The Edit menu's clipboard commands, driven by their keys on the main
// window, on the table that has the clipboard focus.

#include "clipboard/clip_codec.h"
#include "devices/device_info.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/selections.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "menu_picks.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace {

// Runs on the main window once it is active and has the keyboard, so the keys below reach the Edit
// commands just as a user's keys would.
class ClipboardCommandsTest : public ActiveMainWindowTest {
protected:
    // Hides UiTest::NewProjectFor. After the base call it puts the cursor on channel 1, program 0,
    // gives the switching-entry table the clipboard focus, empties the undo ring and clears the
    // changed flag. Each test, and each device switch inside a test, then starts unchanged, so
    // ProjektGeaendert counts only what the keys did.
    static void NewProjectFor(int device)
    {
        UiTest::NewProjectFor(device);
        AktKanal = 1;
        AktProgramm = 0;
        ZwischenablageArt = ClipFocus::SwitchingEntries;
        UndoReset();
        ProjektGeaendert = 0;
    }
    // Sends the key to the main window itself, with Ctrl unless told otherwise. Delete is pressed
    // with Qt::NoModifier.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(MainForm, key, modifiers);
    }
    // Looks on the system clipboard for the format named for kind. Null MIME data counts as the
    // format being absent.
    static bool ClipboardHas(ClipKind kind)
    {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        return mime != nullptr && mime->hasFormat(ClipFormatName(kind));
    }
};

// A switching entry of type ty at time ze. Every other field is fixed, so entries in a test differ
// only in type and time.
TSchaltzeit Entry(uint8_t ty, TZeit ze)
{
    TSchaltzeit e;
    e.Ty = ty;
    e.Zu = 1;
    e.Ze = ze;
    e.We = 0x80;
    e.Pu = e.Pa = TZeit {0, 1, 0};
    e.En = TZeit {20, 0, 0};
    e.Ed = 0x80;
    return e;
}

// Two entries are copied with Ctrl+A then Ctrl+C, then pasted into a fresh project of device 1.
// There only one entry lands, message 52 is shown, and a single undo removes the paste.
TEST_F(ClipboardCommandsTest, CopyPasteRefusalAndOneUndo)
{
    NewProjectFor(43);
    Data.K[1].P[0].SZ = {Entry(0, TZeit {6, 0, 0}), Entry(2, TZeit {8, 0, 0})};
    Key(Qt::Key_C);
    EXPECT_FALSE(ClipboardHas(ClipKind::SZ)) << "nothing selected, nothing copied";
    Key(Qt::Key_A);
    EXPECT_TRUE(AnySZSelected());
    Key(Qt::Key_C);
    EXPECT_TRUE(ClipboardHas(ClipKind::SZ));
    EXPECT_EQ(ProjektGeaendert, 0);

    NewProjectFor(1); // points only
    ZwischenablageArt = ClipFocus::DateEntries;
    Key(Qt::Key_V);
    EXPECT_TRUE(Data.K[1].P[0].SZ.empty()) << "switching entries do not paste into the date table";
    EXPECT_TRUE(messages_.isEmpty());

    ZwischenablageArt = ClipFocus::SwitchingEntries;
    Key(Qt::Key_V);
    ASSERT_EQ(Data.K[1].P[0].SZ.size(), 1U);
    EXPECT_EQ(messages_, QList<int> {52});
    EXPECT_EQ(ProjektGeaendert, 1);
    Undo();
    EXPECT_TRUE(Data.K[1].P[0].SZ.empty()) << "one undo takes the paste back";
}

// Cutting row 1 of the rows 6:00, 7:00 and 8:00 leaves 6:00 and 8:00, so the new second row holds
// 8:00. Delete then removes row 0. With favourites focused, a copy from slot 3 pastes into the
// slot selected at paste time, here slot 6.
TEST_F(ClipboardCommandsTest, CutAndDeleteTakeTheSelectedRows)
{
    NewProjectFor(43);
    Data.K[1].P[0].SZ = {Entry(0, TZeit {6, 0, 0}), Entry(0, TZeit {7, 0, 0}), Entry(0, TZeit {8, 0, 0})};
    SelectSZRange(1, 1, true);
    Key(Qt::Key_X);
    ASSERT_EQ(Data.K[1].P[0].SZ.size(), 2U);
    EXPECT_EQ(Data.K[1].P[0].SZ[1].Ze, (TZeit {8, 0, 0}));
    EXPECT_TRUE(ClipboardHas(ClipKind::SZ));
    SelectSZRange(0, 0, true);
    Key(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_EQ(Data.K[1].P[0].SZ.size(), 1U);

    Data.Fav[3].Name = QStringLiteral("Bergen");
    Data.Fav[3].Selected = 1;
    ZwischenablageArt = ClipFocus::Favourites;
    Key(Qt::Key_C);
    Data.Fav[3].Selected = 0;
    Data.Fav[6].Selected = 1;
    Key(Qt::Key_V);
    EXPECT_EQ(Data.Fav[6].Name, QStringLiteral("Bergen"));
    EXPECT_TRUE(messages_.isEmpty());
}

// What the menu showed when it last opened binds no key: an item it showed
// disabled stays disabled after it closes, and a key asks afresh when it is
// pressed.
TEST_F(ClipboardCommandsTest, KeysAskAtTheMomentTheMenuShowedWhenItOpened)
{
    NewProjectFor(43);
    Data.K[1].P[0].SZ = {Entry(0, TZeit {6, 0, 0})};
    // The Edit menu and its actions, read back after the menu closes to see what it left them as.
    const TEditMenuActions menu = MainForm->EditMenuActions();
    menu.Menu->popup(MainForm->mapToGlobal(QPoint(20, 20)));
    ASSERT_NO_FATAL_FAILURE(MenuOpen(menu.Menu));
    EXPECT_FALSE(menu.Copy->isEnabled());
    menu.Menu->hide();
    ASSERT_NO_FATAL_FAILURE(MenuClosed(menu.Menu, MainForm));
    EXPECT_FALSE(menu.Copy->isEnabled()) << "closing the menu enables nothing";
    EXPECT_FALSE(menu.Delete->isEnabled());

    // Selected since: the key copies, though the item is still shown off.
    SelectSZRange(0, 0, true);
    // The entry was selected after the menu closed, yet the key copies. The action's shown state
    // is not what decides.
    Key(Qt::Key_C);
    EXPECT_TRUE(ClipboardHas(ClipKind::SZ));
    Key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(Data.K[1].P[0].SZ.empty());
}

// The five availability flags are checked as the table content, selection, clipboard formats and
// focus change. MemoryClipboard stands in for the system clipboard, so only the formats Put here
// are present.
TEST_F(ClipboardCommandsTest, EditMenuOffersWhatFitsTheFocus)
{
    NewProjectFor(43);
    MemoryClipboard clipboard;
    EXPECT_EQ(EditAvailable(clipboard), (TEditAvailability {false, false, false, true, false}));
    Data.K[1].P[0].SZ = {Entry(0, TZeit {6, 0, 0})};
    clipboard.Put(ClipFormatName(ClipKind::SZG), "x");
    EXPECT_EQ(EditAvailable(clipboard), (TEditAvailability {true, false, true, true, false}));
    SelectSZRange(0, 0, true);
    clipboard.Put(ClipFormatName(ClipKind::ProgK), "x");
    EXPECT_EQ(EditAvailable(clipboard), (TEditAvailability {false, true, true, true, true}));
    ZwischenablageArt = ClipFocus::TariffPackage;
    clipboard.Put(ClipFormatName(ClipKind::TarifPaket), "x");
    EXPECT_EQ(EditAvailable(clipboard), (TEditAvailability {true, true, true, true, false}));
    NewProjectFor(10); // a light sensor without switching programs: no program copy
    EXPECT_FALSE(EditAvailable(clipboard).CopyProgram);
}

} // namespace
