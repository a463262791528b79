// The options dialog: project texts through Extras > Options..., the
// program's settings through Extras > Settings PC Software, and the language
// change that retranslates every open window.

#include "dialog_input.h"
#include "dialogs/form_option.h"
#include "dialogs/form_sort.h"
#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "graph/frame_szg.h"
#include "io/ansi_codec.h"
#include "io/settings.h"
#include "modal_driver.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/status_bar.h"
#include "texts/translation.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

class OptionsDialogTest : public ActiveMainWindowTest {
protected:
    // Triggers the main window's menu action with this object name. The dialog it opens is walked
    // by the test's ModalDriver, so the call returns only after the queued action has closed the
    // dialog.
    static void Open(const char* action) { MainForm->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    static QTabWidget* Pages(QWidget* modal) { return Child<QTabWidget>(modal, "TntPageControlOption"); }
    // Clicks the tab of the sheet, as a user chooses a page.
    static void ClickTab(QWidget* modal, const char* sheet)
    {
        // Clicks the centre of the sheet's tab, so the page changes the way it does for a user
        // rather than through setCurrentIndex.
        QTabWidget* pages = Pages(modal);
        const int i = pages->indexOf(Child<QWidget>(modal, sheet));
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(i).center());
    }
    static QStringList VisibleTabs(QWidget* modal)
    {
        // Lists the pages whose tab can be seen. The project options and the program settings
        // share one page control and show different pages of it.
        QStringList tabs;
        for (int i = 0; i < Pages(modal)->count(); ++i)
            if (Pages(modal)->isTabVisible(i))
                tabs << Pages(modal)->widget(i)->objectName();
        return tabs;
    }
    // The first device type whose channels carry a device name (or carry
    // none), tariff or not.
    static int DeviceWithDeviceNames(bool tariff, bool names = true, int channels = 3)
    {
        // Goes through the device types up to 76, skipping unknown ones, and returns the first
        // whose flags match both names and tariff and that has at least the given number of
        // channels. It returns -1 when none matches, which the tests reject with ASSERT_GE.
        for (int t = 0; t <= 76; ++t) {
            if (!IsKnownDevice(t))
                continue;
            TDeviceInfo info;
            BuildDeviceInfo(t, info);
            if (((info.FlagsA & FlagA::ChannelDeviceNames) != 0) == names
                && ((info.FlagsA & FlagA::Tariff) != 0) == tariff
                && info.Kanaele >= channels)
                return t;
        }
        return -1;
    }
};

