// The KNX exchange tick by tick: a scripted server behind the peer and a
// virtual clock behind the reply time-out, so every state of the machine and
// every time-out is reached without a socket or a wall clock.

#include "image_fixture.h"
#include "knx_reply_bytes.h"

#include "devices/device_info.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "io/settings.h"
#include "knx/knx_frames.h"
#include "knx/knx_session.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int TickMs = 100;

struct ScriptedPeer : TKnxPeer {
    bool ServerStarts = true;
    bool Accepts = true;
    // What has reached the connection but not yet the session, as when the
    // event loop has not got round to it: bytes, and the connection's end.
    // The session gets them only by asking (ReadPending).
    QByteArray Held;
    bool HeldClose = false;
    int Starts = 0;
    int Stops = 0;
    int Disconnects = 0;
    std::vector<int> ConnectTicks; // the tick of each connection attempt
    std::vector<QByteArray> Sent;
    int* Tick = nullptr;
    std::function<void()> OnConnect;
    // Answers a sent frame; an empty answer means silence.
    std::function<QByteArray(const QByteArray&)> Answer;
    TKnxSession* Session = nullptr;

    bool StartServer() override
    {
        ++Starts;
        return ServerStarts;
    }
    void StopServer() override { ++Stops; }
    void Connect() override
    {
        ConnectTicks.push_back(*Tick);
        if (Accepts)
            Session->Connected();
    }
    void Disconnect() override { ++Disconnects; }
    void ReadPending() override
    {
        if (!Held.isEmpty())
            Session->Received(std::exchange(Held, QByteArray()));
        if (std::exchange(HeldClose, false))
            Session->Disconnected();
    }
    void Send(const QByteArray& frame) override
    {
        Sent.push_back(frame);
        if (Answer) {
            const QByteArray reply = Answer(frame);
            if (!reply.isEmpty())
                Session->Received(reply);
        }
    }
    std::vector<uint8_t> Codes() const
    {
        std::vector<uint8_t> codes;
        for (const QByteArray& f : Sent)
            codes.push_back(static_cast<uint8_t>(f[2]));
        return codes;
    }
};

// The time base: a deadline on a virtual clock that advances one tick at a time.
struct VirtualTime : TKnxTimeBase {
    int64_t Now = 0;
    std::optional<int64_t> Deadline;
    std::vector<int> Armed;
    void ArmTimeout(int ms) override
    {
        Armed.push_back(ms);
        Deadline = Now + ms;
    }
    void DisarmTimeout() override { Deadline.reset(); }
};

// A well-behaved server: acknowledges everything, reports progress on two
// polls and the end on the third, and hands out the image it holds.
struct GoodServer {
    QByteArray Image = QByteArray(KnxImageSize, '\xFF');
    int Polls = 0;
    QByteArray operator()(const QByteArray& frame)
    {
        const uint8_t code = static_cast<uint8_t>(frame[2]);
        switch (code) {
        case KnxCode::Hello: return ReplyFrame(Bytes({0, 0, 0}));
        case KnxCode::Configure: return ReplyFrame(Bytes({1, 0}));
        case KnxCode::Program: return ReplyFrame(Bytes({0x10, 0}));
        case KnxCode::ReadRequest: return ReplyFrame(Bytes({0x20, 0}));
        case KnxCode::PollSend:
        case KnxCode::PollRead:
            ++Polls;
            return ReplyFrame(Bytes({code, 0, 0, 0x12, 0x34, Polls < 3 ? 0x05 : 0}));
        case KnxCode::Fetch: return ReplyFrame(Bytes({0x22}) + Image);
        case KnxCode::Cancel: return ReplyFrame(Bytes({3, 0, 0}));
        default: return {};
        }
    }
};

