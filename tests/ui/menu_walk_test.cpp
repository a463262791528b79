// Every entry of the main menu for every offered device type: shown and
// enabled as the device allows, and when chosen it does its job (a window
// opens, a question is asked, a file is written, the project changes).
//
// Shown and enabled is checked for every type. Choosing the entries is done
// for one type of each group of types whose menus differ (KNX, simulation,
// analysis, weekly program, a memory layout), which covers every kind of
// menu at a fraction of the time of all types.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "modal_driver.h"
#include "print/form_print.h"
#include "project/project_globals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "url_catcher.h"
#include "window_fixture.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTest>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace {

class MenuWalkTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Started with a project, so that the pages are shown and laid out.
        StartWithProject(68);
        ASSERT_FALSE(HasFailure());
        UseScriptedFileDialogs(&files);
        AnswerMessagesFrom(answers, asked, 7); // every question answered No
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "Open");
        FormPrint->SetPrintDialog([this](QPrinter&, int) {
            ++printDialogs;
            return false;
        });
        FormPrint->SetPageSetupDialog([this](QPrinter&) { ++pageSetups; });
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        UiTest::TearDown();
    }

    // A submenu goes by its menu's name.
    static QString Name(const QAction* item)
    {
        return item->menu() != nullptr ? item->menu()->objectName() : item->objectName();
    }

    // Every item of the menu bar's menus and submenus, separators left out.
    static std::vector<QAction*> Items()
    {
        std::vector<QAction*> items;
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            emit menu->aboutToShow(); // availability is computed as a menu opens
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                if (a->menu() != nullptr) {
                    items.push_back(a);
                    walk(a->menu());
                } else {
                    items.push_back(a);
                }
            }
        };
        for (QAction* top : MainForm->menuBar()->actions())
            if (top->menu() != nullptr)
                walk(top->menu());
        return items;
    }

    ScriptedFileDialogs files;
    std::deque<int> answers;
    std::vector<int> asked;
    UrlCatcher urls;
    int printDialogs = 0;
    int pageSetups = 0;
};

std::vector<int> OfferedDevices()
{
    std::set<int> types;
    for (int m = 0; m <= 9; ++m)
        for (const int t : ManufactDevices(m))
            types.insert(t);
    return {types.begin(), types.end()};
}

// Whether the device shows the item at all.
bool Shown(const QString& name)
{
    const uint32_t a = DeviceInfo.FlagsA;
    if (name == QLatin1String("MenuExportLAN"))
        return false;
    if (name == QLatin1String("MenuKNX"))
        return (a & FlagA::Knx) != 0;
    if (name == QLatin1String("MenuSimulation"))
        return (a & (FlagA::Simulation | FlagA::SimulationOnly)) != 0;
    if (name == QLatin1String("MenuAuswertung"))
        return (a & FlagA::Simulation) != 0;
    return true;
}

// Items that are off while their condition does not hold, for a new
// project with nothing selected and nothing on the clipboard.
bool MayBeOff(const QString& name)
{
    static const std::set<QString> editing{QStringLiteral("MenuUndo"), QStringLiteral("MenuRedo"),
        QStringLiteral("MenuCut"), QStringLiteral("MenuCopy"), QStringLiteral("MenuPaste"),
        QStringLiteral("MenuDelete"), QStringLiteral("MenuSelectAll"), QStringLiteral("MenuPasteProgram"),
        QStringLiteral("MenuSort")};
    return editing.count(name) != 0;
}

TEST_F(MenuWalkTest, EveryItemOfEveryOfferedDeviceIsShownAsTheDeviceAllows)
{
    const std::vector<int> devices = OfferedDevices();
    ASSERT_FALSE(devices.empty());
    for (const int device : devices) {
        SCOPED_TRACE(device);
        NewProjectFor(device);
        for (QAction* item : Items()) {
            const QString name = Name(item);
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(item->isVisible(), Shown(name));
            if (!item->isVisible())
                continue;
            if (name == QLatin1String("MenuKestromWrite")) {
                EXPECT_EQ(item->isEnabled(), DeviceMemLayout(device) != 0);
            } else if (name == QLatin1String("MenuCopyProgram")) {
                EXPECT_EQ(item->isEnabled(), (DeviceInfo.FlagsB & FlagB::WeeklyEntries) != 0);
            } else if (!MayBeOff(name)) {
                EXPECT_TRUE(item->isEnabled());
            }
        }
    }
}