TEST_F(OptionsDialogTest, ProjectTextsAreStoredOnOkAndAChangedTextMarksTheProject)
{
    NewProjectFor(43);
    // The customer text is set before the dialog opens, so the checks below can show that a page
    // not typed in keeps its text.
    ProjektInfo.Ku = QStringLiteral("Old customer");
    ModalDriver driver;
    QStringList tabs;
    driver.Then([&](QWidget* modal) {
        tabs = VisibleTabs(modal);
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Project Options"));
        // The focus within the dialog, whether or not the window system has made
        // it the active window yet.
        EXPECT_EQ(modal->focusWidget(), Child<QLineEdit>(modal, "TntEditName")) << "the title takes the focus";
        // The title is typed while the dialog has just opened, checking that it takes typing at
        // once without a click.
        TypeText(Child<QLineEdit>(modal, "TntEditName"), QStringLiteral("Hall \u00c4"));
        TypeText(Child<QPlainTextEdit>(modal, "TntMemoBeschreibung"), QStringLiteral("line 1\nline 2"));
        ClickTab(modal, "TntTabSheetKanal");
        // The driver passes the options dialog itself, so the modal window can be cast to
        // TFormOption to reach its channel edits.
        QLineEdit* name2 = static_cast<TFormOption*>(modal)->KanalNameEdit(2);
        QTest::mouseClick(name2, Qt::LeftButton);
        TypeText(name2, QStringLiteral("Stairs"));
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnOK"));
    });
    Open("MenuOptions");
    // Done means the queued action really ran on the dialog before Open returned.
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(tabs, (QStringList {QStringLiteral("TntTabSheetProjekt"), QStringLiteral("TntTabSheetKunde"),
                        QStringLiteral("TntTabSheetErsteller"), QStringLiteral("TntTabSheetKanal")}));
    // The title is stored in the program's ANSI encoding, and the description is stored split into
    // one entry per line.
    EXPECT_EQ(ProjektInfo.Na, AnsiCodec::Encode(QStringLiteral("Hall \u00c4")));
    EXPECT_EQ(ProjektInfo.Be, (QStringList {QStringLiteral("line 1"), QStringLiteral("line 2")}));
    EXPECT_EQ(ProjektInfo.Kanalname[2], QStringLiteral("Stairs"));
    EXPECT_EQ(ProjektInfo.Ku, QStringLiteral("Old customer"));
    // ProjektGeaendert was left unset at the start, so the 1 here comes from the texts that were
    // changed.
    EXPECT_EQ(ProjektGeaendert, 1) << "a changed text asks to be saved";

    struct Case {
        const char* what;
        const char* button;
        bool type;
        int result;
    };
    // Neither OK without a change nor Cancel after typing may mark the project as changed or store
    // the typed customer text; only the dialog's result tells the two apart.
    const Case cases[] = {
        {"OK without a change", "TntBitBtnOK", false, TFormOption::ResultOk},
        {"Cancel after typing", "TntBitBtnAbort", true, TFormOption::ResultAbort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjektGeaendert = 0;
        // The action captures the case by reference. That is sound because the driver runs it
        // inside the Open call of the same loop pass.
        driver.Then([&](QWidget* modal) {
            ClickTab(modal, "TntTabSheetKunde");
            if (c.type)
                TypeText(Child<QLineEdit>(modal, "TntEditKunde"), QStringLiteral(" new"));
            ClickButton(Child<QAbstractButton>(modal, c.button));
        });
        Open("MenuOptions");
        ASSERT_TRUE(driver.Done());
        EXPECT_EQ(FormOption->result(), c.result);
        EXPECT_EQ(ProjektInfo.Ku, QStringLiteral("Old customer"));
        EXPECT_EQ(ProjektGeaendert, 0);
    }
    // Escape ends the dialog with ResultClosed, which is different from the ResultAbort of the
    // Cancel button.
    driver.Then([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    Open("MenuOptions");
    EXPECT_EQ(FormOption->result(), TFormOption::ResultClosed);
}

// Texts end 10 pixels inside their control; a memo keeps six lines.
TEST_F(OptionsDialogTest, ATextThatDoesNotFitIsTakenBackAtOnce)
{
    NewProjectFor(43);
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        auto* title = Child<QLineEdit>(modal, "TntEditName");
        // Typing 200 letters checks that the edit takes back every character that would go past
        // its limit.
        TypeText(title, QString(200, u'W'));
        const QFontMetrics fm(modal->font());
        EXPECT_LT(fm.horizontalAdvance(title->text()), title->width() - 10);
        // One more W would pass the limit, which shows that the field was filled up to it and not
        // cut short earlier.
        EXPECT_GT(fm.horizontalAdvance(title->text() + u'W'), title->width() - 10 - 1) << "filled up to the limit";
        auto* memo = Child<QPlainTextEdit>(modal, "TntMemoBeschreibung");
        // Eight lines are typed, but the memo takes back whatever starts a seventh line.
        TypeText(memo, QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6\n")) << "a seventh line is taken back";
        // Moving up a line and typing there checks the width limit on an inner line as well as on
        // the last one.
        QTest::keyClick(memo, Qt::Key_Up);
        TypeText(memo, QString(200, u'M'));
        for (const QString& line : memo->toPlainText().split(u'\n'))
            EXPECT_LT(fm.horizontalAdvance(line), memo->width() - 10);
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnOK"));
    });
    Open("MenuOptions");
    ASSERT_TRUE(driver.Done());
    // After OK the description is stored as six lines.
    EXPECT_EQ(ProjektInfo.Be.size(), 6);
}

// A text control's own undo never reaches behind its newest change: its
// memory is emptied after every change, so Ctrl+Z cannot bring back an
// older text (the limits above take back a change themselves).
TEST_F(OptionsDialogTest, TheTextControlsKeepNoUndoMemory)
{
    NewProjectFor(43);
    struct Case {
        const char* sheet;
        const char* control; // empty: the name of channel 1
    };
    const Case cases[] = {
        {"TntTabSheetProjekt", "TntEditName"},
        {"TntTabSheetProjekt", "TntMemoBeschreibung"},
        {"TntTabSheetKunde", "TntEditKunde"},
        {"TntTabSheetKunde", "TntMemoKundeAdresse"},
        {"TntTabSheetErsteller", "TntEditErsteller"},
        {"TntTabSheetErsteller", "TntMemoErstellerAdresse"},
        {"TntTabSheetKanal", ""},
    };
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        for (const Case& c : cases) {
            SCOPED_TRACE(*c.control != 0 ? c.control : "channel name");
            ClickTab(modal, c.sheet);
            QWidget* control = *c.control != 0 ? Child<QWidget>(modal, c.control)
                                               : static_cast<TFormOption*>(modal)->KanalNameEdit(1);
            ASSERT_NE(control, nullptr);
            // Typing "AB", moving left and typing "C" gives "ACB". A control with its own undo
            // would then return to "AB", so "ACB" after Ctrl+Z shows that it keeps no undo memory.
            QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
            TypeText(control, QStringLiteral("AB"));
            QTest::keyClick(control, Qt::Key_Left);
            TypeText(control, QStringLiteral("C"));
            QTest::keySequence(control, QKeySequence::Undo);
            const auto* line = qobject_cast<QLineEdit*>(control);
            // The cases mix line edits and memos, so the text is read in whichever way fits the
            // control found.
            const QString text = line != nullptr ? line->text() : static_cast<QPlainTextEdit*>(control)->toPlainText();
            EXPECT_EQ(text, QStringLiteral("ACB"));
        }
        // The dialog is cancelled, so none of the typed text is stored.
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnAbort"));
    });
    Open("MenuOptions");
    EXPECT_TRUE(driver.Done());
}