class KnxSessionTest : public ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        peer.Tick = &tick;
        peer.Session = &session;
        session.SetOnEnd([this](const TKnxEnd& e) { end = e; });
        KNXPhysAdresse = 0x1205;
    }

    // Steps until the exchange ends, at most maxTicks ticks; the time-out
    // fires before the tick of the moment it falls due.
    void Run(int maxTicks = 400, const std::function<void()>& beforeTick = {})
    {
        while (!end && tick < maxTicks) {
            ++tick;
            time.Now += TickMs;
            if (time.Deadline && time.Now >= *time.Deadline) {
                time.Deadline.reset();
                session.TimeoutFired();
            }
            if (beforeTick)
                beforeTick();
            session.Tick();
        }
    }
    // A fresh exchange: no end yet, the clock and the tick count at zero.
    void Start(TKnxMode mode)
    {
        end.reset();
        tick = 0;
        time.Now = 0;
        time.Deadline.reset();
        session.SetModus(mode);
        session.Starten();
    }
    void UseKnxImage()
    {
        UseDevice(43);
        FillFullProject(43);
        CompileWorkCopy();
        BuildImage(DeviceInfo);
    }
    static QByteArray Image() { return ImageBytes(0, KnxImageSize); }

    ScriptedPeer peer;
    VirtualTime time;
    TKnxSession session{peer, time};
    std::optional<TKnxEnd> end;
    int tick = 0;
};

TEST_F(KnxSessionTest, ServerThatNeverAcceptsIsTriedSixTimesThenGivesUp)
{
    peer.Accepts = false;
    Start(TKnxMode::SendProgram);
    Run();
    // Tick 1 starts the server; Retry counts from tick 2.
    EXPECT_EQ(peer.ConnectTicks, (std::vector<int>{11, 21, 41, 61, 81, 101}));
    ASSERT_TRUE(end);
    EXPECT_EQ(tick, 102); // Retry 101: about ten seconds
    EXPECT_EQ(end->Message, 150);
    EXPECT_EQ(end->ModalResult, 1);
    EXPECT_EQ(peer.Starts, 1);
    EXPECT_EQ(peer.Stops, 1);
    EXPECT_TRUE(peer.Sent.empty());
    EXPECT_TRUE(session.KonfigEnabled());
}

TEST_F(KnxSessionTest, MissingServerProgramEndsAtOnceWith150)
{
    peer.ServerStarts = false;
    Start(TKnxMode::Read);
    Run();
    ASSERT_TRUE(end);
    EXPECT_EQ(tick, 1);
    EXPECT_EQ(end->Message, 150);
    EXPECT_TRUE(peer.ConnectTicks.empty());
}

TEST_F(KnxSessionTest, SendProgramAndSendAllSendTheWholeImage)
{
    UseKnxImage();
    struct Case {
        TKnxMode Mode;
        uint8_t Flags;
        int Scale;
    };
    for (const Case c : {Case{TKnxMode::SendProgram, 7, 8756}, Case{TKnxMode::SendAll, 3, 11572}}) {
        SCOPED_TRACE(int(c.Mode));
        GoodServer server;
        peer.Sent.clear();
        peer.Answer = std::ref(server);
        std::vector<int> positions;
        Start(c.Mode);
        Run(400, [&] { positions.push_back(session.ProgressPos()); });
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, 0);
        EXPECT_EQ(end->ModalResult, -1);
        EXPECT_EQ(peer.Codes(), (std::vector<uint8_t>{0x00, 0x10, 0x11, 0x11, 0x11}));
        const QByteArray program = peer.Sent[1];
        ASSERT_EQ(program.size(), 16393);
        // Area 1, line 2, device 5 after the flags and two zero bytes.
        EXPECT_EQ(program.left(9), Bytes({0x40, 0x07, 0x10, c.Flags, 0, 0, 1, 2, 5}));
        EXPECT_EQ(program.mid(9), Image());
        EXPECT_EQ(session.ProgressMax(), c.Scale);
        EXPECT_NE(std::find(positions.begin(), positions.end(), 0x1234), positions.end());
    }
}

