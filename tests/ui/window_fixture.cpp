/*
 * Sets up and tears down the UI test fixtures around the program's global state. UiTest resets the
 * globals, builds the default device and starts a new project. ActiveMainWindowTest also starts,
 * sizes, shows and activates the main window, and records each message number in messages_. AtIdle
 * polls until the program rests in its main loop with the keyboard, then runs one step and closes
 * the window, failing after WindowWaitMs. WriteProject saves a fresh project for a given device
 * type and then restores the device info the test had.
 */
#include "window_fixture.h"
#include "window_wait.h"
#include "windows/window_keyboard.h"

#include "devices/device_info.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "project/project_defaults.h"
#include "projectfile/project_file_writer.h"
#include "project/project_globals.h"
#include "shell/prompts.h"
#include "io/settings.h"
#include "texts/translation.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <optional>

void UiTest::SetUp()
{
    PlexaTest::SetUp();
    Manufact = 0;
    Sprache = 5;
    ProjektGeaendert = 0;
    SetProjectFileName(QByteArray());
    SetMeldungHandler({});
    SetFileDialogs(nullptr);
    BuildDeviceInfo(DefaultDeviceType(), DeviceInfo);
    NewProject();
}

void UiTest::TearDown()
{
    // A timer still running here means AtIdle never ran its step, because the program ended first.
    if (idle_ && idle_->isActive())
        ADD_FAILURE() << "the program ended before it waited for the user";
    idle_.reset();
    DestroyForms();
    SetMeldungHandler({});
    SetFileDialogs(nullptr);
    UseNoCatalog();
    ProjektGeaendert = 0;
    PlexaTest::TearDown();
}

void UiTest::CreateWindows()
{
    CreateForms();
    MainForm->SpracheUebersetzen();
}

bool UiTest::ShowAndStartMainWindow()
{
    CreateWindows();
    MainForm->show();
    if (!MainForm->Starten({}))
        return false;
    MainForm->SetProjektStatus(2);
    return true;
}

void UiTest::NewProjectFor(int device)
{
    BuildDeviceInfo(device, DeviceInfo);
    MainForm->ProjektInitialisieren(0);
    MainForm->ProjektAktualisieren();
}

void UiTest::LaidOut()
{
    // Delivers only the pending layout requests, so widget geometries settle without turning the
    // whole event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void ActiveMainWindowTest::SetUp()
{
    UiTest::SetUp();
    CreateWindows();
    ASSERT_TRUE(MainForm->Starten({}));
    MainForm->SetProjektStatus(2);
    if (size_.isValid())
        MainForm->resize(size_);
    MainForm->show();
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm, WindowWaitMs));
    // Every message is answered with 1 and its number is appended, so a test can compare the list
    // of messages shown, e.g. {52} after one refused period.
    SetMeldungHandler([this](int number) {
        messages_ << number;
        return 1;
    });
}

void AnswerMessagesFrom(std::deque<int>& answers, std::vector<int>& asked, int fallback)
{
    // answers and asked are captured by reference and must outlive the handler. Once the queue is
    // empty every message gets fallback. With answers {6} and fallback 2, the first message gets 6
    // and each later one gets 2.
    SetMeldungHandler([&answers, &asked, fallback](int n) {
        asked.push_back(n);
        if (answers.empty())
            return fallback;
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
}

namespace {

constexpr int IdlePollMs = 5;
// What the program's loop returns when AtIdle ends a program that never
// waited for the user.
constexpr int ExitNeverAtRest = 99;

// What keeps the program from waiting for the user, if anything: the state
// that AtIdle waits for.
const char* NotAtRest()
{
    // The checks run in this order, so the reason reported after a timeout is the first condition
    // that still fails.
    if (MainForm == nullptr || !MainForm->isVisible())
        return "the main window is not shown";
    if (MainForm->ProjektStatus() == 0)
        return "the main window has no project";
    // The event loop of a modal window that has closed turns until the code
    // that opened it goes on.
    if (QThread::currentThread()->loopLevel() != 1)
        return "a modal window's loop runs";
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
        return "a window or list is open over the main window";
    if (!HasKeyboard(MainForm))
        return "the main window does not have the keyboard";
    return nullptr;
}

} // namespace

void UiTest::AtIdle(std::function<void()> fn)
{
    idle_ = std::make_unique<QTimer>();
    idle_->setInterval(IdlePollMs);
    // Counted from the first look, once the program's windows exist and its
    // loop turns.
    std::optional<QDeadlineTimer> deadline;
    // The mutable lambda keeps deadline across ticks. The deadline starts at the first look that
    // finds the program not at rest, so a program already at rest on the first tick never starts
    // it.
    QObject::connect(idle_.get(), &QTimer::timeout, [this, deadline, fn = std::move(fn)]() mutable {
        const char* notYet = NotAtRest();
        if (notYet != nullptr) {
            if (!deadline)
                deadline = QDeadlineTimer(WindowWaitMs);
            if (!deadline->hasExpired())
                return;
            idle_->stop();
            ADD_FAILURE() << "the program never waited for the user: " << notYet;
            QCoreApplication::exit(ExitNeverAtRest);
            return;
        }
        // The timer stops before fn runs, so a step that spins the event loop is not entered again
        // by a later tick.
        idle_->stop();
        fn();
        if (MainForm != nullptr)
            MainForm->close();
    });
    idle_->start();
}

QString UiTest::StartWithProject(int deviceType)
{
    CreateWindows();
    const QString path = WriteProject(QStringLiteral("start.pxa"), deviceType);
    EXPECT_TRUE(MainForm->Starten({path}));
    MainForm->show();
    return path;
}

QString UiTest::WriteProject(const QString& name, int deviceType)
{
    // The test's device info is saved here and restored afterwards. The second NewProject rebuilds
    // the project for that device, and ProjektGeaendert is cleared so the write leaves no pending
    // change.
    const TDeviceInfo saved = DeviceInfo;
    BuildDeviceInfo(deviceType, DeviceInfo);
    NewProject();
    const QString path = TempPath(name);
    EXPECT_EQ(SaveProjectFile(QFile::encodeName(path)), 0);
    SetProjectFileName(QByteArray());
    DeviceInfo = saved;
    NewProject();
    ProjektGeaendert = 0;
    return path;
}

namespace {

class Scripted final : public FileDialogs {
public:
    explicit Scripted(ScriptedFileDialogs* s) : s_(s) {}
    std::optional<QString> OpenFileName(QWidget*, const TFileDialogRequest& r) override
    {
        ++s_->OpenAsked;
        s_->LastFilter = r.Filter;
        s_->LastTitle = r.Title;
        return s_->OpenAnswer;
    }
    std::optional<QString> SaveFileName(QWidget*, const TFileDialogRequest& r) override
    {
        ++s_->SaveAsked;
        s_->LastFilter = r.Filter;
        s_->LastTitle = r.Title;
        s_->LastProposed = r.ProposedName;
        return s_->SaveAnswer;
    }

private:
    ScriptedFileDialogs* s_;
};

} // namespace

void UseScriptedFileDialogs(ScriptedFileDialogs* script)
{
    // Scripted keeps only the raw pointer, so the script must outlive the installed dialogs.
    // TearDown removes them with SetFileDialogs(nullptr).
    SetFileDialogs(std::make_unique<Scripted>(script));
}
