// The connection to the server as the session sees it at a reply time-out:
// what the connection already holds, the server's end included, reaches the
// session before the read returns, although no event is served, so that the
// time-out is decided on it.

#include "knx/knx_frames.h"
#include "knx/knx_link.h"
#include "knx/knx_session.h"
#include "test_environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int WaitMs = 5000;

// The time-outs fire when the test says so.
struct ManualTime : TKnxTimeBase {
    void ArmTimeout(int) override {}
    void DisarmTimeout() override {}
};

bool WaitServingEvents(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(WaitMs);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return condition();
}

// Waits, serving no event, until the other end has acknowledged all that
// this socket sent, and its end too once its sending side is shut down: by
// then it all waits in the other end's socket.
bool Delivered(QTcpSocket& socket, bool shutDown)
{
    const int fd = static_cast<int>(socket.socketDescriptor());
    QDeadlineTimer deadline(WaitMs);
    while (!deadline.hasExpired()) {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
            return false;
        if (info.tcpi_unacked == 0 && (!shutDown || info.tcpi_state == TCP_FIN_WAIT2))
            return true;
        QThread::msleep(1);
    }
    return false;
}

class KnxLinkTest : public PlexaTest {
protected:
    void SetUp() override
    {
        PlexaTest::SetUp();
        // This test's own listener is the server; no program is started.
        ASSERT_TRUE(listener.listen(QHostAddress(QHostAddress::LocalHost), 0));
        link.Server().SetProgram({TempPath(QStringLiteral("no-server")), {}, listener.serverPort()});
        link.SetSession(&session);
        session.SetOnEnd([this](const TKnxEnd& e) { end = e; });
        session.SetModus(TKnxMode::SendProgram);
    }

    // Runs the exchange, serving events, until the hello has reached the
    // server and the session waits for its reply.
    void UntilTheHelloArrived()
    {
        session.Starten();
        session.Tick(); // asks the port: the listener answers
        ASSERT_TRUE(WaitServingEvents([&] { return session.State() == KnxState::SendHello; }));
        session.Tick();
        ASSERT_EQ(session.State(), KnxState::SendHello + 1);
        ASSERT_TRUE(WaitServingEvents([&] { return listener.hasPendingConnections(); }));
        server.reset(listener.nextPendingConnection());
        ASSERT_TRUE(WaitServingEvents([&] { return server->bytesAvailable() >= 3; }));
        EXPECT_EQ(static_cast<uint8_t>(server->readAll()[2]), KnxCode::Hello);
    }

    QTcpServer listener;
    std::unique_ptr<QTcpSocket> server;
    ManualTime time;
    TKnxLink link;
    TKnxSession session{link, time};
    std::optional<TKnxEnd> end;
};

TEST_F(KnxLinkTest, ATimeOutDecidesOnWhatTheConnectionHolds)
{
    const QByteArray helloReply("\x00\x03\x00\x00\x00", 5);
    struct Case {
        const char* Name;
        QByteArray Sent; // by the server before the time-out
        bool Closes; // the server then closes its connection
        std::optional<int> Message; // ended by the time-out with this
        int StateAfterTick; // else: where the next tick leads
    };
    const Case cases[] = {
        {"closed", {}, true, 150, KnxState::Idle},
        // The end behind a reply is read too: the connection is gone.
        {"reply, then closed", helloReply, true, 150, KnxState::Idle},
        // The reply is taken at the time-out: the next tick sends the program.
        {"reply", helloReply, false, std::nullopt, KnxState::SendProgram + 1},
        // Nothing to read is no disconnection: the hello's time-out is 151.
        {"open, silent", {}, false, std::nullopt, KnxState::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        end.reset();
        UntilTheHelloArrived();
        if (HasFatalFailure())
            return;
        if (!c.Sent.isEmpty()) {
            server->write(c.Sent);
            ASSERT_TRUE(server->waitForBytesWritten(WaitMs));
        }
        if (c.Closes) {
            ASSERT_EQ(shutdown(static_cast<int>(server->socketDescriptor()), SHUT_WR), 0);
        }
        ASSERT_TRUE(Delivered(*server, c.Closes));

        session.TimeoutFired(); // no event has been served since
        if (c.Message) {
            ASSERT_TRUE(end) << "ended within the time-out";
            EXPECT_EQ(end->Message, *c.Message);
            EXPECT_FALSE(session.Running());
            continue;
        }
        EXPECT_FALSE(end);
        session.Tick();
        EXPECT_EQ(session.State(), c.StateAfterTick);
        if (c.StateAfterTick == KnxState::Idle) {
            ASSERT_TRUE(end);
            EXPECT_EQ(end->Message, 151);
        }
        session.Close();
    }
}

} // namespace