TEST_F(KnxSessionTest, ReadFetchesChecksAndKeepsTheImage)
{
    UseKnxImage();
    GoodServer server;
    server.Image = Image();
    ClearEeprom();
    int copies = 0;
    session.SetCopyWriter([&] {
        ++copies;
        return true;
    });
    peer.Answer = std::ref(server);
    Start(TKnxMode::Read);
    Run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->ModalResult, -1);
    EXPECT_EQ(peer.Codes(), (std::vector<uint8_t>{0x00, 0x20, 0x21, 0x21, 0x21, 0x22}));
    EXPECT_EQ(peer.Sent[1], Bytes({0, 7, 0x20, 1, 0, 0x64, 1, 2, 5}));
    EXPECT_EQ(session.ProgressMax(), 11072);
    EXPECT_EQ(Image(), server.Image);
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(session.CopyWriteFailed());
}

TEST_F(KnxSessionTest, ConfigurationEndsQuietlyAndLeavesTheDialogOpen)
{
    GoodServer server;
    peer.Answer = std::ref(server);
    Start(TKnxMode::Settings);
    EXPECT_FALSE(session.KonfigEnabled());
    Run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Message, 0);
    EXPECT_FALSE(end->ModalResult);
    EXPECT_EQ(peer.Codes(), (std::vector<uint8_t>{0x00, 0x01}));
    EXPECT_EQ(peer.Sent[1], Bytes({0, 1, 1}));
    EXPECT_TRUE(session.KonfigEnabled());
    EXPECT_EQ(time.Armed, (std::vector<int>{1000})); // the configuration frame arms no time-out
}

// Each reply the server can get wrong, and the message it leads to.
TEST_F(KnxSessionTest, WrongRepliesEndWithTheirMessage)
{
    UseKnxImage();
    const QByteArray goodImage = Image();
    QByteArray badImage = goodImage;
    badImage[200] = static_cast<char>(badImage[200] ^ 0x5A);
    struct Case {
        const char* Name;
        TKnxMode Mode;
        uint8_t Code;
        QByteArray Reply;
        int Message;
    };
    const Case cases[] = {
        {"hello status", TKnxMode::SendProgram, 0x00, ReplyFrame(Bytes({7, 0, 0})), 151},
        {"hello bus", TKnxMode::Read, 0x00, ReplyFrame(Bytes({0, 0, 1})), 152},
        {"program refused", TKnxMode::SendAll, 0x10, ReplyFrame(Bytes({0x10, 1})), 153},
        {"program other code", TKnxMode::SendProgram, 0x10, ReplyFrame(Bytes({0x20, 0})), 153},
        {"read refused", TKnxMode::Read, 0x20, ReplyFrame(Bytes({0x20, 2})), 154},
        {"device error", TKnxMode::SendProgram, 0x11, ReplyFrame(Bytes({0x11, 0, 0, 0, 0, 0x10})), 155},
        {"device error reading", TKnxMode::Read, 0x21, ReplyFrame(Bytes({0x21, 0, 0, 0, 0, 0x80})), 155},
        {"fetch code", TKnxMode::Read, 0x22, ReplyFrame(Bytes({0x23}) + goodImage), 154},
        {"fetched image damaged", TKnxMode::Read, 0x22, ReplyFrame(Bytes({0x22}) + badImage), 154},
        {"configuration status", TKnxMode::Settings, 0x01, ReplyFrame(Bytes({2, 0})), 151},
        {"configuration bus", TKnxMode::Settings, 0x01, ReplyFrame(Bytes({1, 3})), 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GoodServer server;
        server.Image = goodImage;
        peer.Answer = [&](const QByteArray& frame) {
            return static_cast<uint8_t>(frame[2]) == c.Code ? c.Reply : server(frame);
        };
        Start(c.Mode);
        Run();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, c.Message);
        // An error leaves the settings dialog open; the others close with 1.
        EXPECT_EQ(end->ModalResult, c.Mode == TKnxMode::Settings ? std::nullopt : std::optional<int>(1));
    }
}

