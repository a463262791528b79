// The server program: started from its path with an argument list, never
// twice at once, and ended only when this program started it.

#include "fake_knx_server_path.h"
#include "knx/knx_server.h"
#include "test_environment.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {

class KnxServerTest : public PlexaTest {};

int Starts(const QString& log)
{
    return int(ReadTestFile(log).split('\n').count("start"));
}

TEST_F(KnxServerTest, StartedOnceAndEndedByItsStarter)
{
    const QString log = TempPath(QStringLiteral("server.log"));
    TKnxServer server;
    server.SetProgram({FakeKnxServerPath(), {QStringLiteral("0"), QStringLiteral("--log=") + log}, 0});
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(server.Start()) << "a running copy is used, not a second one";
    EXPECT_EQ(server.Starts(), 1);
    QDeadlineTimer deadline(5000);
    while (Starts(log) < 1 && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(Starts(log), 1);
    EXPECT_TRUE(server.Running());
    server.Stop();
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
