/*
 * Drives program start through RunProgram with different arguments and checks what the user is
 * shown. ModalDriver records each modal window's object name in Seen and hands the window to the
 * callbacks queued with Then; these read its state and close it by clicking a button. AtIdle
 * queues code that samples the main window's caption, device and project status later, once the
 * event loop is idle. The cases are: the device choice ended with Cancel or OK, a project file
 * given as an argument, project files that can't be read, and overlap of the device label at 1024
 * pixels wide.
 */
#include "dialogs/device_dialog.h"
#include "devices/device_info.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/messages.h"
#include "modal_driver.h"
#include "shell/program.h"
#include "projectfile/project_file_writer.h"
#include "project/project_globals.h"
#include "shell/prompts.h"
#include "io/settings.h"
#include "devices/device_tables.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <deque>

namespace {

class StartUpTest : public UiTest {};

// Removes carriage returns so the message text can be compared with the text of the message box
// label.
QString MessageTextFor(int number)
{
    QString text = MessageText(number);
    text.remove(u'\r');
    return text;
}

// Collects the tab captions in tab order and skips any tab that isVisible reports hidden.
QStringList VisibleTabs(QTabWidget* pages)
{
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            tabs << pages->tabText(i);
    return tabs;
}

TEST_F(StartUpTest, WithoutArgumentCancelOfTheDeviceChoiceEndsTheProgram)
{
    QString tab;
    int selected = 0;
    bool pagesShown = true;
    ModalDriver driver;
    // Runs while the device dialog is modal. It records the current tab, the selected type and
    // whether the page control is already visible, then presses Abort.
    driver.Then([&](QWidget* modal) {
        tab = modal->findChild<QTabWidget*>(QStringLiteral("TntPageControlDevice"))->currentWidget()->objectName();
        selected = FormDevice->SelectedType();
        pagesShown = MainForm->PageControl()->isVisible();
        modal->findChild<QPushButton*>(QStringLiteral("TntBitBtnAbort"))->click();
    });
    // Cancel still gives exit code 0, and MainForm is null afterwards.
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_EQ(driver.Seen, QStringList{QStringLiteral("FormDevice")});
    EXPECT_EQ(tab, QStringLiteral("TntTabSheetQLM"));
    EXPECT_EQ(selected, 68);
    EXPECT_FALSE(pagesShown);
    EXPECT_EQ(MainForm, nullptr);
    // The orderly end wrote the settings.
    EXPECT_TRUE(QFile::exists(ConfigHome() + QStringLiteral("/OrvaneSystems/Plexa/Config.ini")));
}

TEST_F(StartUpTest, WithoutArgumentOkShowsThePagesOfTheChosenDevice)
{
    int device = 0, status = 0;
    QStringList tabs;
    bool pagesShown = false;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        auto* pages = modal->findChild<QTabWidget*>(QStringLiteral("TntPageControlDevice"));
        // The VNXL tab is made current before its radio button is clicked and OK is pressed.
        pages->setCurrentWidget(modal->findChild<QWidget*>(QStringLiteral("TntTabSheetVNXL")));
        modal->findChild<QRadioButton*>(QStringLiteral("RadioButton73"))->click();
        modal->findChild<QPushButton*>(QStringLiteral("TntBitBtnOK"))->click();
        // OK closes the dialog first, so the device, status and tabs are read at idle, after the
        // program has gone on with the chosen type.
        AtIdle([&] {
            device = DeviceInfo.Typ;
            status = MainForm->ProjektStatus();
            pagesShown = MainForm->PageControl()->isVisible();
            tabs = VisibleTabs(MainForm->PageControl());
        });
    });
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_EQ(driver.Seen, QStringList{QStringLiteral("FormDevice")});
    EXPECT_EQ(device, 73);
    // The expected status is 2 after the device choice, while a project opened from a file expects
    // 1.
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(pagesShown);
    EXPECT_EQ(tabs, (QStringList{"Light", "Standard Program", "Extra Program 1", "Extra Program 2",
                        "Extra Program 3", "Device Settings"}));
}