// Enter in a channel name gives a channel without a device name the typed
// name, whether or not the device shows the device names.
TEST_F(OptionsDialogTest, EnterInAChannelNameFillsAnEmptyDeviceNameOnEveryDevice)
{
    // The device must be non-tariff, without the device-name flag, and have at least two channels,
    // so that channel 2's name edit exists for the focus check.
    const int device = DeviceWithDeviceNames(false, false, 2);
    ASSERT_GE(device, 0);
    NewProjectFor(device);
    ProjektGeaendert = 0;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        auto* form = static_cast<TFormOption*>(modal);
        ClickTab(modal, "TntTabSheetKanal");
        // The device-name edit is hidden on this device, yet Enter still fills the stored name
        // below.
        EXPECT_FALSE(form->KanalGeraetEdit(1)->isVisible());
        QLineEdit* name1 = form->KanalNameEdit(1);
        QTest::mouseClick(name1, Qt::LeftButton);
        TypeText(name1, QStringLiteral("Hall.2"));
        QTest::keyClick(name1, Qt::Key_Return);
        // "Hall.2" becomes "HALL2": upper case, with the full stop removed.
        EXPECT_EQ(ProjektInfo.KanalGeraet[1], QStringLiteral("HALL2"));
        EXPECT_EQ(ProjektGeaendert, 1);
        // After Enter, the focus moves on to the next channel's name.
        EXPECT_EQ(modal->focusWidget(), form->KanalNameEdit(2));
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnAbort"));
    });
    Open("MenuOptions");
    EXPECT_TRUE(driver.Done());
}

