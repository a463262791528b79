// Copy in one running copy of the program and paste in another, through the
// window system's clipboard (an X server): the pasted program equals the
// copied one.

#include <gtest/gtest.h>

#include "clipboard/clip_copy.h"
#include "clipboard/clip_paste.h"
#include "shell/qt_clipboard.h"
#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "test_entries.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>

namespace {

constexpr char PeerVariable[] = "PLEXA_CLIPBOARD_PEER";

// One channel of device 43 with entries of every kind in three programs.
void FillChannel()
{
    BuildDeviceInfo(43, DeviceInfo);
    NewProject();
    TK& k = Data.K[1];
    const TSchaltzeit point = SZEntry(SZKindPoint, 1, TZeit {6, 30, 0}, 0xF8);
    TSchaltzeit pulse = point;
    pulse.Ty = 1;
    pulse.Ze = TZeit {12, 0, 5};
    pulse.Im = TZeit {0, 0, 20};
    TSchaltzeit cycle = point;
    cycle.Ty = 2;
    cycle.Pu = TZeit {0, 1, 0};
    cycle.Pa = TZeit {0, 2, 0};
    cycle.En = TZeit {20, 0, 0};
    cycle.Ed = 0x02;
    k.P[0].SZ = {point, pulse, cycle};
    const TDatumsBereich fixed = FixedRange(TDatum {2026, 12, 24}, TZeit {6, 0, 0}, TDatum {2026, 12, 26}, TZeit {22, 0, 0});
    TDatumsBereich rule;
    rule.Ty = 3;
    rule.Wt = 5;
    rule.Ww = 7;
    rule.Wm = 11;
    rule.Dd = 48;
    k.P[3].DB = {fixed, rule};
    k.P[3].SZ = {point};
    k.P[14].SZ = {pulse};
}

// The copying copy: puts the channel on the clipboard, says so, and keeps
// serving the clipboard until it is ended (or for half a minute).
int RunCopyPeer()
{
    FillChannel();
    QtClipboardPort clipboard;
    if (!ClipCopyProgK(clipboard, 1))
        return 1;
    std::printf("copied\n");
    std::fflush(stdout);
    QTimer::singleShot(30000, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

TEST(ClipboardTwoProcesses, AChannelCopiedInOneCopyPastesEqualInAnother)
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
    while (!said.contains("copied") && peer.waitForReadyRead(20000))
        said += peer.readAllStandardOutput();
    ASSERT_TRUE(said.contains("copied")) << said.constData() << peer.readAllStandardError().constData();

    FillChannel();
    const TK copied = Data.K[1];
    NewProject();
    ProjektGeaendert = 0;
    QtClipboardPort clipboard;
    EXPECT_TRUE(ClipHasFormat(clipboard, ClipKind::ProgK));
    EXPECT_EQ(ClipPasteProgK(clipboard, 1), ClipPasteResult::Pasted);
    EXPECT_EQ(ProjektGeaendert, 1);
    for (int p = 0; p <= MaxProgramm; ++p) {
        EXPECT_EQ(Data.K[1].P[p].SZ, copied.P[p].SZ) << "program " << p;
        EXPECT_EQ(Data.K[1].P[p].DB, copied.P[p].DB) << "program " << p;
    }

    peer.terminate();
    if (!peer.waitForFinished(5000)) {
        peer.kill();
        peer.waitForFinished(5000);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariable(PeerVariable) == QStringLiteral("copy"))
        return RunCopyPeer();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
