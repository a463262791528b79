#include "window_fixture.h"
#include "window_wait.h"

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
#include <QFile>
#include <QTest>
#include <QTimer>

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
    SetMeldungHandler([this](int number) {
        messages_ << number;
        return 1;
    });
}

void AnswerMessagesFrom(std::deque<int>& answers, std::vector<int>& asked, int fallback)
{
    SetMeldungHandler([&answers, &asked, fallback](int n) {
        asked.push_back(n);
        if (answers.empty())
            return fallback;
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
}

void UiTest::AtIdle(std::function<void()> fn, int delayMs)
{
    QTimer::singleShot(delayMs, qApp, [fn = std::move(fn)] {
        fn();
        if (MainForm != nullptr)
            MainForm->close();
    });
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
    SetFileDialogs(std::make_unique<Scripted>(script));
}
