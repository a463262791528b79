// KNX transfers as a user runs them from the File menu, against the stand-in
// server program: each mode, each way the server can fail, the message shown
// and the project left as it was; the server started once per exchange and
// never ended unless this program started it.

#include "devices/device_info.h"
#include "fake_knx_server_path.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "io/settings.h"
#include "knx/knx_frames.h"
#include "menu_picks.h"
#include "modal_driver.h"
#include "process_state.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "transfer/form_knx.h"
#include "window_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

#include <csignal>
#include <ctime>
#include <sys/types.h>

namespace {

constexpr int FastTickMs = 50;
constexpr int StandardTickMs = 100;
// The stand-in's late answers at the pace of the test's time-outs.
constexpr int TimeScalePercent = 100 * FastTickMs / StandardTickMs;
// Far beyond any wait for the stand-in, however busy the machine: only an
// exchange that would never end meets it.
constexpr int HangMs = 30000;

// The window's reply time-outs in a test, by whether the outcome is one.
// Where it is (a stand-in that stalls or floods), they run at the pace of
// the fast tick. Where it is not, the stand-in's answer, refusal or death
// decides and no time-out may overtake it: one falls due only for an
// exchange that would never end, and that fails the test. Where the path
// runs through one time-out (a poll left unanswered), only that one falls
// due, known by its place among the time-outs armed in the exchange. A test
// may also hold the next one armed, so that a wait surely lasts until the
// test has acted. The clock is precise, as the window's own: a coarse one
// may fire 5 % early.
class TestTimeouts : public TKnxTimeBase {
public:
    // Whether the time-out armed as the given one (from 1) may fall due.
    explicit TestTimeouts(std::function<bool(int)> due)
        : due_(std::move(due))
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (!armedIsDue_)
                ADD_FAILURE() << "the exchange did not end without reply time-out " << armed_;
            FormKNX->TimeoutFired();
        });
    }
    // A new exchange counts its time-outs from the first.
    void Restart()
    {
        armed_ = 0;
        holdNext_ = false;
    }
    // The next time-out armed does not fall due.
    void HoldNext() { holdNext_ = true; }
    void ArmTimeout(int ms) override
    {
        const bool held = std::exchange(holdNext_, false);
        armedIsDue_ = due_(++armed_) && !held;
        timer_.start(armedIsDue_ ? ms * FastTickMs / StandardTickMs : HangMs);
    }
    void DisarmTimeout() override { timer_.stop(); }

private:
    std::function<bool(int)> due_;
    int armed_ = 0;
    bool armedIsDue_ = false;
    bool holdNext_ = false;
    QTimer timer_;
};

// The frames that await a reply, in order: the hello, the program frame or
// read request, then the first poll.
constexpr int FirstPollTimeout = 3;

template <typename T> T* Part(const char* name)
{
    return FormKNX->findChild<T*>(QString::fromLatin1(name));
}

bool WaitFor(const std::function<bool()>& condition, int ms = 8000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QTest::qWait(10);
    return condition();
}

// Waits without serving events, as a busy program does: the window neither
// ticks nor reads its connection meanwhile.
bool WaitBusy(const std::function<bool()>& condition, int ms = 8000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QThread::msleep(1);
    return condition();
}

// Milliseconds on the monotonic clock, which the stand-in reads too.
qint64 MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    constexpr qint64 MsPerSecond = 1000;
    constexpr long NsPerMs = 1000000;
    return qint64(now.tv_sec) * MsPerSecond + now.tv_nsec / NsPerMs;
}

class KnxTransferTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CreateWindows();
        ASSERT_TRUE(MainForm->Starten({}));
        MainForm->SetProjektStatus(2);
        MainForm->show();
        UseScriptedFileDialogs(&files);
        AnswerMessagesFrom(answers, asked, 1);
        // The stand-in's port stays bound (not listening) by this test for
        // its whole run, so that no other process, another copy of these
        // tests among them, is given it for a server or a connection of its
        // own: this test's program talks to this test's stand-in only. The
        // stand-in listens on it beside the hold, as the shared address lets
        // it.
        ASSERT_TRUE(portHold.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::ShareAddress));
        port = portHold.localPort();
        log = TempPath(QStringLiteral("server.log"));
        pidFile = TempPath(QStringLiteral("served.pid"));
        store = TempPath(QStringLiteral("stored.bin"));
        fakeImage = TempPath(QStringLiteral("device.bin"));
        Open(QStringLiteral(PLEXA_SOURCE_DIR "/tests/files/data/device_43.pxa"));
        ASSERT_EQ(DeviceInfo.Typ, 43);
    }
    void TearDown() override
    {
        if (FormKNX) {
            FormKNX->SetServerProgram(std::nullopt);
            FormKNX->SetTickInterval(StandardTickMs);
            FormKNX->SetTimeBase(nullptr);
        }
        if (foreign.state() != QProcess::NotRunning) {
            foreign.kill();
            foreign.waitForFinished();
        }
        EndLaunchedServer();
        UiTest::TearDown();
    }

    // The stand-in answers the frames named (hexadecimal codes) at their
    // time-out, two bytes too many following, beside the other faults.
    void UseLateServer(const QString& late, const QString& fault = {})
    {
        const QString faults = fault.isEmpty() ? QStringLiteral("late") : fault + QStringLiteral(",late");
        UseServer(ServerArguments(faults) << QStringLiteral("--late=") + late
                                          << QStringLiteral("--time-scale=%1").arg(TimeScalePercent),
            expectedTimeouts);
    }
    QStringList ServerArguments(const QString& fault) const
    {
        QStringList a{QString::number(port), QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("true"),
            QStringLiteral("true"), QStringLiteral("--log=") + log, QStringLiteral("--store=") + store,
            QStringLiteral("--image=") + fakeImage};
        if (!fault.isEmpty())
            a << QStringLiteral("--fault=") + fault;
        return a;
    }
    // The stand-in with its fault, at the fast tick; the exchange ends by a
    // reply time-out only where timeoutExpected says so.
    void UseFakeServer(const QString& fault = {}, bool timeoutExpected = false)
    {
        UseServer(ServerArguments(fault), timeoutExpected ? expectedTimeouts : unexpectedTimeouts);
    }
    // The stand-in as a launcher: the program started ends at once, and the
    // copy it started serves with the fault.
    void UseLauncher(const QString& fault, TestTimeouts& timeouts)
    {
        UseServer(ServerArguments(fault) << QStringLiteral("--launch") << QStringLiteral("--pid-file=") + pidFile,
            timeouts);
    }
    void UseServer(const QStringList& arguments, TestTimeouts& timeouts)
    {
        UseServerOnTheWindowsClock(arguments);
        timeouts.Restart();
        FormKNX->SetTimeBase(&timeouts);
    }
    // The reply time-outs on the window's own timer, at their full length.
    void UseServerOnTheWindowsClock(const QStringList& arguments)
    {
        FormKNX->SetServerProgram(TKnxServerProgram{FakeKnxServerPath(), arguments, port});
        FormKNX->SetTickInterval(FastTickMs);
        FormKNX->SetTimeBase(nullptr);
    }
    // The copy a launcher left serving is no child of this test: it is
    // ended by the process id it wrote, once /proc shows it is the stand-in.
    void EndLaunchedServer()
    {
        const qint64 pid = ReadTestFile(pidFile).trimmed().toLongLong();
        QFile::remove(pidFile);
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
        if (pid <= 0 || exe != QFileInfo(FakeKnxServerPath()).canonicalFilePath())
            return;
        ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
        EXPECT_TRUE(WaitFor([pid] { return ProcessEnded(pid); }));
    }

    static void Choose(const char* item)
    {
        QMenu* file = MainForm->findChild<QMenu*>(QStringLiteral("MenuFile"));
        QMenu* knx = MainForm->findChild<QMenu*>(QStringLiteral("MenuKNX"));
        QAction* action = MainForm->findChild<QAction*>(QString::fromLatin1(item));
        ChooseFromMenuBar(MainForm, {file, knx}, action);
    }
    void Open(const QString& path)
    {
        files.OpenAnswer = path;
        QMenu* file = MainForm->findChild<QMenu*>(QStringLiteral("MenuFile"));
        QAction* open = MainForm->findChild<QAction*>(QStringLiteral("MenuOpen"));
        ChooseFromMenuBar(MainForm, {file}, open);
    }
    // The project as a project file, to show that nothing of it changed.
    QByteArray ProjectBytes()
    {
        const QString path = TempPath(QStringLiteral("snapshot%1.pxa").arg(snapshots++));
        files.SaveAnswer = path;
        const QByteArray oldName = GetProjectFileName();
        const uint8_t changed = ProjektGeaendert;
        MainForm->findChild<QAction*>(QStringLiteral("MenuSaveAs"))->trigger();
        SetProjectFileName(oldName);
        ProjektGeaendert = changed;
        QByteArray bytes = ReadTestFile(path);
        // The file names itself; that line is not the project.
        bytes.replace(QFile::encodeName(path), "");
        return bytes;
    }
    int ServerStarts() const
    {
        return int(ReadTestFile(log).split('\n').count("start"));
    }
    QByteArray ImageOfProject()
    {
        BuildImage(DeviceInfo);
        return QByteArray(reinterpret_cast<const char*>(EepromImage.data()), KnxImageSize);
    }
    // The stand-in's device holds the project's image; returns it.
    QByteArray StandInHoldsTheProject()
    {
        const QByteArray image = ImageOfProject();
        EXPECT_EQ(WriteTestFile(fakeImage, image), fakeImage);
        return image;
    }

    ScriptedFileDialogs files;
    std::deque<int> answers;
    std::vector<int> asked;
    QTcpSocket portHold;
    quint16 port = 0;
    TestTimeouts expectedTimeouts{[](int) { return true; }};
    TestTimeouts unexpectedTimeouts{[](int) { return false; }};
    TestTimeouts firstPollTimeout{[](int armed) { return armed == FirstPollTimeout; }};
    QString log, store, fakeImage, pidFile;
    QProcess foreign;
    int snapshots = 0;
};