TEST_F(MenuWalkTest, EveryItemDoesItsJob)
{
    // What choosing an item must show; the modal windows are closed at once.
    using Check = std::function<void(const QStringList& windows)>;
    const auto window = [](const char* name) -> Check {
        return [name](const QStringList& windows) {
            EXPECT_TRUE(windows.join(u',').contains(QLatin1String(name))) << windows.join(u',').toStdString();
        };
    };
    const auto question = [this](int number) -> Check {
        return [this, number](const QStringList&) {
            EXPECT_NE(std::find(asked.begin(), asked.end(), number), asked.end()) << number;
        };
    };
    const QString saved = TempPath(QStringLiteral("walk.PXA"));
    const QString csv = TempPath(QStringLiteral("walk.csv"));
    const std::map<QString, Check> jobs{
        {QStringLiteral("MenuNew"), window("FormDevice")},
        {QStringLiteral("MenuOpen"), [this](const QStringList&) { EXPECT_EQ(files.OpenAsked, 1); }},
        {QStringLiteral("MenuSave"),
            [saved](const QStringList&) { EXPECT_TRUE(QFileInfo::exists(saved)) << "saved under the name asked"; }},
        {QStringLiteral("MenuSaveAs"), [saved](const QStringList&) { EXPECT_TRUE(QFileInfo::exists(saved)); }},
        {QStringLiteral("MenuKestromRead"), window("FormUSB")},
        {QStringLiteral("MenuKestromWrite"), question(1002)},
        {QStringLiteral("MenuKNXSettings"), window("FormKNX")},
        {QStringLiteral("MenuKNXRead"), window("FormKNX")},
        {QStringLiteral("MenuKNXSendProg"), question(1005)},
        {QStringLiteral("MenuKNXSendAll"), question(1005)},
        {QStringLiteral("MenuExport"), [csv](const QStringList&) { EXPECT_TRUE(QFileInfo::exists(csv)); }},
        {QStringLiteral("MenuPrinterSetup"), [this](const QStringList&) { EXPECT_EQ(pageSetups, 1); }},
        {QStringLiteral("MenuPrint"), [this](const QStringList&) { EXPECT_EQ(printDialogs, 1); }},
        {QStringLiteral("MenuPrintPreview"), window("FormPrint")},
        {QStringLiteral("MenuExit"), [](const QStringList&) { EXPECT_FALSE(MainForm->isVisible()); }},
        {QStringLiteral("MenuCopyProgram"), window("FormCopyProgram")},
        {QStringLiteral("MenuSimulation"), window("FormSimulation")},
        {QStringLiteral("MenuAuswertung"), window("FormAuswertung")},
        {QStringLiteral("MenuSort"), window("FormSort")},
        {QStringLiteral("MenuOptimize"), question(1003)},
        {QStringLiteral("MenuOptions"), window("FormOption")},
        {QStringLiteral("MenuSprachKestrom"), window("FormSprachKestrom")},
        {QStringLiteral("MenuFeiertag"), window("FormFeiertag")},
        {QStringLiteral("MenuSettings"), window("FormOption")},
        {QStringLiteral("MenuPDF"),
            [this](const QStringList&) {
                EXPECT_TRUE(!urls.Opened.isEmpty() || std::find(asked.begin(), asked.end(), 60) != asked.end());
            }},
        {QStringLiteral("MenuAbout"), window("FormAboutBox")},
    };
    // The editing items are walked with their keys and popups in the
    // keyboard and edit popup tests; submenus open.
    const std::set<QString> elsewhere{QStringLiteral("MenuUndo"), QStringLiteral("MenuRedo"),
        QStringLiteral("MenuCut"), QStringLiteral("MenuCopy"), QStringLiteral("MenuPaste"),
        QStringLiteral("MenuDelete"), QStringLiteral("MenuSelectAll"), QStringLiteral("MenuPasteProgram"),
        QStringLiteral("MenuKNX")};

    std::set<std::tuple<uint32_t, bool, bool>> groups;
    std::set<QString> chosen;
    for (const int device : OfferedDevices()) {
        const uint32_t a = DeviceFlags(device) & (FlagA::Knx | FlagA::Simulation | FlagA::SimulationOnly);
        const bool weekly = (DeviceFlags2(device) & FlagB::WeeklyEntries) != 0;
        if (!groups.insert({a, weekly, DeviceMemLayout(device) != 0}).second)
            continue;
        SCOPED_TRACE(device);
        NewProjectFor(device);
        for (QAction* item : Items()) {
            const QString name = Name(item);
            if (elsewhere.count(name) != 0 || !item->isVisible() || !item->isEnabled())
                continue;
            SCOPED_TRACE(name.toStdString());
            const auto job = jobs.find(name);
            ASSERT_NE(job, jobs.end()) << "an item without a known job";
            files = {};
            files.SaveAnswer = name == QLatin1String("MenuExport") ? csv : saved;
            QFile::remove(saved);
            QFile::remove(csv);
            asked.clear();
            answers.clear();
            urls.Opened.clear();
            printDialogs = pageSetups = 0;
            ProjektGeaendert = 0;
            ModalDriver driver; // closes every window that opens, noting its name
            item->trigger();
            chosen.insert(name);
            job->second(driver.Seen);
            if (!MainForm->isVisible())
                MainForm->show();
            if (DeviceInfo.Typ != device)
                NewProjectFor(device);
        }
    }
    EXPECT_GE(groups.size(), 3u);
    for (const auto& [name, check] : jobs)
        EXPECT_EQ(chosen.count(name), 1u) << name.toStdString() << " was never enabled";
}

} // namespace
