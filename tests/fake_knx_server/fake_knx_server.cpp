// A stand-in for the KNX server program, for the tests only: it speaks the
// frames on 127.0.0.1, keeps a device image and can be told to misbehave.
// It reaches no bus and no device, so it must never be put where the program
// looks for the real server.
//
// fake_knx_server PORT [true true true true] [--fault=NAME] [--image=FILE]
//                 [--store=FILE] [--log=FILE] [--pid-file=FILE] [--launch]
//                 [--late=CODES] [--lead=MS] [--time-scale=PERCENT]
//                 [--close-after=REPLY[:MS]] [--flood-when=FILE]
//
// Faults: refuse (never listens), crash (dies on the program frame or the
// read request), stall (never answers), wrong-answer (a hello reply with a
// wrong status), wrong-device (the device reports an error while polled),
// oversized (a hello reply announcing 65535 bytes and sending 70000), busy
// (the device never reports the end of its work), skip-first-poll (the first
// poll after each program frame or read request gets no answer),
// skip-first-cancel (likewise the first cancel frame), late (each reply comes
// 5 ms before the program's time-out for its frame, and two more bytes,
// de ad, 50 ms after it; the close frame's answer, the end of the
// connection, comes at the same moment, with nothing after it; the
// configuration request, which has no time-out, is answered at once),
// late-alone (the same without the two bytes), worst-phase (see below).
// Faults combine, separated by commas.
//
// --late=CODES names the frames (hexadecimal codes, separated by commas) that
// the late faults answer late; without it, every frame. --lead=MS is how long
// before the time-out they answer (5 ms unless given). --time-scale=PERCENT
// scales the late faults' times, for a program whose time-outs are scaled
// alike.
//
// worst-phase holds the hello reply until the monotonic clock, which Qt's
// timers run on, stands between 150 and 300 ms past a whole second, so that
// the program sends its next frame (a tick or two later) where a coarse 5 s
// time-out would be rounded to the half second before it, up to 250 ms early.
//
// --close-after=REPLY[:MS] ends the connection MS ms (0 unless given) after
// one reply: busy (the first poll reply that reports the device busy),
// finished (the poll reply that reports the end of its work) or fetch (the
// image handed out). --flood-when=FILE sends 32 KiB of bytes on the
// connection once FILE exists, and logs "flooded" when they are written.
//
// --launch makes it a launcher: it starts a second copy of itself with the
// same arguments, detached, and ends at once; the second copy serves. That
// copy listens only once the launcher has ended, so whoever started the
// launcher sees it end before any exchange, and it ends itself when the
// launcher's starter ends (--launcher-pid and --owner-pid, which the
// launcher adds). The copy that serves writes its process id to --pid-file.

#include "process_state.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

