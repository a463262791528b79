// The server program: started from its path with an argument list, never
// twice at once, and ended only when this program started it.

#include "fake_knx_server_path.h"
#include "knx/knx_server.h"
#include "test_environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <functional>

namespace {

class KnxServerTest : public PlexaTest {};

int Starts(const QString& log)
{
    return int(ReadTestFile(log).split('\n').count("start"));
}

// The process reports through events: they are served while waiting.
bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return condition();
}

TEST_F(KnxServerTest, StartedOnceAndEndedByItsStarter)
{
    const QString log = TempPath(QStringLiteral("server.log"));
    TKnxServer server;
    server.SetProgram({FakeKnxServerPath(), {QStringLiteral("0"), QStringLiteral("--log=") + log}, 0});
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(server.Start()) << "a running copy is used, not a second one";
    EXPECT_EQ(server.Starts(), 1);
    EXPECT_TRUE(WaitFor([&] { return Starts(log) >= 1; }));
    EXPECT_EQ(Starts(log), 1);
    EXPECT_TRUE(server.Running());
    server.Stop();
    EXPECT_TRUE(WaitFor([&] { return !server.Running(); }));
}

TEST_F(KnxServerTest, StartAndStopReturnAtOnceAndAFailedStartIsReported)
{
    // A program that ignores the request to end is killed after a while;
    // neither call waits for the process on the caller's thread.
    const QString stubborn = WriteTestFile(TempPath(QStringLiteral("stubborn")),
        "#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 1; done\n");
    QFile::setPermissions(stubborn, QFile::permissions(stubborn) | QFile::ExeOwner);
    TKnxServer server;
    server.SetProgram({stubborn, {}, 0});
    QDeadlineTimer quick(500);
    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(WaitFor([&] { return server.Running(); }));
    server.Stop();
    EXPECT_FALSE(quick.hasExpired()) << "start and stop waited for the process";
    EXPECT_TRUE(server.Running()) << "still ending";
    EXPECT_TRUE(WaitFor([&] { return !server.Running(); }, 8000)) << "killed after the grace time";

    // A file that passes the checks but cannot be run is told afterwards.
    const QString broken = WriteTestFile(TempPath(QStringLiteral("broken")), "#!/no/such/interpreter\n");
    QFile::setPermissions(broken, QFile::permissions(broken) | QFile::ExeOwner);
    bool failed = false;
    server.SetOnFailed([&] { failed = true; });
    server.SetProgram({broken, {}, 0});
    EXPECT_TRUE(server.Start());
    EXPECT_TRUE(WaitFor([&] { return failed; }));
    EXPECT_FALSE(server.Running());
}

TEST_F(KnxServerTest, MissingOrRelativeProgramIsNotStarted)
{
    const QString notExecutable = WriteTestFile(TempPath(QStringLiteral("KestromServer")), "#!/bin/sh\n");
    for (const QString& program : {TempPath(QStringLiteral("missing")), QStringLiteral("fake_knx_server"), notExecutable}) {
        TKnxServer server;
        server.SetProgram({program, {}, 0});
        EXPECT_FALSE(server.Start()) << program.toStdString();
        EXPECT_FALSE(server.Running());
        server.Stop(); // nothing of its own to end
    }
}

} // namespace