TEST_F(KnxTransferTest, SendProgramAndSendAllReachTheServer)
{
    for (const char* item : {"MenuKNXSendProg", "MenuKNXSendAll"}) {
        SCOPED_TRACE(item);
        QFile::remove(store);
        asked.clear();
        UseFakeServer();
        const QByteArray expected = ImageOfProject();
        Choose(item);
        EXPECT_EQ(asked, std::vector<int>{1005}) << "only the overwrite question";
        EXPECT_EQ(ReadTestFile(store), expected);
        EXPECT_FALSE(FormKNX->isVisible());
        EXPECT_TRUE(WaitFor([] { return !FormKNX->Server().Running(); })) << "ended with the exchange";
    }
    EXPECT_EQ(ServerStarts(), 2);
}

TEST_F(KnxTransferTest, ReadReplacesTheProjectAndKeepsACopyInTheSettingsFolder)
{
    const QByteArray image = ImageOfProject();
    QFile f(fakeImage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(image);
    f.close();
    const size_t entries = Data.K[1].P[0].SZ.size();
    ASSERT_GT(entries, 0u);
    NewProjectFor(43);
    ASSERT_TRUE(Data.K[1].P[0].SZ.empty());
    UseFakeServer();
    const QString cwdCopy = QDir::current().filePath(QStringLiteral("KESTROM.eep"));
    const bool cwdCopyBefore = QFile::exists(cwdCopy);
    Choose("MenuKNXRead");
    // The image names the summer/winter rule; the rule's table is refilled.
    EXPECT_EQ(asked, std::vector<int>{3002});
    EXPECT_EQ(Data.K[1].P[0].SZ.size(), entries) << "the project read is the device's";
    const QByteArray read = ProjectBytes();
    EXPECT_EQ(ReadTestFile(SettingsDir + QStringLiteral("KESTROM.eep")).left(KnxImageSize), image);
    EXPECT_EQ(QFile::exists(cwdCopy), cwdCopyBefore) << "never into the working folder";

    // A copy that cannot be written is reported; the read still counts.
    const QString oldSettings = SettingsDir;
    SettingsDir = TempPath(QStringLiteral("gone/away/"));
    NewProjectFor(43);
    asked.clear();
    Choose("MenuKNXRead");
    SettingsDir = oldSettings;
    EXPECT_EQ(asked, (std::vector<int>{140, 3002}));
    EXPECT_EQ(ProjectBytes(), read);
}

// Every way the server can fail, in the mode that meets it: the message, and
// the project as it was.
TEST_F(KnxTransferTest, ServerFaultsShowTheirMessageAndLeaveTheProject)
{
    struct Case {
        const char* Fault;
        const char* Item;
        std::vector<int> Messages;
        bool Timeout; // the message is that of a reply time-out
    };
    // A flood is dropped as a reply too long or refused as more than a frame,
    // whichever the socket's pieces lead to: time-out or not, it is 151.
    const Case cases[] = {
        {"refuse", "MenuKNXSendProg", {1005, 150}, false},
        {"crash", "MenuKNXSendAll", {1005, 150}, false},
        {"crash", "MenuKNXRead", {150}, false},
        {"stall", "MenuKNXRead", {151}, true},
        {"wrong-answer", "MenuKNXSendProg", {1005, 151}, false},
        {"wrong-device", "MenuKNXRead", {155}, false},
        {"oversized", "MenuKNXRead", {151}, true},
    };
    const QByteArray before = ProjectBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Fault) + " " + c.Item);
        asked.clear();
        UseFakeServer(QString::fromLatin1(c.Fault), c.Timeout);
        // Refusing costs the connection attempts: faster ticks for that one.
        FormKNX->SetTickInterval(QByteArray(c.Fault) == "refuse" ? 10 : FastTickMs);
        Choose(c.Item);
        EXPECT_EQ(asked, c.Messages);
        EXPECT_FALSE(FormKNX->isVisible());
        EXPECT_TRUE(WaitFor([] { return !FormKNX->Server().Running(); }));
        EXPECT_EQ(ProjectBytes(), before);
    }
}