// Device names: upper case, only blanks, "-", "/", digits and letters,
// stored at once (even when the dialog is cancelled), 13 characters; a
// tariff device names its applications with up to 22.
TEST_F(OptionsDialogTest, DeviceNamesAreCleanedAndStoredAtOnce)
{
    const int device = DeviceWithDeviceNames(false);
    ASSERT_GE(device, 0);
    NewProjectFor(device);
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        auto* form = static_cast<TFormOption*>(modal);
        ClickTab(modal, "TntTabSheetKanal");
        EXPECT_TRUE(Child<QLabel>(modal, "TntLabelKanalNameDevice")->isVisible());
        EXPECT_EQ(Child<QLabel>(modal, "TntLabelKanalname")->text(), QStringLiteral("Description of the channel"));
        QLineEdit* device1 = form->KanalGeraetEdit(1);
        EXPECT_EQ(device1->width(), 130);
        EXPECT_EQ(device1->maxLength(), 13);
        QTest::mouseClick(device1, Qt::LeftButton);
        TypeText(device1, QStringLiteral("ab.c-1/\u00e4x"));
        // The full stop and the "ä" are removed and the rest is put in upper case: "ab.c-1/äx"
        // becomes "ABC-1/X".
        EXPECT_EQ(device1->text(), QStringLiteral("ABC-1/X"));
        EXPECT_EQ(ProjektInfo.KanalGeraet[1], QStringLiteral("ABC-1/X")) << "stored at once";
        EXPECT_EQ(ProjektGeaendert, 1);
        // A pasted full stop is removed before the name is stored.
        QGuiApplication::clipboard()->setText(QStringLiteral(" 2.b"));
        QTest::keySequence(device1, QKeySequence::Paste);
        // The pasted " 2.b" is added at the caret at the end; its blank is kept and its full stop
        // dropped.
        EXPECT_EQ(ProjektInfo.KanalGeraet[1], QStringLiteral("ABC-1/X 2B"));
        // Enter in a name edit gives a channel without a device name the
        // name, and moves on to the next channel.
        QLineEdit* name2 = form->KanalNameEdit(2);
        QTest::mouseClick(name2, Qt::LeftButton);
        TypeText(name2, QStringLiteral("Hall.2"));
        QTest::keyClick(name2, Qt::Key_Return);
        EXPECT_EQ(ProjektInfo.KanalGeraet[2], QStringLiteral("HALL2"));
        EXPECT_EQ(modal->focusWidget(), form->KanalNameEdit(3));
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnAbort"));
    });
    Open("MenuOptions");
    ASSERT_TRUE(driver.Done());
    // Device names are stored while typing, so Cancel keeps them, whereas a channel name is stored
    // only on OK.
    EXPECT_EQ(ProjektInfo.KanalGeraet[1], QStringLiteral("ABC-1/X 2B")) << "Cancel keeps typed device names";
    EXPECT_TRUE(ProjektInfo.Kanalname[2].isEmpty()) << "Cancel stores no channel name";

    const int tariff = 37; // a tariff device: applications rather than channels
    NewProjectFor(tariff);
    ASSERT_NE(DeviceInfo.FlagsA & FlagA::Tariff, 0U);
    driver.Then([&](QWidget* modal) {
        auto* form = static_cast<TFormOption*>(modal);
        EXPECT_EQ(Child<QLabel>(modal, "TntLabelKanalname")->text(), QStringLiteral("Description of the application"));
        EXPECT_EQ(form->KanalGeraetEdit(1)->width(), 220);
        EXPECT_EQ(form->KanalGeraetEdit(1)->maxLength(), 22);
        QTest::mouseClick(form->KanalGeraetEdit(1), Qt::LeftButton);
        TypeText(form->KanalGeraetEdit(1), QStringLiteral("heating pump of house 12"));
        // The 24 characters typed are cut to 22, keeping the trailing blank.
        EXPECT_EQ(ProjektInfo.KanalGeraet[1], QStringLiteral("HEATING PUMP OF HOUSE ")) << "22 characters";
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnAbort"));
    });
    Open("MenuOptions");
    EXPECT_TRUE(driver.Done());
}