namespace {

constexpr int ImageSize = 16384;
constexpr int ProgramHead = 9; // prefix, code, flags, two zero bytes, address
// How long a launched copy waits for its launcher to end before it gives up.
constexpr int LauncherEndMs = 10000;
// How often a launched copy looks whether its launcher's starter still runs.
constexpr int OwnerCheckMs = 200;
constexpr int ExitPortBusy = 3;
constexpr int ExitLaunchFailed = 4;
constexpr int ExitLauncherStayed = 5;

// The late fault: how long before the time-out the answer comes, and how long
// after it the two bytes too many.
constexpr int DefaultLeadMs = 5;
constexpr int TrailingGapMs = 50;
constexpr int FullScalePercent = 100;
constexpr uint8_t CloseCode = 0xFF;
constexpr uint8_t PollStatusBusy = 0x05;

// worst-phase: where in the monotonic clock's second the hello is answered.
constexpr int WorstPhaseFromMs = 150;
constexpr int WorstPhaseToMs = 300;
constexpr int MsPerSecond = 1000;
constexpr long NsPerMs = 1000000;

// --flood-when: more than any frame, and how often the file is looked for.
constexpr int FloodBytes = 32768;
constexpr int TriggerCheckMs = 2;
constexpr int FloodWriteMs = 5000;

// The program's reply time-out for each frame it sends; none for the
// configuration request.
int TimeoutMs(uint8_t code)
{
    switch (code) {
    case 0x00: return 1000;
    case 0x10:
    case 0x20: return 5000;
    case 0x11:
    case 0x21:
    case 0x22:
    case 0x03: return 500;
    case CloseCode: return 2000;
    default: return 0;
    }
}

struct Options {
    quint16 Port = 0;
    QStringList Faults;
    QList<uint8_t> Late; // empty: every frame
    int LeadMs = DefaultLeadMs;
    int TimeScalePercent = FullScalePercent;
    QString CloseAfter; // busy, finished or fetch
    int CloseAfterMs = 0;
    QString FloodWhen;
    QString ImageFile;
    QString StoreFile;
    QString LogFile;
    QString PidFile;
    bool Launch = false;
    qint64 LauncherPid = 0;
    qint64 OwnerPid = 0;
};

QByteArray Frame(QByteArray body)
{
    QByteArray f;
    f.append(static_cast<char>((body.size() >> 8) & 0xFF));
    f.append(static_cast<char>(body.size() & 0xFF));
    return f + body;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

void Log(const Options& o, const QByteArray& line)
{
    if (o.LogFile.isEmpty())
        return;
    QFile f(o.LogFile);
    if (f.open(QIODevice::Append))
        f.write(line + '\n');
}

class FakeServer : public QObject {
public:
    explicit FakeServer(Options options)
        : o_(std::move(options))
        , image_(ImageSize, '\xFF')
    {
        if (!o_.ImageFile.isEmpty()) {
            QFile f(o_.ImageFile);
            if (f.open(QIODevice::ReadOnly))
                image_ = f.read(ImageSize).leftJustified(ImageSize, '\xFF');
        }
    }

    bool Listen()
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connection_ = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        if (!o_.FloodWhen.isEmpty()) {
            connect(&trigger_, &QTimer::timeout, this, &FakeServer::FloodWhenAsked);
            trigger_.start(TriggerCheckMs);
        }
        return server_.listen(QHostAddress(QHostAddress::LocalHost), o_.Port);
    }

private:
    void Read(QTcpSocket* s)
    {
        buffer_ += s->readAll();
        while (buffer_.size() >= 2) {
            const int total = 2 + ((uint8_t(buffer_[0]) << 8) | uint8_t(buffer_[1]));
            if (buffer_.size() < total)
                return;
            const QByteArray frame = buffer_.left(total);
            buffer_.remove(0, total);
            Answer(s, frame);
        }
    }

    bool Has(const char* fault) const { return o_.Faults.contains(QLatin1String(fault)); }

    void Answer(QTcpSocket* s, const QByteArray& frame)
    {
        const uint8_t code = frame.size() > 2 ? uint8_t(frame[2]) : 0xEE;
        Log(o_, "frame " + QByteArray::number(code, 16));
        if (Has("stall"))
            return;
        if (Has("crash") && (code == 0x10 || code == 0x20))
            std::abort();
        const QByteArray reply = ReplyTo(code, frame);
        if (code != CloseCode && reply.isEmpty())
            return;
        // The late answers are timed precisely, as the program's time-outs
        // are: a coarse timer could shift them by 5 % either way.
        const int timeout = TimeoutMs(code);
        const bool late = (Has("late") || Has("late-alone")) && timeout != 0
            && (o_.Late.isEmpty() || o_.Late.contains(code));
        if (late) {
            const int delay = (timeout - o_.LeadMs) * o_.TimeScalePercent / FullScalePercent;
            const int gap = TrailingGapMs * o_.TimeScalePercent / FullScalePercent;
            QTimer::singleShot(delay, Qt::PreciseTimer, s, [this, s, code, reply] {
                Log(o_, "late " + QByteArray::number(code, 16));
                Deliver(s, code, reply);
                // When it was sent, on the clock every process shares: a
                // test tells by it whether the answer was in time.
                Log(o_, "late " + QByteArray::number(code, 16) + " sent at " + QByteArray::number(MonotonicMs()));
            });
            if (code != CloseCode && Has("late"))
                QTimer::singleShot(delay + gap, Qt::PreciseTimer, s, [s] { s->write(Bytes({0xDE, 0xAD})); });
        } else if (Has("worst-phase") && code == 0x00) {
            QTimer::singleShot(MsToWorstPhase(), Qt::PreciseTimer, s, [this, s, code, reply] {
                Log(o_, "hello answered");
                Deliver(s, code, reply);
            });
        } else {
            Deliver(s, code, reply);
        }
    }

    static qint64 MonotonicMs()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * MsPerSecond + now.tv_nsec / NsPerMs;
    }