// The server program may be a launcher: it starts the real server and ends
// at once, and the server it started keeps the connection and answers. The
// started program's end then tells nothing: a poll left unanswered is polled
// again and the exchange goes through, and a hello never answered is the
// hello's time-out, not a server gone. The stand-in's copy listens only once
// its launcher has ended, so every time-out falls due after that end.
TEST_F(KnxTransferTest, ALaunchedServerAnswersAfterItsLauncherEnded)
{
    const QByteArray image = StandInHoldsTheProject();
    struct Case {
        const char* Fault;
        const char* Item;
        std::vector<int> Messages;
        TestTimeouts* Timeouts;
    };
    const Case cases[] = {
        {"skip-first-poll", "MenuKNXSendProg", {1005}, &firstPollTimeout},
        {"skip-first-poll", "MenuKNXRead", {3002}, &firstPollTimeout},
        {"stall", "MenuKNXSendProg", {1005, 151}, &expectedTimeouts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Fault) + " " + c.Item);
        asked.clear();
        QFile::remove(log);
        QFile::remove(store);
        QFile::remove(SettingsDir + QStringLiteral("KESTROM.eep"));
        UseLauncher(QString::fromLatin1(c.Fault), *c.Timeouts);
        Choose(c.Item);
        EXPECT_EQ(asked, c.Messages);
        EXPECT_FALSE(FormKNX->isVisible());
        const QByteArray served = ReadTestFile(log);
        EXPECT_TRUE(served.startsWith("launch\nstart\nlauncher ended\nframe 0\n")) << served.toStdString();
        if (QByteArray(c.Fault) == "skip-first-poll") {
            EXPECT_TRUE(served.contains("poll left unanswered\nframe ")) << "polled again";
            if (QByteArray(c.Item) == "MenuKNXSendProg")
                EXPECT_EQ(ReadTestFile(store), image);
            else
                EXPECT_EQ(ReadTestFile(SettingsDir + QStringLiteral("KESTROM.eep")).left(KnxImageSize), image);
        }
        EndLaunchedServer();
    }
    EXPECT_EQ(FormKNX->Server().Starts(), 3) << "the launcher, once for each exchange";
}