TEST_F(KnxSessionTest, PollProgressAndErrorBits)
{
    UseKnxImage();
    // 0x05 in byte 7 moves the bar and polling goes on; 0x10 is an error.
    int polls = 0;
    peer.Answer = [&](const QByteArray& frame) {
        if (static_cast<uint8_t>(frame[2]) != KnxCode::PollSend)
            return GoodServer()(frame);
        ++polls;
        return ReplyFrame(Bytes({0x11, 0, 0, 0x02, 0x10, polls == 1 ? 0x05 : 0x10}));
    };
    Start(TKnxMode::SendProgram);
    std::vector<int> positions;
    Run(400, [&] { positions.push_back(session.ProgressPos()); });
    EXPECT_NE(std::find(positions.begin(), positions.end(), 0x0210), positions.end());
    ASSERT_TRUE(end);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(end->Message, 155);
}

TEST_F(KnxSessionTest, ReplyTimeOuts)
{
    UseKnxImage();
    struct Case {
        const char* Name;
        uint8_t SilentOn;
        int EndTick; // the tick that ends with 151
    };
    // Connection at tick 11, hello sent at tick 12: a silent hello times out
    // after 1000 ms, a silent program frame (sent at tick 14) after 5000 ms.
    const Case cases[] = {{"hello", 0x00, 22}, {"program", 0x10, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        peer.Answer = [&](const QByteArray& frame) {
            return static_cast<uint8_t>(frame[2]) == c.SilentOn ? QByteArray() : GoodServer()(frame);
        };
        Start(TKnxMode::SendProgram);
        Run();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, 151);
        EXPECT_EQ(tick, c.EndTick);
    }
}

TEST_F(KnxSessionTest, SilentPollsRepeatAboutEverySixHundredMilliseconds)
{
    UseKnxImage();
    std::vector<int> pollTicks;
    peer.Answer = [&](const QByteArray& frame) {
        if (static_cast<uint8_t>(frame[2]) == KnxCode::PollSend) {
            pollTicks.push_back(tick);
            return QByteArray();
        }
        return GoodServer()(frame);
    };
    Start(TKnxMode::SendProgram);
    Run(100);
    EXPECT_FALSE(end) << "a missing poll reply never ends the exchange";
    ASSERT_GE(pollTicks.size(), 10u);
    for (size_t i = 1; i < pollTicks.size(); ++i)
        EXPECT_EQ(pollTicks[i] - pollTicks[i - 1], 7);
}

TEST_F(KnxSessionTest, CancelDuringPolling)
{
    UseKnxImage();
    struct Case {
        const char* Name;
        bool ServerAnswers;
    };
    for (const Case c : {Case{"silent server", false}, Case{"answering server", true}}) {
        SCOPED_TRACE(c.Name);
        GoodServer server;
        peer.Sent.clear();
        peer.Answer = [&](const QByteArray& frame) {
            const uint8_t code = static_cast<uint8_t>(frame[2]);
            if (code == KnxCode::PollSend)
                return ReplyFrame(Bytes({0x11, 0, 0, 0, 1, 0x05})); // never done
            if (code == KnxCode::Close && c.ServerAnswers) {
                session.Disconnected(); // the server closes after the close frame
                return QByteArray();
            }
            const bool cancelling = code == KnxCode::Cancel || code == KnxCode::Close;
            return cancelling && !c.ServerAnswers ? QByteArray() : server(frame);
        };
        Start(TKnxMode::SendProgram);
        Run(400, [&] {
            if (tick == 40)
                session.Cancel();
        });
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, 0);
        EXPECT_EQ(end->ModalResult, 109);
        const std::vector<uint8_t> codes = peer.Codes();
        EXPECT_EQ(codes[codes.size() - (c.ServerAnswers ? 2 : 1)], KnxCode::Cancel);
        EXPECT_EQ(codes.back(), c.ServerAnswers ? KnxCode::Close : KnxCode::Cancel);
    }
}