// The program's settings; choosing a language retranslates every open window
// at once: the main window's menus, tabs and status bar, the page's tools,
// the dialogs that are open, and Qt's own texts.
TEST_F(OptionsDialogTest, ProgramSettingsAndTheLanguageChangeOfEveryOpenWindow)
{
    NewProjectFor(43);
    AktKanal = 1;
    // The status bar is updated now so that its channel panel already has text when the language
    // changes.
    MainForm->StatusBarAktualisieren();
    // Another dialog stays open while the language changes.
    FormSort->show();
    QStringList tabs;
    QString firstTab;
    ModalDriver driver;
    // The driver runs its actions in the order the modal windows appear. This action closes the
    // project options opened first, and the next one handles the settings.
    driver.Click(QStringLiteral("TntBitBtnAbort")); // the project options first
    driver.Then([&](QWidget* modal) {
        tabs = VisibleTabs(modal);
        // The page that is current when the settings open is kept and checked after the dialog has
        // closed.
        firstTab = Pages(modal)->currentWidget()->objectName();
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Settings PC Software"));
        PickByMouse(Child<QComboBox>(modal, "TntComboBoxLanguage"), 3); // Deutsch
        ClickTab(modal, "TntTabSheetDisplay");
        // Picking the second entry gives Tuesday as the first day of the week, stored below as an
        // offset of 1.
        PickByMouse(Child<QComboBox>(modal, "TntComboBoxErsterWoTag"), 1);
        EXPECT_EQ(Child<QComboBox>(modal, "TntComboBoxErsterWoTag")->currentText(), QStringLiteral("Tuesday"));
        PickByMouse(Child<QComboBox>(modal, "ComboBoxFormatDatum"), 2);
        auto* currency = Child<QLineEdit>(modal, "TntEditCurrency");
        currency->selectAll();
        // Everything is selected first, so the typed text replaces the currency, and only three
        // characters are taken: "CHFX" leaves "CHF".
        TypeText(currency, QStringLiteral("CHFX"));
        EXPECT_EQ(currency->text(), QStringLiteral("CHF"));
        ClickButton(Child<QAbstractButton>(modal, "TntBitBtnOK"));
    });
    Open("MenuOptions");
    Open("MenuSettings");
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(tabs, (QStringList {QStringLiteral("TntTabSheetLanguage"), QStringLiteral("TntTabSheetDisplay")}));
    EXPECT_EQ(firstTab, QStringLiteral("TntTabSheetLanguage")) << "after the project options, Language first";
    EXPECT_EQ(Sprache, 4);
    EXPECT_EQ(FirstWeekdayOffset, 1);
    EXPECT_EQ(DatumFormat, 2);
    EXPECT_EQ(Waehrung, QStringLiteral("CHF"));

    // The main window.
    EXPECT_EQ(MainForm->findChild<QMenu*>(QStringLiteral("MenuFile"))->title(), QStringLiteral("Datei"));
    EXPECT_EQ(MainForm->findChild<QAction*>(QStringLiteral("MenuSort"))->text(), QStringLiteral("Sortieren..."));
    QTabWidget* pages = MainForm->PageControl();
    EXPECT_EQ(pages->tabText(pages->indexOf(MainForm->Sheet(TSheet::Week))), QStringLiteral("Standardprogramm"));
    // The status bar panel shows the channel set at the start, now in German.
    EXPECT_EQ(MainForm->StatusBar()->PanelText(1), QStringLiteral("  Kanal  1"));
    EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("  Plexa V2"));
    // The page: the week graph's tools.
    EXPECT_EQ(FrameSZG->findChild<QToolButton*>(QStringLiteral("TntSpeedButtonEin"))->text(), QStringLiteral("Ein"));
    // The open dialogs.
    EXPECT_EQ(FormOption->windowTitle(), QStringLiteral("Einstellungen PC-Software"));
    QTabWidget* options = FormOption->findChild<QTabWidget*>(QStringLiteral("TntPageControlOption"));
    EXPECT_EQ(options->tabText(0), QStringLiteral("Sprache"));
    EXPECT_EQ(FormOption->findChild<QComboBox*>(QStringLiteral("TntComboBoxErsterWoTag"))->itemText(1),
        QStringLiteral("Dienstag"));
    EXPECT_EQ(FormSort->windowTitle(), QStringLiteral("Sortieren"));
    EXPECT_EQ(FormSort->findChild<QGroupBox*>(QStringLiteral("TntGroupBoxSort1"))->title(), QStringLiteral("Zuerst"));
    EXPECT_EQ(FormSort->findChild<QComboBox*>(QStringLiteral("TntComboBoxSort1"))->itemText(0), QStringLiteral("(Keine)"));
    // Qt's own texts.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText), QStringLiteral("Strg+N"));
    // FormSort is hidden again so that no window stays open after the test.
    FormSort->hide();
}

} // namespace