// The stand-in answers one frame at the window's time-out for it: the reply
// 5 ms before the time-out falls due, two bytes too many 50 ms after it.
// Whichever the window meets first, the reply or the time-out, and whether
// the two bytes come before its next tick or not, the exchange goes on or
// ends with the message of a reply time-out; the window never stays open.
// Bytes too many that come after the next frame was sent count towards its
// reply, which they make too long: a missing reply, as far as the frame's
// time-out can tell.
TEST_F(KnxTransferTest, AReplyAtItsTimeOutWithBytesTooManyGoesOnOrEnds)
{
    StandInHoldsTheProject();
    struct Case {
        const char* Late;
        const char* Item;
        std::vector<std::vector<int>> Messages; // one of these
    };
    const Case cases[] = {
        {"0", "MenuKNXSendProg", {{1005}, {1005, 151}}},
        {"10", "MenuKNXSendAll", {{1005}, {1005, 151}}},
        {"20", "MenuKNXRead", {{3002}, {151}}},
        // A poll that meets its time-out is polled again, and nothing follows
        // the last one whose bytes too many could spoil.
        {"11", "MenuKNXSendProg", {{1005}}},
        {"22", "MenuKNXRead", {{3002}, {151}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("late ") + c.Late + " " + c.Item);
        asked.clear();
        QFile::remove(log);
        UseLateServer(QString::fromLatin1(c.Late));
        Choose(c.Item);
        EXPECT_NE(std::find(c.Messages.begin(), c.Messages.end(), asked), c.Messages.end())
            << "messages: " << ::testing::PrintToString(asked);
        EXPECT_FALSE(FormKNX->isVisible());
        EXPECT_TRUE(ReadTestFile(log).contains("frame " + QByteArray(c.Late) + "\n")) << "the wait was reached";
        EXPECT_TRUE(WaitFor([] { return !FormKNX->Server().Running(); }));
    }
}

// The cancel and the close frame answered at their time-out, two bytes too
// many after the cancel reply: Cancel ends the exchange as a cancel, the
// close frame sent on the way, however often it is pressed. Pressed again
// while the first cancel waits for its reply, it sends the cancel again: the
// stand-in leaves that first one unanswered and its time-out is held, so the
// window surely still waits when Escape is pressed.
TEST_F(KnxTransferTest, ACancelAnsweredAtItsTimeOutEndsTheExchange)
{
    struct Case {
        const char* Late;
        const char* Item;
        int Presses; // Cancel, then Escape
        std::vector<int> Messages;
    };
    const Case cases[] = {
        {"3", "MenuKNXSendProg", 1, {1005, 109}},
        {"3", "MenuKNXRead", 2, {109}},
        {"ff", "MenuKNXRead", 1, {109}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("late ") + c.Late + " " + c.Item);
        asked.clear();
        QFile::remove(log);
        const bool again = c.Presses > 1;
        UseLateServer(QString::fromLatin1(c.Late), again ? QStringLiteral("busy,skip-first-cancel") : QStringLiteral("busy"));
        ModalDriver driver;
        driver.Then([&](QWidget*) {
            ASSERT_TRUE(WaitFor([&] {
                const QByteArray served = ReadTestFile(log);
                return served.contains("frame 11\n") || served.contains("frame 21\n");
            }));
            if (again)
                expectedTimeouts.HoldNext(); // the first cancel's
            QTest::mouseClick(Part<QPushButton>("TntBitBtnAbort"), Qt::LeftButton);
            if (again) {
                ASSERT_TRUE(WaitFor([&] { return ReadTestFile(log).contains("cancel left unanswered\n"); }));
                ASSERT_TRUE(FormKNX->isVisible()) << "the first cancel still waits for its reply";
                QTest::keyClick(FormKNX, Qt::Key_Escape);
            }
            EXPECT_TRUE(WaitFor([] { return !FormKNX->isVisible(); })) << "ended by the cancel";
        });
        Choose(c.Item);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(asked, c.Messages);
        EXPECT_EQ(ReadTestFile(log).count("frame 3\n"), c.Presses) << "a cancel frame for each press";
        EXPECT_TRUE(WaitFor([] { return !FormKNX->Server().Running(); }));
    }
}

// The stand-in answers the device's last poll with "finished", or hands out
// the image read, and then closes its connection or floods it before the
// window's next ticks end the exchange: the exchange had what it came for,
// and ends as a success (a read's image in the project). A close after a
// poll that still reports the device busy is the server gone, as ever. The
// flood comes once the window has taken the "finished": it is held busy
// until the stand-in has sent it, so the bytes reach it before its end.
TEST_F(KnxTransferTest, ASuccessDecidedStandsAgainstACloseOrAFloodAfterIt)
{
    const QByteArray image = StandInHoldsTheProject();
    const size_t entries = Data.K[1].P[0].SZ.size();
    ASSERT_GT(entries, 0u);
    const QString trigger = TempPath(QStringLiteral("flood.now"));
    struct Case {
        const char* Item;
        const char* CloseAfter; // the reply, and how long after it; none: the flood
        std::vector<int> Messages;
    };
    const Case cases[] = {
        {"MenuKNXSendProg", "finished:0", {1005}},
        {"MenuKNXSendAll", "finished:30", {1005}},
        {"MenuKNXSendProg", "finished:60", {1005}},
        {"MenuKNXSendProg", nullptr, {1005}},
        {"MenuKNXSendProg", "busy:0", {1005, 150}},
        // Last: the project read takes the place of the one sent.
        {"MenuKNXRead", "fetch:0", {3002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Item) + " " + (c.CloseAfter ? c.CloseAfter : "flood"));
        asked.clear();
        QFile::remove(log);
        QFile::remove(store);
        QFile::remove(trigger);
        const bool read = QByteArray(c.Item) == "MenuKNXRead";
        if (read)
            NewProjectFor(43);
        const QByteArray before = ProjectBytes();
        QStringList arguments = ServerArguments({});
        arguments << (c.CloseAfter ? QStringLiteral("--close-after=") + QString::fromLatin1(c.CloseAfter)
                                   : QStringLiteral("--flood-when=") + trigger);
        UseServer(arguments, unexpectedTimeouts);
        bool flooded = false;
        const QMetaObject::Connection hook
            = QObject::connect(FormKNX->TimerStateMachine(), &QTimer::timeout, FormKNX, [&] {
                  if (c.CloseAfter || flooded || FormKNX->Session().State() != KnxState::Finished)
                      return;
                  flooded = true;
                  WriteTestFile(trigger, {});
                  EXPECT_TRUE(WaitBusy([&] { return ReadTestFile(log).contains("flooded\n"); }));
              });
        Choose(c.Item);
        QObject::disconnect(hook);
        EXPECT_EQ(asked, c.Messages);
        EXPECT_FALSE(FormKNX->isVisible());
        const QByteArray served = ReadTestFile(log);
        EXPECT_TRUE(c.CloseAfter ? served.contains("closes\n") : flooded) << served.toStdString();
        if (c.Messages.back() == 150) {
            EXPECT_EQ(ProjectBytes(), before);
        } else if (read) {
            EXPECT_EQ(Data.K[1].P[0].SZ.size(), entries) << "the project read is the device's";
        } else {
            EXPECT_EQ(ReadTestFile(store), image);
        }
        EXPECT_TRUE(WaitFor([] { return !FormKNX->Server().Running(); }));
    }
}

// The stand-in answers the program frame or the read request 100 ms before
// the window's own 5 s time-out for it, having answered the hello where a
// coarse timer would fall due earliest: the reply is in time and taken.
// Timed on the clock every process shares, from the tick before the frame
// went out: a reply sent before the time-out is taken, and the time-out
// never falls due early. A machine too busy to send the reply in time may
// see it counted late, and only then.
TEST_F(KnxTransferTest, AReplyJustBeforeItsTimeOutIsTaken)
{
    StandInHoldsTheProject();
    struct Case {
        const char* Late;
        const char* Item;
        int Waiting; // the window's state while the reply is awaited
        std::vector<int> Messages;
    };
    const Case cases[] = {
        {"10", "MenuKNXSendProg", KnxState::SendProgram + 1, {1005}},
        {"20", "MenuKNXRead", KnxState::SendReadRequest + 1, {3002}},
    };
    constexpr qint64 TimeoutMs = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("late ") + c.Late + " " + c.Item);
        asked.clear();
        QFile::remove(log);
        UseServerOnTheWindowsClock(ServerArguments(QStringLiteral("late-alone,worst-phase"))
            << QStringLiteral("--late=") + QString::fromLatin1(c.Late) << QStringLiteral("--lead=100"));
        // The time-out is armed as the frame goes out, within the tick that
        // first shows the waiting state: not before the tick before it.
        qint64 lastTick = 0;
        qint64 armedNotBefore = -1;
        const QMetaObject::Connection hook
            = QObject::connect(FormKNX->TimerStateMachine(), &QTimer::timeout, FormKNX, [&] {
                  if (armedNotBefore < 0 && FormKNX->Session().State() == c.Waiting)
                      armedNotBefore = lastTick;
                  lastTick = MonotonicMs();
              });
        qint64 timedOutAt = -1;
        SetMeldungHandler([&](int n) {
            if (n == KnxMessage::Status)
                timedOutAt = MonotonicMs();
            asked.push_back(n);
            return 1;
        });
        Choose(c.Item);
        QObject::disconnect(hook);
        AnswerMessagesFrom(answers, asked, 1);
        ASSERT_GT(armedNotBefore, 0) << "the window waited for the reply";
        const qint64 dueAt = armedNotBefore + TimeoutMs;
        const QByteArray served = ReadTestFile(log);
        const QByteArray sentAt = "late " + QByteArray(c.Late) + " sent at ";
        const qsizetype at = served.indexOf(sentAt);
        const qint64 sent = at < 0 ? -1 : served.mid(at + sentAt.size()).split('\n').front().toLongLong();
        if (timedOutAt >= 0) {
            EXPECT_GE(timedOutAt, dueAt) << "the time-out fell due " << dueAt - timedOutAt << " ms early";
        }
        if (sent >= 0 && sent < dueAt) {
            EXPECT_EQ(asked, c.Messages) << "sent " << dueAt - sent << " ms before the time-out";
        }
        EXPECT_FALSE(FormKNX->isVisible());
        EXPECT_TRUE(WaitFor([] { return !FormKNX->Server().Running(); }));
    }
}