TEST_F(KnxSessionTest, ServerGoneMidExchangeIsAnErrorNotACancel)
{
    UseKnxImage();
    peer.Answer = [&](const QByteArray& frame) {
        if (static_cast<uint8_t>(frame[2]) == KnxCode::Program) {
            session.Disconnected();
            return QByteArray();
        }
        return GoodServer()(frame);
    };
    Start(TKnxMode::SendProgram);
    Run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Message, 150);
    EXPECT_EQ(end->ModalResult, 1);
    EXPECT_EQ(peer.Stops, 1);
}

// The server's end or its reply may have reached the connection and still
// wait for the event loop when a reply time-out falls due: the session reads
// what the connection holds before it decides. A connection found closed
// ends the exchange as a disconnection does, wherever it stood (and a cancel
// stays a cancel); an open one with nothing in it is a missing reply, as
// ever.
TEST_F(KnxSessionTest, ATimeOutThatFindsTheConnectionClosedEndsAsADisconnection)
{
    UseKnxImage();
    struct Case {
        const char* Name;
        TKnxMode Mode;
        uint8_t SilentOn; // the frame the server never answers
        bool Closes; // the server closes its connection on that frame
        bool Cancel; // the user cancels while the device is busy
        int Message;
        int ModalResult;
    };
    const Case cases[] = {
        {"hello", TKnxMode::SendProgram, KnxCode::Hello, true, false, 150, 1},
        {"program", TKnxMode::SendAll, KnxCode::Program, true, false, 150, 1},
        {"read request", TKnxMode::Read, KnxCode::ReadRequest, true, false, 150, 1},
        // A silent poll alone never ends the exchange.
        {"poll", TKnxMode::Read, KnxCode::PollRead, true, false, 150, 1},
        {"fetch", TKnxMode::Read, KnxCode::Fetch, true, false, 150, 1},
        {"cancel", TKnxMode::SendProgram, KnxCode::Cancel, true, true, 0, 109},
        {"close", TKnxMode::Read, KnxCode::Close, true, true, 0, 109},
        {"hello, open", TKnxMode::SendProgram, KnxCode::Hello, false, false, 151, 1},
        {"read request, open", TKnxMode::Read, KnxCode::ReadRequest, false, false, 151, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GoodServer server;
        server.Image = Image();
        peer.Stops = 0;
        peer.Answer = [&](const QByteArray& frame) {
            const uint8_t code = static_cast<uint8_t>(frame[2]);
            if (code == c.SilentOn) {
                peer.HeldClose = c.Closes;
                return QByteArray();
            }
            if (c.Cancel && (code == KnxCode::PollSend || code == KnxCode::PollRead))
                return ReplyFrame(Bytes({code, 0, 0, 0, 1, 0x05})); // busy
            return server(frame);
        };
        Start(c.Mode);
        Run(400, [&] {
            if (c.Cancel && session.State() == KnxState::PollWait)
                session.Cancel();
        });
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, c.Message);
        EXPECT_EQ(end->ModalResult, c.ModalResult);
        EXPECT_EQ(peer.Codes().back(), c.SilentOn) << "ended by that frame's time-out";
        EXPECT_FALSE(peer.HeldClose) << "the end was read at the time-out";
        EXPECT_FALSE(session.Running()) << "nothing more after the end";
        EXPECT_EQ(peer.Stops, 1);
    }
}

// A reply that has come complete by its time-out is the reply, not a missing
// one; a reply that came only in part leaves the time-out its meaning.
TEST_F(KnxSessionTest, AReplyFoundAtTheTimeOutIsTakenIfComplete)
{
    UseKnxImage();
    struct Case {
        const char* Name;
        TKnxMode Mode;
        uint8_t Late; // the frame whose reply waits in the connection
        int Part; // bytes of that reply that came; 0 for all
        int Message;
        int ModalResult;
    };
    const Case cases[] = {
        {"hello", TKnxMode::SendProgram, KnxCode::Hello, 0, 0, -1},
        {"program", TKnxMode::SendAll, KnxCode::Program, 0, 0, -1},
        {"read request", TKnxMode::Read, KnxCode::ReadRequest, 0, 0, -1},
        {"fetch", TKnxMode::Read, KnxCode::Fetch, 0, 0, -1},
        {"hello, in part", TKnxMode::SendProgram, KnxCode::Hello, 3, 151, 1},
        {"fetch, in part", TKnxMode::Read, KnxCode::Fetch, 4000, 151, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GoodServer server;
        server.Image = Image();
        peer.Answer = [&](const QByteArray& frame) {
            const QByteArray reply = server(frame);
            if (static_cast<uint8_t>(frame[2]) != c.Late)
                return reply;
            peer.Held = c.Part > 0 ? reply.left(c.Part) : reply;
            return QByteArray();
        };
        Start(c.Mode);
        Run();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, c.Message);
        EXPECT_EQ(end->ModalResult, c.ModalResult);
        EXPECT_TRUE(peer.Held.isEmpty()) << "read at the time-out";
    }
}