    static int MsToWorstPhase()
    {
        const int ms = static_cast<int>(MonotonicMs() % MsPerSecond);
        if (ms >= WorstPhaseFromMs && ms < WorstPhaseToMs)
            return 0;
        return (WorstPhaseFromMs - ms + MsPerSecond) % MsPerSecond;
    }

    // The reply is written; the close frame's answer is the connection's end.
    void Deliver(QTcpSocket* s, uint8_t code, const QByteArray& reply)
    {
        if (code == CloseCode) {
            s->disconnectFromHost();
            return;
        }
        s->write(reply);
        if (!ClosesAfter(code, reply))
            return;
        closeScheduled_ = true;
        QTimer::singleShot(o_.CloseAfterMs, Qt::PreciseTimer, s, [this, s] {
            Log(o_, "closes");
            s->disconnectFromHost();
        });
    }

    // Whether this reply is the one --close-after names.
    bool ClosesAfter(uint8_t code, const QByteArray& reply) const
    {
        if (o_.CloseAfter.isEmpty() || closeScheduled_)
            return false;
        if (o_.CloseAfter == QLatin1String("fetch"))
            return code == 0x22;
        if (code != 0x11 && code != 0x21)
            return false;
        const uint8_t status = uint8_t(reply[7]);
        return o_.CloseAfter == QLatin1String("finished") ? status == 0 : status == PollStatusBusy;
    }

    void FloodWhenAsked()
    {
        if (!QFile::exists(o_.FloodWhen))
            return;
        trigger_.stop();
        if (!connection_) {
            Log(o_, "nothing to flood");
            return;
        }
        connection_->write(QByteArray(FloodBytes, '\x5A'));
        while (connection_->bytesToWrite() > 0 && connection_->waitForBytesWritten(FloodWriteMs)) {
        }
        Log(o_, connection_->bytesToWrite() == 0 ? "flooded" : "flood stuck");
    }

    // The reply to a frame; empty for none.
    QByteArray ReplyTo(uint8_t code, const QByteArray& frame)
    {
        switch (code) {
        case 0x00:
            if (Has("oversized"))
                return Bytes({0xFF, 0xFF}) + QByteArray(70000, '\x00');
            return Frame(Bytes({Has("wrong-answer") ? 7 : 0, 0, 0}));
        case 0x01: return Frame(Bytes({1, 0}));
        case 0x10:
            image_ = frame.mid(ProgramHead, ImageSize);
            Store();
            polls_ = 0;
            pollToSkip_ = true;
            cancelToSkip_ = true;
            return Frame(Bytes({0x10, 0}));
        case 0x20:
            polls_ = 0;
            pollToSkip_ = true;
            cancelToSkip_ = true;
            return Frame(Bytes({0x20, 0}));
        case 0x11:
        case 0x21: {
            if (Has("skip-first-poll") && pollToSkip_) {
                pollToSkip_ = false;
                Log(o_, "poll left unanswered");
                return {};
            }
            ++polls_;
            int status = polls_ < 3 ? PollStatusBusy : 0;
            if (Has("wrong-device"))
                status = 0x10;
            else if (Has("busy"))
                status = PollStatusBusy;
            return Frame(Bytes({code, 0, 0, polls_ >> 8, polls_ * 1000 & 0xFF, status}));
        }
        case 0x22: return Frame(Bytes({0x22}) + image_);
        case 0x03:
            if (Has("skip-first-cancel") && cancelToSkip_) {
                cancelToSkip_ = false;
                Log(o_, "cancel left unanswered");
                return {};
            }
            return Frame(Bytes({3, 0, 0}));
        default: return {};
        }
    }

