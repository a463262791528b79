// Copy Program and Paste Program through the Edit menu and their dialog.

#include "clipboard/clip_codec.h"
#include "clipboard/clip_copy.h"
#include "dialog_input.h"
#include "dialogs/form_copy_program.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "modal_driver.h"
#include "project/project_globals.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "test_entries.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>

namespace {

// Drives the Copy Program dialog through the main window's Edit actions, and reads its controls by
// object name.
class CopyProgramTest : public ActiveMainWindowTest {
protected:
    // Finds an action of the main window by object name; a wrong name yields null.
    static QAction* Action(const char* name) { return MainForm->findChild<QAction*>(QString::fromLatin1(name)); }
    // The clipboard port of the main window's clipboard commands, which the dialog is given to
    // read from and write to.
    static ClipboardPort& Clipboard() { return MainForm->ClipboardCommands()->Clipboard(); }
    // A point entry at hour:00 in channel position 1, with the weekday byte we passed through
    // unchanged.
    static TSchaltzeit Point(int hour, uint8_t we) { return SZEntry(SZKindPoint, 1, TZeit {hour, 0, 0}, we); }
    // What the dialog shows: the checked scope, which radio buttons are
    // enabled, which lists are shown.
    struct Shown {
        QString Checked;
        bool RadiosEnabled = false;
        bool ChannelList = false;
        bool ProgramList = false;
        QString Caption;
        QString Button;
        // Defaulted comparison over every field, so one EXPECT_EQ checks the whole look and prints
        // both sides.
        bool operator==(const Shown&) const = default;
    };
    // Checked names whichever of the three radios is checked. Each pass overwrites RadiosEnabled,
    // so it ends as the enabled state of TntRadioButtonP. The two list flags come from visibility,
    // not from enabled state.
    static Shown Look(QWidget* modal)
    {
        Shown s;
        for (const char* name : {"TntRadioButtonA", "TntRadioButtonK", "TntRadioButtonP"}) {
            auto* b = Child<QRadioButton>(modal, name);
            if (b->isChecked())
                s.Checked = QString::fromLatin1(name);
            s.RadiosEnabled = b->isEnabled();
        }
        s.ChannelList = Child<QComboBox>(modal, "TntComboBoxK")->isVisible();
        s.ProgramList = Child<QComboBox>(modal, "TntComboBoxP")->isVisible();
        s.Caption = modal->windowTitle();
        s.Button = Child<QAbstractButton>(modal, "TntBitBtnExecute")->text();
        return s;
    }
};

// The dialog opens in copy mode on program scope. Each scope is clicked in turn, and each click is
// recorded.
TEST_F(CopyProgramTest, AProgramCopiedFromOneChannelPastesIntoAnotherChannelAndProgram)
{
    NewProjectFor(43);
    Data.K[1].P[0].SZ = {Point(6, 0x80), Point(18, 0x7C)};
    ModalDriver driver;
    std::vector<Shown> seen;
    driver.Then([&](QWidget* modal) {
        seen.push_back(Look(modal));
        for (const char* scope : {"TntRadioButtonA", "TntRadioButtonK", "TntRadioButtonP"}) {
            ClickButton(Child<QAbstractButton>(modal, scope));
            seen.push_back(Look(modal));
        }
        PickByMouse(Child<QComboBox>(modal, "TntComboBoxK"), 0);
        PickByMouse(Child<QComboBox>(modal, "TntComboBoxP"), 0);
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnExecute"));
    });
    AktKanal = 1;
    AktProgramm = 0;
    Action("MenuCopyProgram")->trigger();
    ASSERT_TRUE(driver.Done());
    // In program scope both the channel and the program list show, and the three radios can be
    // changed.
    const Shown copy {"TntRadioButtonP", true, true, true, QStringLiteral("Copy Program"), QStringLiteral("Copy")};
    // Four looks: the opening one plus one after each of the three scope clicks.
    ASSERT_EQ(seen.size(), 4U);
    EXPECT_EQ(seen[0], copy) << "a program, as designed";
    EXPECT_EQ(seen[1], (Shown {"TntRadioButtonA", true, false, false, copy.Caption, copy.Button}));
    EXPECT_EQ(seen[2], (Shown {"TntRadioButtonK", true, true, false, copy.Caption, copy.Button}));
    EXPECT_EQ(seen[3], copy);
    EXPECT_TRUE(ClipHasFormat(Clipboard(), ClipKind::ProgP));
    EXPECT_EQ(ProjektGeaendert, 0) << "copying changes nothing";

    // The Edit menu offers the paste now.
    MainForm->ClipboardCommands()->EditMenuAktualisieren();
    EXPECT_TRUE(Action("MenuPasteProgram")->isEnabled());
    // In paste mode the target is chosen: list entry 2, which is channel 3, and program list entry
    // 5.
    driver.Then([&](QWidget* modal) {
        seen.push_back(Look(modal));
        PickByMouse(Child<QComboBox>(modal, "TntComboBoxK"), 2); // channel 3
        PickByMouse(Child<QComboBox>(modal, "TntComboBoxP"), 5);
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnExecute"));
    });
    Action("MenuPasteProgram")->trigger();
    ASSERT_TRUE(driver.Done());
    // On paste the radios are disabled, because the scope comes from what the clipboard holds.
    EXPECT_EQ(seen.back(), (Shown {"TntRadioButtonP", false, true, true, QStringLiteral("Paste Program"), QStringLiteral("Paste")}));
    EXPECT_EQ(Data.K[3].P[5].SZ, Data.K[1].P[0].SZ);
    // Channel 2's program 5 stays empty, so the paste reached only the channel that was picked.
    EXPECT_TRUE(Data.K[2].P[5].SZ.empty());
    EXPECT_EQ(ProjektGeaendert, 1);
    EXPECT_TRUE(messages_.isEmpty());
}

// The clipboard decides the paste scope; all channels before one channel
// before one program.
TEST_F(CopyProgramTest, ThePasteScopeFollowsTheClipboard)
{
    NewProjectFor(43);
    struct Case {
        const char* what;
        std::vector<ClipKind> kinds;
        Shown shown;
    };
    const QString caption = QStringLiteral("Paste Program");
    const QString button = QStringLiteral("Paste");
    // Each case puts every listed format on the clipboard at once. The dialog shows the widest one
    // present, so ProgP together with ProgA opens in all-channels scope with neither list shown.
    const Case cases[] = {
        {"all channels", {ClipKind::ProgP, ClipKind::ProgA}, {"TntRadioButtonA", false, false, false, caption, button}},
        {"one channel", {ClipKind::ProgP, ClipKind::ProgK}, {"TntRadioButtonK", false, true, false, caption, button}},
        {"one program", {ClipKind::ProgP}, {"TntRadioButtonP", false, true, true, caption, button}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* mime = new QMimeData;
        for (const ClipKind kind : c.kinds) {
            // Each format's bytes are made by the real copy functions into a throwaway
            // MemoryClipboard. They are then gathered into one QMimeData, so the system clipboard
            // carries several formats together.
            MemoryClipboard source;
            if (kind == ClipKind::ProgA)
                ClipCopyProgA(source);
            else if (kind == ClipKind::ProgK)
                ClipCopyProgK(source, 1);
            else
                ClipCopyProgP(source, 1, 0);
            mime->setData(ClipFormatName(kind), source.Get(ClipFormatName(kind)));
        }
        // The clipboard takes ownership of mime, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
        ModalDriver driver;
        Shown shown;
        driver.Then([&](QWidget* modal) {
            shown = Look(modal);
            ClickButton(Child<QAbstractButton>(modal, "TntBitBtnClose"));
        });
        // Kopieren set to false opens the dialog for pasting. The Close button answers
        // ResultAbort.
        FormCopyProgram->Kopieren = false;
        EXPECT_EQ(FormCopyProgram->Zeigen(Clipboard()), TFormCopyProgram::ResultAbort);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(shown, c.shown);
    }

    // Nothing of ours on the clipboard: the dialog does not open at all.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    ModalDriver none;
    // With only text on the clipboard, the paste command opens no modal window at all.
    Action("MenuPasteProgram")->trigger();
    EXPECT_TRUE(none.Seen.isEmpty()) << none.Seen.join(u',').toStdString();
    FormCopyProgram->Kopieren = false;
    // Called directly, Zeigen still answers ResultAbort without showing the form or changing the
    // project.
    EXPECT_EQ(FormCopyProgram->Zeigen(Clipboard()), TFormCopyProgram::ResultAbort);
    EXPECT_FALSE(FormCopyProgram->isVisible());
    EXPECT_EQ(ProjektGeaendert, 0);
    // Escape or the close box answer 2.
    FormCopyProgram->Kopieren = true;
    ModalDriver escape;
    // Escape on the dialog closes it, which Zeigen reports as ResultClosed rather than
    // ResultAbort.
    escape.Then([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(FormCopyProgram->Zeigen(Clipboard()), TFormCopyProgram::ResultClosed);
}

// A program with a period pasted into program 1 of a device that keeps its
// time ranges there: the period is refused as the clipboard paste refuses
// it, and the user hears of it.
TEST_F(CopyProgramTest, APastedProgramFollowsTheClipboardsRefusals)
{
    NewProjectFor(72);
    // A period entry from 20:00 to 23:00. Fe holds its end time.
    TSchaltzeit period = SZEntry(SZKindPeriod, 3, TZeit {20, 0, 0}, 0x80);
    period.Fe = TZeit {23, 0, 0};
    Data.K[1].P[0].SZ = {period};
    // The program is copied straight through the codec, so only the paste goes through the dialog.
    ASSERT_TRUE(ClipCopyProgP(Clipboard(), 1, 0));
    // Program 1's time range is kept, to show that the refused paste left it as it was.
    const TZeit se = Data.K[1].P[1].SE;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        // Only the program list is picked; the channel list keeps the one the dialog opened with.
        PickByMouse(Child<QComboBox>(modal, "TntComboBoxP"), 1);
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnExecute"));
    });
    Action("MenuPasteProgram")->trigger();
    ASSERT_TRUE(driver.Done());
    EXPECT_TRUE(Data.K[1].P[1].SZ.empty());
    EXPECT_EQ(Data.K[1].P[1].SE, se);
    EXPECT_EQ(messages_, QList<int> {52});
}

// The channel list: at most 20 lines at a time, signal targets in light
// red, extension channels in light green, other channels white.
TEST_F(CopyProgramTest, TheChannelListShowsItsChannelsKinds)
{
    const int many = 37; // 100 channels
    const int signalling = 34; // two channels that can signal to each other
    struct Look {
        int visible = 0;
        int count = 0;
        std::vector<QColor> colours;
    };
    // Opens the dialog in copy mode and records the channel list's visible-line limit, its count
    // and each item's background colour. Then it closes the dialog with Close.
    const auto look = [](Look& l) {
        ModalDriver driver;
        driver.Then([&l](QWidget* modal) {
            auto* list = Child<QComboBox>(modal, "TntComboBoxK");
            l.visible = list->maxVisibleItems();
            l.count = list->count();
            for (int i = 0; i < list->count(); ++i)
                l.colours.push_back(list->itemData(i, Qt::BackgroundRole).value<QColor>());
            ClickButton(Child<QAbstractButton>(modal, "TntBitBtnClose"));
        });
        FormCopyProgram->Kopieren = true;
        EXPECT_EQ(FormCopyProgram->Zeigen(MainForm->ClipboardCommands()->Clipboard()), TFormCopyProgram::ResultAbort);
        EXPECT_TRUE(driver.Done());
    };
    NewProjectFor(many);
    Look big;
    look(big);
    EXPECT_EQ(big.count, KanalAnzahl());
    ASSERT_EQ(KanalAnzahl(), 100);
    EXPECT_EQ(big.visible, 20);
    const int mainChannels = DeviceChannels(DeviceInfo.Typ);
    for (int i = 0; i < big.count; ++i)
        EXPECT_EQ(big.colours[i], KanalIndex(i + 1) > mainChannels ? QColor(192, 220, 192) : QColor(Qt::white)) << i;

    NewProjectFor(signalling);
    ASSERT_NE(DeviceInfo.FlagsC & FlagC::SignalTargets, 0U);
    Data.Setting.Sk[1] = 2; // channel 1 signalling to channel 2
    Look target;
    look(target);
    ASSERT_GE(target.count, 2);
    EXPECT_EQ(target.colours[0], QColor(Qt::white));
    // Channel 1 signals to channel 2, so item 1, which is channel 2, is light red, while the
    // signalling channel itself stays white.
    EXPECT_EQ(target.colours[1], QColor(255, 96, 96));
}

} // namespace