TEST_F(StartUpTest, WithAProjectFileNoDeviceChoice)
{
    const QString path = WriteProject(QStringLiteral("Anlage.PXA"), 73);
    QString caption;
    int device = 0, status = 0;
    ModalDriver driver;
    // No Then callback is queued, and Seen must stay empty, so opening a valid project file shows
    // no modal window.
    AtIdle([&] {
        caption = MainForm->windowTitle();
        device = DeviceInfo.Typ;
        status = MainForm->ProjektStatus();
    });
    // A second argument is ignored.
    EXPECT_EQ(RunProgram({path, QStringLiteral("ignored")}), 0);
    EXPECT_TRUE(driver.Seen.isEmpty()) << driver.Seen.join(u',').toStdString();
    // The expected title is the program name with the project's file name in brackets, padded with
    // spaces.
    EXPECT_EQ(caption, QStringLiteral("  Plexa V2      [Anlage.PXA]"));
    EXPECT_EQ(device, 73);
    EXPECT_EQ(status, 1);
}

TEST_F(StartUpTest, AnUnreadableProjectFileGivesOneMessageAndEnds)
{
    const QString valid = WriteProject(QStringLiteral("Fremd.PXA"), 68);
    QByteArray bytes = ReadTestFile(valid);
    // Only the device number in a valid file is changed, so the file is readable but names type
    // 99.
    bytes.replace("Device=68", "Device=99");
    const QString unknownDevice = WriteTestFile(TempPath(QStringLiteral("Unknown.PXA")), bytes);
    const QString foreign = WriteTestFile(TempPath(QStringLiteral("Foreign.PXA")), "hello\r\n");
    // A directory with a project-like name exists on disk but is not a readable file, and it
    // expects the same message as a path that does not exist.
    QDir().mkpath(TempPath(QStringLiteral("Folder.PXA")));
    struct Case {
        QString path;
        int message;
    };
    const Case cases[] = {
        {TempPath(QStringLiteral("Missing.PXA")), 134},
        {foreign, 141},
        {unknownDevice, 142},
        {TempPath(QStringLiteral("Folder.PXA")), 134}, // exists, but is no file to read
    };
    for (const Case& c : cases) {
        QString text;
        bool windowShown = true;
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            text = modal->findChild<QLabel*>(QStringLiteral("TntLabelMeldung"))->text();
            windowShown = MainForm->isVisible();
            modal->findChild<QPushButton*>(QStringLiteral("TntBitBtnYes"))->click();
        });
        // Each case must end with ExitStartFailed after exactly one FormMeldungen, and the main
        // window must not have been shown yet.
        EXPECT_EQ(RunProgram({c.path}), ExitStartFailed) << c.message;
        EXPECT_EQ(driver.Seen, QStringList{QStringLiteral("FormMeldungen")}) << c.message;
        EXPECT_EQ(text, MessageTextFor(c.message)) << c.message;
        EXPECT_FALSE(windowShown);
    }
}

// At 1024 x 768 the device label, with the longest device name, leaves every
// tool button and the logo free.
TEST_F(StartUpTest, DeviceLabelCoversNoToolButtonAt1024)
{
    CreateWindows();
    MainForm->resize(1024, 768);
    MainForm->show();
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        if (!IsKnownDevice(type))
            continue;
        BuildDeviceInfo(type, DeviceInfo);
        // BuildDeviceInfo fills DeviceInfo, and ProjektInitialisieren then lays out the label
        // again for that device's name.
        MainForm->ProjektInitialisieren(0);
        const auto* label = MainForm->findChild<QLabel*>(QStringLiteral("LabelDevice"));
        const auto* bevel = MainForm->findChild<QWidget*>(QStringLiteral("BevelDevice"));
        // Checks that the resize to 1024 took effect before any overlap is measured.
        ASSERT_GT(label->parentWidget()->width(), 900);
        // Only visible direct siblings of the label are compared; hidden widgets are skipped.
        for (const QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == label || other == bevel || !other->isVisible())
                continue;
            EXPECT_FALSE(label->geometry().intersects(other->geometry())) << type << " " << other->objectName().toStdString();
            EXPECT_FALSE(bevel->geometry().intersects(other->geometry())) << type << " " << other->objectName().toStdString();
        }
    }
}

} // namespace
