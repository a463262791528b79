// Copy Program in one running copy of the program and Paste Program in
// another, each through its dialog, over the window system's clipboard (an
// X server): the pasted channel equals the copied one.

#include <gtest/gtest.h>

#include "devices/device_info.h"
#include "dialogs/form_copy_program.h"
#include "modal_driver.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "shell/clipboard_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "test_entries.h"
#include "test_environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// The test binary runs twice. Started as a test, it launches itself again with PeerVariable set to
// "copy". That peer fills channel 1, copies it through the Copy Program dialog, prints "copied"
// and keeps its event loop serving the X clipboard. The test process waits for that line, then
// pastes through the same dialog into channel 2 of its own program and compares every program with
// a freshly filled channel. The peer is ended with terminate, and killed if it has not finished
// within five seconds.
constexpr char PeerVariable[] = "PLEXA_COPY_PROGRAM_PEER";
constexpr int Device = 43;

// Channel 1 of device 43 with entries in three programs.
void FillChannel(TK& k)
{
    const TSchaltzeit point = SZEntry(SZKindPoint, 1, TZeit {6, 30, 0}, 0xF8);
    TSchaltzeit pulse = point;
    pulse.Ty = 1;
    pulse.Ze = TZeit {12, 0, 5};
    pulse.Im = TZeit {0, 0, 20};
    k.P[0].SZ = {point, pulse};
    k.P[3].SZ = {point};
    k.P[3].DB = {FixedRange(TDatum {2026, 12, 24}, TZeit {6, 0, 0}, TDatum {2026, 12, 26}, TZeit {22, 0, 0})};
    k.P[14].SZ = {pulse};
}

// Brings up the forms with every message answered 1, then a new project initialised and refreshed
// for Device; both processes start this same way.
void StartProgram()
{
    SetMeldungHandler([](int) { return 1; });
    CreateForms();
    MainForm->SpracheUebersetzen();
    MainForm->Starten({});
    MainForm->SetProjektStatus(2);
    BuildDeviceInfo(Device, DeviceInfo);
    MainForm->ProjektInitialisieren(0);
    MainForm->ProjektAktualisieren();
}

// The named button must exist in the dialog; the click lands near its left edge at half its
// height.
void Click(QWidget* modal, const char* name)
{
    auto* b = modal->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}

// The copying copy: copies channel 1 through the dialog, says so, and keeps
// serving the clipboard until it is ended (or for half a minute).
int RunCopyPeer()
{
    StartProgram();
    FillChannel(Data.K[1]);
    ModalDriver driver;
    // These steps run once the dialog is modal: choose channel scope, then execute.
    driver.Then([](QWidget* modal) {
        Click(modal, "TntRadioButtonK");
        Click(modal, "TntBitBtnExecute");
    });
    // Kopieren chooses the copy direction here; the test sets it false to paste.
    FormCopyProgram->Kopieren = true;
    // Exit code 1 unless the dialog reports done and was the only modal seen; the test then never
    // reads "copied" and fails.
    if (FormCopyProgram->Zeigen(MainForm->ClipboardCommands()->Clipboard()) != TFormCopyProgram::ResultDone
        || driver.Seen != QStringList{FormCopyProgram->objectName()})
        return 1;
    std::printf("copied\n");
    std::fflush(stdout);
    // Ends the peer after half a minute even if the test never terminates it.
    QTimer::singleShot(30000, qApp, &QCoreApplication::quit);
    const int r = QApplication::exec();
    DestroyForms();
    return r;
}

class CopyProgramTwoProcesses : public PlexaTest {};

TEST_F(CopyProgramTwoProcesses, AChannelCopiedInOneCopyPastesIntoAnotherChannelOfAnother)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(PeerVariable), QStringLiteral("copy"));
    peer.setProcessEnvironment(env);
    peer.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(peer.waitForStarted(10000));
    QByteArray said;
    // Collects output until "copied" appears or 20 seconds pass with nothing new.
    while (!said.contains("copied") && peer.waitForReadyRead(20000))
        said += peer.readAllStandardOutput();
    ASSERT_TRUE(said.contains("copied")) << said.constData() << peer.readAllStandardError().constData();

    StartProgram();
    // Filled by the same function, so it equals what the peer copied without asking the peer.
    TK expected;
    FillChannel(expected);
    bool channelScope = false;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
        // Records the scope the dialog chose on its own for clipboard content of one channel.
        channelScope = modal->findChild<QRadioButton*>(QStringLiteral("TntRadioButtonK"))->isChecked();
        modal->findChild<QComboBox*>(QStringLiteral("TntComboBoxK"))->setCurrentIndex(1); // channel 2
        Click(modal, "TntBitBtnExecute");
    });
    FormCopyProgram->Kopieren = false;
    EXPECT_EQ(FormCopyProgram->Zeigen(MainForm->ClipboardCommands()->Clipboard()), TFormCopyProgram::ResultDone);
    EXPECT_EQ(driver.Seen, QStringList{FormCopyProgram->objectName()});
    EXPECT_TRUE(channelScope) << "the clipboard holds one channel";
    EXPECT_EQ(ProjektGeaendert, 1);
    for (int p = 0; p <= MaxProgramm; ++p) {
        EXPECT_EQ(Data.K[2].P[p].SZ, expected.P[p].SZ) << "program " << p;
        EXPECT_EQ(Data.K[2].P[p].DB, expected.P[p].DB) << "program " << p;
        // This process never filled channel 1, so anything found there would have come from the
        // paste.
        EXPECT_TRUE(Data.K[1].P[p].SZ.empty()) << "program " << p;
    }
    DestroyForms();
    SetMeldungHandler({});

    peer.terminate();
    if (!peer.waitForFinished(5000)) {
        peer.kill();
        peer.waitForFinished(5000);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The peer branch runs before gtest sees the arguments, so the peer runs no tests.
    QApplication app(argc, argv);
    if (qEnvironmentVariable(PeerVariable) == QStringLiteral("copy"))
        return RunCopyPeer();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