TEST_F(KnxTransferTest, WithoutAServerProgramTheCommandsReport150)
{
    // The program folder of the tests holds no server program.
    ASSERT_FALSE(QFile::exists(KnxServerInProgramFolder().Program));
    const QByteArray before = ProjectBytes();
    for (const char* item : {"MenuKNXSendProg", "MenuKNXRead"}) {
        asked.clear();
        Choose(item);
        EXPECT_EQ(asked.back(), 150) << item;
    }
    EXPECT_EQ(ProjectBytes(), before);
}

TEST_F(KnxTransferTest, SettingsStoreTheAddressAndConfigure)
{
    UseFakeServer();
    KNXPhysAdresse = 0x1101;
    ModalDriver driver;
    bool configured = false;
    driver.Then([&](QWidget* modal) {
        ASSERT_EQ(modal, FormKNX);
        QLineEdit* edit = Part<QLineEdit>("EditPhysAdress");
        QPushButton* konfig = Part<QPushButton>("TntButtonKonfig");
        EXPECT_TRUE(Part<QWidget>("PanelKonfig")->isVisible());
        EXPECT_EQ(FormKNX->windowTitle(), QStringLiteral("KNX  Settings"));
        EXPECT_EQ(edit->text(), QStringLiteral("1.1.1"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("16.1.1"));
        EXPECT_EQ(KNXPhysAdresse, 0x1101) << "refused, shown in red";
        EXPECT_TRUE(edit->styleSheet().contains(QStringLiteral("red")));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("2.3.40"));
        EXPECT_EQ(KNXPhysAdresse, 0x2328);
        QTest::mouseClick(konfig, Qt::LeftButton);
        EXPECT_FALSE(konfig->isEnabled());
        configured = WaitFor([&] { return konfig->isEnabled(); });
        EXPECT_TRUE(FormKNX->isVisible()) << "the window stays open after configuring";
        QTest::mouseClick(Part<QPushButton>("TntBitBtnOK"), Qt::LeftButton);
    });
    Choose("MenuKNXSettings");
    EXPECT_TRUE(configured);
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(ReadTestFile(log).contains("frame 1\n"));
    EXPECT_TRUE(WaitFor([] { return !FormKNX->Server().Running(); }));
}