// A reply that has come whole by its time-out is taken then, though two more
// bytes follow before the next tick: they cannot undo a reply taken, and no
// wait is left behind without its time-out. Each state that waits for a
// reply with a time-out, its reply held in the connection until then.
TEST_F(KnxSessionTest, AReplyWholeAtItsTimeOutIsTakenThoughMoreBytesFollow)
{
    UseKnxImage();
    struct Case {
        const char* Name;
        TKnxMode Mode;
        uint8_t Late; // the frame whose replies come at the time-out
        bool Cancel; // the device stays busy and the user cancels
        std::vector<uint8_t> Codes;
        int ModalResult;
    };
    const std::vector<uint8_t> sent{0x00, 0x10, 0x11, 0x11, 0x11};
    const std::vector<uint8_t> read{0x00, 0x20, 0x21, 0x21, 0x21, 0x22};
    const Case cases[] = {
        {"hello", TKnxMode::SendProgram, KnxCode::Hello, false, sent, -1},
        {"program", TKnxMode::SendAll, KnxCode::Program, false, sent, -1},
        {"read request", TKnxMode::Read, KnxCode::ReadRequest, false, read, -1},
        {"poll", TKnxMode::SendProgram, KnxCode::PollSend, false, sent, -1},
        {"fetch", TKnxMode::Read, KnxCode::Fetch, false, read, -1},
        // The cancel reply taken, the close frame follows; a server that
        // never closes meets its time-out.
        {"cancel", TKnxMode::SendProgram, KnxCode::Cancel, true, {0x00, 0x10, 0x11, 0x03, 0xFF}, 109},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GoodServer server;
        server.Image = Image();
        peer.Sent.clear();
        int late = 0;
        int trailing = 0;
        peer.Answer = [&](const QByteArray& frame) {
            const uint8_t code = static_cast<uint8_t>(frame[2]);
            const QByteArray reply = c.Cancel && code == KnxCode::PollSend
                ? ReplyFrame(Bytes({code, 0, 0, 0, 1, 0x05})) // busy
                : server(frame);
            if (code != c.Late)
                return reply;
            peer.Held = reply;
            ++late;
            return QByteArray();
        };
        Start(c.Mode);
        Run(400, [&] {
            // The time-out has read the held reply; two more bytes come
            // before this tick.
            if (late > trailing && peer.Held.isEmpty()) {
                session.Received(Bytes({0xDE, 0xAD}));
                ++trailing;
            }
            if (c.Cancel && session.State() == KnxState::PollWait)
                session.Cancel();
        });
        ASSERT_TRUE(end) << "stopped in state " << session.State();
        EXPECT_EQ(end->Message, 0);
        EXPECT_EQ(end->ModalResult, c.ModalResult);
        EXPECT_EQ(peer.Codes(), c.Codes);
        EXPECT_GE(trailing, 1);
    }
}