    void Store()
    {
        if (o_.StoreFile.isEmpty())
            return;
        QFile f(o_.StoreFile);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(image_);
    }

    Options o_;
    QTcpServer server_;
    QPointer<QTcpSocket> connection_; // the last one accepted
    QTimer trigger_;
    QByteArray buffer_;
    QByteArray image_;
    int polls_ = 0;
    bool pollToSkip_ = false;
    bool cancelToSkip_ = false;
    bool closeScheduled_ = false;
};

// Starts the copy that serves and returns at once: the launcher's own end
// follows.
int Launch(const Options& o, const QStringList& args)
{
    QStringList served = args;
    served.removeAll(QStringLiteral("--launch"));
    served << QStringLiteral("--launcher-pid=%1").arg(QCoreApplication::applicationPid())
           << QStringLiteral("--owner-pid=%1").arg(getppid());
    Log(o, "launch");
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), served)) {
        Log(o, "launch failed");
        return ExitLaunchFailed;
    }
    return 0;
}

// A launched copy: it listens once its launcher has ended, and ends with the
// launcher's starter, so that it never outlives the test that caused it.
bool FollowLauncher(const Options& o, QTimer& ownerCheck)
{
    QDeadlineTimer deadline(LauncherEndMs);
    while (!ProcessEnded(o.LauncherPid)) {
        if (deadline.hasExpired()) {
            Log(o, "launcher still runs");
            return false;
        }
        QThread::msleep(1);
    }
    Log(o, "launcher ended");
    QObject::connect(&ownerCheck, &QTimer::timeout, [&o] {
        if (ProcessEnded(o.OwnerPid))
            QCoreApplication::exit(0);
    });
    ownerCheck.start(OwnerCheckMs);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: fake_knx_server PORT [options]\n");
        return 2;
    }
    o.Port = static_cast<quint16>(args[0].toUInt());
    for (const QString& a : args.mid(1)) {
        if (a.startsWith(QLatin1String("--fault=")))
            o.Faults = a.mid(8).split(u',');
        else if (a.startsWith(QLatin1String("--late="))) {
            for (const QString& code : a.mid(7).split(u','))
                o.Late.append(static_cast<uint8_t>(code.toUInt(nullptr, 16)));
        } else if (a.startsWith(QLatin1String("--lead=")))
            o.LeadMs = a.mid(7).toInt();
        else if (a.startsWith(QLatin1String("--time-scale=")))
            o.TimeScalePercent = a.mid(13).toInt();
        else if (a.startsWith(QLatin1String("--close-after="))) {
            const QStringList parts = a.mid(14).split(u':');
            o.CloseAfter = parts[0];
            o.CloseAfterMs = parts.size() > 1 ? parts[1].toInt() : 0;
        } else if (a.startsWith(QLatin1String("--flood-when=")))
            o.FloodWhen = a.mid(13);
        else if (a.startsWith(QLatin1String("--image=")))
            o.ImageFile = a.mid(8);
        else if (a.startsWith(QLatin1String("--store=")))
            o.StoreFile = a.mid(8);
        else if (a.startsWith(QLatin1String("--log=")))
            o.LogFile = a.mid(6);
        else if (a.startsWith(QLatin1String("--pid-file=")))
            o.PidFile = a.mid(11);
        else if (a == QLatin1String("--launch"))
            o.Launch = true;
        else if (a.startsWith(QLatin1String("--launcher-pid=")))
            o.LauncherPid = a.mid(15).toLongLong();
        else if (a.startsWith(QLatin1String("--owner-pid=")))
            o.OwnerPid = a.mid(12).toLongLong();
    }
    if (o.Launch)
        return Launch(o, args);
    Log(o, "start");
    QTimer ownerCheck;
    if (o.LauncherPid > 0 && !FollowLauncher(o, ownerCheck))
        return ExitLauncherStayed;
    if (!o.PidFile.isEmpty()) {
        QFile f(o.PidFile);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray::number(QCoreApplication::applicationPid()));
    }
    FakeServer server(o);
    if (!o.Faults.contains(QLatin1String("refuse")) && !server.Listen()) {
        Log(o, "port busy");
        return ExitPortBusy;
    }
    return app.exec();
}