TEST_F(KnxTransferTest, SettingsErrorLeavesTheWindowOpenAndEscapeCloses)
{
    UseFakeServer(QStringLiteral("wrong-answer"));
    ModalDriver driver;
    driver.Then([&](QWidget*) {
        QTest::mouseClick(Part<QPushButton>("TntButtonKonfig"), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return !asked.empty(); }));
        EXPECT_TRUE(FormKNX->isVisible());
        QTest::keyClick(FormKNX, Qt::Key_Escape);
    });
    Choose("MenuKNXSettings");
    EXPECT_EQ(asked, std::vector<int>{151});
    EXPECT_TRUE(driver.Done());
}

TEST_F(KnxTransferTest, EscapeOrCancelStopsTheExchangeAndKeepsTheProject)
{
    struct Case {
        const char* Item;
        const char* Poll; // the poll the device answers busy
        bool Escape; // else the Cancel button
        std::vector<int> Messages;
    };
    const Case cases[] = {
        {"MenuKNXRead", "frame 21", true, {109}},
        {"MenuKNXSendProg", "frame 11", false, {1005, 109}},
    };
    const QByteArray before = ProjectBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        asked.clear();
        QFile::remove(log);
        UseFakeServer(QStringLiteral("busy"));
        ModalDriver driver;
        driver.Then([&](QWidget*) {
            EXPECT_FALSE(Part<QWidget>("PanelKonfig")->isVisible());
            EXPECT_TRUE(WaitFor([&] { return ReadTestFile(log).contains(c.Poll); }));
            if (c.Escape)
                QTest::keyClick(FormKNX, Qt::Key_Escape);
            else
                QTest::mouseClick(Part<QPushButton>("TntBitBtnAbort"), Qt::LeftButton);
        });
        Choose(c.Item);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(asked, c.Messages);
        EXPECT_TRUE(ReadTestFile(log).contains("frame 3\nframe ff\n")) << "cancel, then close";
        EXPECT_TRUE(WaitFor([] { return !FormKNX->Server().Running(); }));
        EXPECT_EQ(ProjectBytes(), before);
    }
}