// Once the exchange has what it came for (a send's last poll said
// "finished", a read's image passed its checks), success is decided: the
// server closing its connection or sending more bytes before the exchange
// ends cannot make it a failure, also when that reply still waits for the
// tick that would take it as the end comes. Before that moment a close is
// the server gone and a flood is no server, as ever, and a cancel pressed
// after it still ends as one.
TEST_F(KnxSessionTest, ASuccessDecidedStandsAgainstWhatTheConnectionDoesAfterIt)
{
    UseKnxImage();
    enum class Event { Close, Flood, CancelThenClose };
    struct Case {
        const char* Name;
        TKnxMode Mode;
        int AtState; // the event comes before the first tick in this state ...
        int Polls; // ... once this many polls were sent (0: whatever)
        Event What;
        int Message;
        int ModalResult;
    };
    // The server reports the device busy on the first two polls and the end
    // on the third.
    constexpr int LastPoll = 3;
    constexpr int PollReply = KnxState::Poll + 1;
    constexpr int FetchReply = KnxState::Finished + 1;
    const Case cases[] = {
        {"send: close with the last poll's reply", TKnxMode::SendProgram, PollReply, LastPoll, Event::Close, 0, -1},
        {"send: close once it is taken", TKnxMode::SendProgram, KnxState::Finished, 0, Event::Close, 0, -1},
        {"send all: close as it ends", TKnxMode::SendAll, KnxState::Success, 0, Event::Close, 0, -1},
        {"send: flood once it is taken", TKnxMode::SendProgram, KnxState::Finished, 0, Event::Flood, 0, -1},
        {"send all: flood as it ends", TKnxMode::SendAll, KnxState::Success, 0, Event::Flood, 0, -1},
        {"read: close with the image", TKnxMode::Read, FetchReply, 0, Event::Close, 0, -1},
        {"read: close once it is checked", TKnxMode::Read, KnxState::Success, 0, Event::Close, 0, -1},
        {"read: flood once it is checked", TKnxMode::Read, KnxState::Success, 0, Event::Flood, 0, -1},
        {"send: cancel once it is taken", TKnxMode::SendProgram, KnxState::Finished, 0, Event::CancelThenClose, 0, 109},
        // Before the decision.
        {"send: close with a busy poll's reply", TKnxMode::SendProgram, PollReply, 1, Event::Close, 150, 1},
        {"read: close before the image is fetched", TKnxMode::Read, PollReply, LastPoll, Event::Close, 150, 1},
        {"read: flood with the image", TKnxMode::Read, FetchReply, 0, Event::Flood, 151, 1},
    };
    const QByteArray image = Image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GoodServer server;
        server.Image = image;
        peer.Sent.clear();
        peer.Answer = std::ref(server);
        // What is sent is the image; what is read must come from the device.
        std::copy(image.begin(), image.end(), EepromImage.begin());
        if (c.Mode == TKnxMode::Read)
            ClearEeprom();
        bool happened = false;
        Start(c.Mode);
        Run(400, [&] {
            if (happened || session.State() != c.AtState || (c.Polls != 0 && server.Polls != c.Polls))
                return;
            happened = true;
            switch (c.What) {
            case Event::Close: session.Disconnected(); break;
            case Event::Flood: session.Received(QByteArray(2 * KnxMaxFrame, '\x5A')); break;
            case Event::CancelThenClose:
                session.Cancel();
                session.Disconnected();
                break;
            }
        });
        ASSERT_TRUE(happened);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, c.Message);
        EXPECT_EQ(end->ModalResult, c.ModalResult);
        if (c.Mode == TKnxMode::Read && c.ModalResult == -1) {
            EXPECT_EQ(Image(), image) << "the image read is kept";
        }
    }
}

TEST_F(KnxSessionTest, OversizedOrMisshapenReplies)
{
    // More bytes than the receive buffer holds end the exchange at once; a
    // reply of the wrong length is dropped and the time-out decides.
    struct Case {
        const char* Name;
        QByteArray Reply;
        int EndTick;
    };
    QByteArray flood = Bytes({0xFF, 0xFF});
    flood.append(QByteArray(70000, '\x00'));
    const Case cases[] = {{"oversized", flood, 13}, {"wrong length", ReplyFrame(Bytes({0, 0, 0, 0})), 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        peer.Answer = [&](const QByteArray&) { return c.Reply; };
        Start(TKnxMode::SendProgram);
        Run();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, 151);
        EXPECT_EQ(tick, c.EndTick);
    }
}