TEST_F(KnxTransferTest, AServerThatAlreadyServesThePortIsUsedAndNeverEnded)
{
    // Someone else's server already listens on the port; it owns the bus
    // interface.
    foreign.start(FakeKnxServerPath(), {QString::number(port), QStringLiteral("--log=") + log});
    ASSERT_TRUE(foreign.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return ReadTestFile(log).contains("start"); }));

    // The exchange goes through it, no copy of our own is started beside it
    // (it would only find the port taken), and it still runs afterwards.
    UseFakeServer();
    Choose("MenuKNXSendProg");
    EXPECT_EQ(asked, std::vector<int>{1005});
    EXPECT_EQ(ServerStarts(), 1) << "only the other program's start";
    EXPECT_FALSE(ReadTestFile(log).contains("port busy"));
    EXPECT_TRUE(ReadTestFile(log).contains("frame 10\n"));
    EXPECT_EQ(FormKNX->Server().Starts(), 0);
    EXPECT_EQ(foreign.state(), QProcess::Running);

    // Without a server program of our own the running one serves as well.
    asked.clear();
    FormKNX->SetServerProgram(TKnxServerProgram{TempPath(QStringLiteral("missing")), {}, port});
    Choose("MenuKNXSendProg");
    EXPECT_EQ(asked, std::vector<int>{1005});
    EXPECT_EQ(foreign.state(), QProcess::Running);
}

} // namespace

namespace {

// Pictures of the KNX window in its two faces, in English and German, for a
// person to look at: written only when PLEXA_SCREENSHOT_DIR names a folder.
TEST_F(KnxTransferTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("PLEXA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "no PLEXA_SCREENSHOT_DIR";
    for (const int language : {5, 4}) { // English, German
        Sprache = language;
        MainForm->SpracheUebersetzen();
        const QString code = language == 5 ? QStringLiteral("en") : QStringLiteral("de");
        UseFakeServer(QStringLiteral("busy"));
        {
            ModalDriver driver;
            driver.Then([&](QWidget* modal) {
                EXPECT_TRUE(modal->grab().save(QDir(dir).filePath(QStringLiteral("knx_settings_") + code + ".png")));
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            Choose("MenuKNXSettings");
            EXPECT_TRUE(driver.Done());
        }
        // A poll reply still on its way when Escape sends the cancel makes
        // the cancel's reply too long: its time-out ends the exchange, which
        // is not what the pictures are about.
        UseFakeServer(QStringLiteral("busy"), true);
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            // The picture shows the progress of a running transfer.
            EXPECT_TRUE(WaitFor([] { return Part<QProgressBar>("ProgressBar")->value() > 0; }));
            EXPECT_TRUE(modal->grab().save(QDir(dir).filePath(QStringLiteral("knx_send_") + code + ".png")));
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        Choose("MenuKNXSendProg");
        EXPECT_TRUE(driver.Done());
    }
    Sprache = 5;
    MainForm->SpracheUebersetzen();
}

} // namespace