TEST(KnxFrameReader, ReplyIsKnownByItsTotalLengthAndTheBufferIsBounded)
{
    TKnxFrameReader reader;
    reader.Append(Bytes({0x7F}));
    EXPECT_FALSE(reader.Reply(5));
    reader.Append(Bytes({0x7F, 0x00, 0x00}));
    EXPECT_FALSE(reader.Reply(5));
    reader.Append(Bytes({0x00}));
    ASSERT_TRUE(reader.Reply(5)) << "the first two bytes say nothing about the length";
    EXPECT_EQ(*reader.Reply(5), Bytes({0x7F, 0x7F, 0, 0, 0}));
    EXPECT_FALSE(reader.Reply(4));

    reader.Clear();
    EXPECT_TRUE(reader.Append(QByteArray(KnxMaxFrame, '\x00'))); // the whole receive buffer
    EXPECT_FALSE(reader.Oversized());
    EXPECT_FALSE(reader.Append(Bytes({1})));
    EXPECT_TRUE(reader.Oversized());
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_FALSE(reader.Reply(0));
}

TEST_F(KnxSessionTest, RepliesAreTakenByTheirLengthWhateverTheirFirstTwoBytes)
{
    // Servers fill the first two bytes of a reply in their own ways; an
    // exchange whose every reply holds something else there still goes
    // through, the image read in pieces as the socket delivers it.
    UseKnxImage();
    GoodServer server;
    server.Image = Image();
    peer.Answer = [&](const QByteArray& frame) {
        QByteArray reply = server(frame);
        if (reply.size() >= 2) {
            reply[0] = '\x5A';
            reply[1] = '\xA5';
        }
        return reply;
    };
    for (const TKnxMode mode : {TKnxMode::SendProgram, TKnxMode::Read, TKnxMode::Settings}) {
        SCOPED_TRACE(int(mode));
        server.Polls = 0;
        Start(mode);
        Run();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Message, 0);
        EXPECT_EQ(end->ModalResult, mode == TKnxMode::Settings ? std::nullopt : std::optional<int>(-1));
    }
}

TEST(KnxPhysAddress, TextAndParsing)
{
    EXPECT_EQ(PhysAdresseText(0x1101), QStringLiteral("1.1.1"));
    EXPECT_EQ(PhysAdresseText(0xFAFF), QStringLiteral("15.10.255"));
    struct Case {
        const char* Text;
        std::optional<uint16_t> Address;
    };
    const Case cases[] = {
        {"1.1.1", 0x1101},
        {"15.15.255", 0xFFFF},
        {"0.0.1", 0x0001},
        {"0.0.0", std::nullopt},
        {"16.1.1", std::nullopt},
        {"1.16.1", std::nullopt},
        {"1.1.256", std::nullopt},
        {"1.1", std::nullopt},
        {"1.1.1.1", std::nullopt},
        {"1..1", std::nullopt},
        {"a.b.c", std::nullopt},
        {"-1.1.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhysAdresseLesen(QString::fromLatin1(c.Text)), c.Address) << c.Text;
}

TEST_F(KnxSessionTest, ReadCopyGoesToTheGivenFolderOrReportsFailure)
{
    UseKnxImage();
    const QString folder = TempPath(QStringLiteral("settings/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(EepDateiSchreiben(folder));
    EXPECT_EQ(ReadTestFile(folder + QStringLiteral("KESTROM.eep")), Image());
    EXPECT_FALSE(EepDateiSchreiben(TempPath(QStringLiteral("missing/folder/"))));
    const QString cwdCopy = QDir::current().filePath(QStringLiteral("KESTROM.eep"));
    const bool before = QFile::exists(cwdCopy);
    EXPECT_TRUE(EepDateiSchreiben(QString())); // no defined place: nothing written
    EXPECT_EQ(QFile::exists(cwdCopy), before);
}

} // namespace
