#include "knx/knx_session.h"

#include "image/eeprom_layout.h"
#include "image/lan_file.h"
#include "io/ini_file.h"
#include "io/settings.h"


namespace {

constexpr int HelloTimeoutMs = 1000;
constexpr int PollTimeoutMs = 500;
constexpr int CloseTimeoutMs = 2000;
constexpr int RequestTimeoutMs = 5000;

constexpr int FirstConnectRetry = 10;
constexpr int ConnectRetryStep = 20;
constexpr int MaxConnectRetries = 100;
constexpr int PollWaitTicks = 5;

constexpr uint8_t PollErrorBits = 0xF0;

uint8_t At(const QByteArray& frame, int i)
{
    return static_cast<uint8_t>(frame[i]);
}

// The total length of the reply a state waits for; none where it waits for
// no reply.
std::optional<int> AwaitedReplyLength(int state)
{
    switch (state) {
    case KnxState::SendHello + 1: return KnxHelloReplyLength;
    case KnxState::SendProgram + 1:
    case KnxState::SendReadRequest + 1:
    case KnxState::SendConfigure + 1: return KnxAckReplyLength;
    case KnxState::Poll + 1: return KnxPollReplyLength;
    case KnxState::Finished + 1: return KnxFetchReplyLength;
    case KnxState::Cancel + 1: return KnxCancelReplyLength;
    default: return std::nullopt;
    }
}

} // namespace

TKnxSession::TKnxSession(TKnxPeer& peer, TKnxTimeBase& time)
    : peer_(peer)
    , time_(time)
{
}

void TKnxSession::Starten()
{
    reader_.Clear();
    copyFailed_ = false;
    retry_ = 0;
    state_ = KnxState::StartServer;
    konfigEnabled_ = false;
}

uint8_t TKnxSession::PollCode() const
{
    return mode_ == TKnxMode::Read ? KnxCode::PollRead : KnxCode::PollSend;
}

void TKnxSession::SendeRahmen(const QByteArray& frame, std::optional<int> timeoutMs)
{
    ++state_;
    reader_.Clear();
    if (timeoutMs)
        time_.ArmTimeout(*timeoutMs);
    peer_.Send(frame);
}

std::optional<QByteArray> TKnxSession::Reply() const
{
    // A reply is known by its exact length: more bytes than the awaited
    // reply are never taken, and the time-out decides on them as on a reply
    // that never came.
    const std::optional<int> length = AwaitedReplyLength(state_);
    if (!length)
        return std::nullopt;
    return reader_.Reply(*length);
}

void TKnxSession::Anhalten()
{
    time_.DisarmTimeout();
    state_ = KnxState::Idle;
    konfigEnabled_ = true;
}

void TKnxSession::End(const TKnxEnd& end)
{
    Anhalten();
    peer_.Disconnect();
    peer_.StopServer();
    if (onEnd_)
        onEnd_(end);
}

void TKnxSession::Beenden(int code)
{
    TKnxEnd end;
    if (code > 1) {
        end.Message = code;
        if (mode_ != TKnxMode::Settings)
            end.ModalResult = 1;
    }
    End(end);
}

void TKnxSession::Tick()
{
    if (state_ == KnxState::Idle)
        return;
    if (reader_.Oversized()) {
        // A peer announcing more than any reply holds is not the server.
        if (state_ >= KnxState::Cancel && state_ <= KnxState::CloseWait)
            state_ = KnxState::Cancelled;
        else {
            Beenden(KnxMessage::Status);
            return;
        }
    }
    switch (state_) {
    case KnxState::StartServer:
        if (!peer_.StartServer()) {
            Beenden(KnxMessage::NoServer);
            return;
        }
        state_ = KnxState::Connecting;
        retry_ = 0;
        return;
    case KnxState::Connecting:
        ++retry_;
        if (retry_ > MaxConnectRetries) {
            Beenden(KnxMessage::NoServer);
            return;
        }
        if (retry_ == FirstConnectRetry || retry_ % ConnectRetryStep == 0)
            peer_.Connect();
        return;
    case KnxState::SendHello:
        SendeRahmen(KnxCommandFrame(KnxCode::Hello), HelloTimeoutMs);
        return;
    case KnxState::SendHello + 1:
    case KnxState::SendProgram + 1:
    case KnxState::SendReadRequest + 1:
    case KnxState::Finished + 1:
    case KnxState::SendConfigure + 1:
    case KnxState::Cancel + 1:
        if (const auto reply = Reply())
            TakeReply(*reply);
        return;
    case KnxState::SendProgram: {
        const uint8_t flags = mode_ == TKnxMode::SendAll ? KnxFlagsSendAll : KnxFlagsSendProgram;
        const QByteArrayView image(reinterpret_cast<const char*>(EepromImage.data()), KnxImageSize);
        SendeRahmen(KnxProgramFrame(flags, KNXPhysAdresse, image), RequestTimeoutMs);
        return;
    }
    case KnxState::SendReadRequest:
        SendeRahmen(KnxReadRequestFrame(KNXPhysAdresse), RequestTimeoutMs);
        return;
    case KnxState::Poll:
        SendeRahmen(KnxCommandFrame(PollCode()), PollTimeoutMs);
        retry_ = 0;
        return;
    case KnxState::Poll + 1:
        ++retry_;
        if (const auto reply = Reply())
            TakeReply(*reply);
        else if (retry_ > PollWaitTicks) {
            // Polling goes on without the reply; its time-out must not fall
            // due in the pause, where it would mean something else.
            time_.DisarmTimeout();
            state_ = KnxState::PollWait;
        }
        return;
    case KnxState::PollWait:
        ++retry_;
        if (retry_ > PollWaitTicks)
            state_ = KnxState::Poll;
        return;
    case KnxState::Finished:
        if (mode_ != TKnxMode::Read) {
            state_ = KnxState::Success;
            return;
        }
        SendeRahmen(KnxCommandFrame(KnxCode::Fetch), PollTimeoutMs);
        return;
    case KnxState::SendConfigure:
        SendeRahmen(KnxCommandFrame(KnxCode::Configure), std::nullopt);
        return;
    case KnxState::Cancel:
        SendeRahmen(KnxCommandFrame(KnxCode::Cancel), PollTimeoutMs);
        return;
    case KnxState::CloseWait:
        return;
    case KnxState::Cancelled:
        End({0, KnxMessage::Aborted});
        return;
    case KnxState::Success:
        End({0, -1});
        return;
    default:
        Beenden(KnxMessage::Status);
        return;
    }
}

void TKnxSession::TakeReply(const QByteArray& reply)
{
    time_.DisarmTimeout();
    switch (state_) {
    case KnxState::SendHello + 1:
        if (At(reply, 2) != 0) {
            Beenden(KnxMessage::Status);
            return;
        }
        if (At(reply, 4) != 0) {
            Beenden(KnxMessage::Bus);
            return;
        }
        switch (mode_) {
        case TKnxMode::Settings: state_ = KnxState::SendConfigure; break;
        case TKnxMode::SendProgram:
        case TKnxMode::SendAll: state_ = KnxState::SendProgram; break;
        case TKnxMode::Read: state_ = KnxState::SendReadRequest; break;
        }
        return;
    case KnxState::SendProgram + 1:
        if (At(reply, 2) != KnxCode::Program || At(reply, 3) != 0) {
            Beenden(KnxMessage::ProgramRefused);
            return;
        }
        progressMax_ = mode_ == TKnxMode::SendAll ? KnxProgressSendAll : KnxProgressSendProgram;
        progressPos_ = 0;
        state_ = KnxState::Poll;
        return;
    case KnxState::SendReadRequest + 1:
        if (At(reply, 2) != KnxCode::ReadRequest || At(reply, 3) != 0) {
            Beenden(KnxMessage::ReadRefused);
            return;
        }
        progressMax_ = KnxProgressRead;
        progressPos_ = 0;
        state_ = KnxState::Poll;
        return;
    case KnxState::Poll + 1: PollReply(reply); return;
    case KnxState::Finished + 1: FetchReply(reply); return;
    case KnxState::SendConfigure + 1:
        if (At(reply, 2) != KnxCode::Configure)
            Beenden(KnxMessage::Status);
        else if (At(reply, 3) != 0)
            Beenden(KnxMessage::Bus);
        else
            Beenden(1);
        return;
    case KnxState::Cancel + 1: SendeRahmen(KnxCommandFrame(KnxCode::Close), CloseTimeoutMs); return;
    default: return;
    }
}

void TKnxSession::PollReply(const QByteArray& reply)
{
    if (At(reply, 2) == PollCode()) {
        const uint8_t status = At(reply, 7);
        if (status == 0) {
            state_ = KnxState::Finished;
            return;
        }
        if (status & PollErrorBits) {
            Beenden(KnxMessage::Device);
            return;
        }
        progressPos_ = At(reply, 5) * 256 + At(reply, 6);
    }
    state_ = KnxState::PollWait;
}

void TKnxSession::FetchReply(const QByteArray& reply)
{
    if (At(reply, 2) != KnxCode::Fetch) {
        Beenden(KnxMessage::ReadRefused);
        return;
    }
    ClearEeprom();
    std::copy(reply.begin() + 3, reply.begin() + 3 + KnxImageSize, EepromImage.begin());
    if (copyWriter_ && !copyWriter_())
        copyFailed_ = true;
    if (ValidateImage())
        state_ = KnxState::Success;
    else
        Beenden(KnxMessage::ReadRefused);
}

void TKnxSession::Connected()
{
    if (state_ == KnxState::Connecting)
        state_ = KnxState::SendHello;
}

bool TKnxSession::SuccessDecided() const
{
    return state_ == KnxState::Success || (state_ == KnxState::Finished && mode_ != TKnxMode::Read);
}

void TKnxSession::Received(QByteArrayView bytes)
{
    // Once the exchange has what it came for, nothing the server sends can
    // take it back: the bytes are not read as a reply, nor counted as a flood.
    if (SuccessDecided())
        return;
    reader_.Append(bytes);
}

void TKnxSession::Disconnected()
{
    if (state_ == KnxState::Idle)
        return;
    // The reply that decides success (a send's last poll, a read's image) may
    // have come whole just before the end, waiting for the next tick: what it
    // says counts before the end does.
    const bool deciding = (state_ == KnxState::Poll + 1 && mode_ != TKnxMode::Read) || state_ == KnxState::Finished + 1;
    if (deciding) {
        if (const auto reply = Reply())
            TakeReply(*reply);
        if (state_ == KnxState::Idle)
            return;
    }
    // A success decided stands: the server may close once it has answered,
    // and the next ticks end the exchange as a success.
    if (SuccessDecided())
        return;
    time_.DisarmTimeout();
    if (state_ >= KnxState::Cancel && state_ <= KnxState::Cancelled) {
        state_ = KnxState::Cancelled;
        return;
    }
    // The server went away in the middle of an exchange: that is a failure,
    // not a cancel by the user.
    Beenden(KnxMessage::NoServer);
}

void TKnxSession::ServerFailed()
{
    if (state_ == KnxState::Connecting)
        Beenden(KnxMessage::NoServer);
}

void TKnxSession::TimeoutFired()
{
    time_.DisarmTimeout();
    // Only a state that waits has a time-out to decide; any other firing
    // comes from a wait already left.
    if (!AwaitedReplyLength(state_) && state_ != KnxState::CloseWait)
        return;
    // What the connection holds came before the time-out, though the event
    // loop may not have handed it over yet: the server's end (a crash closes
    // the connection before anyone can learn that the process ended) or the
    // awaited reply. It is all decided here and now, since no time-out is
    // left to decide later: the end is handled as a disconnection, a complete
    // reply is taken as one in time, and anything else (nothing, a part, or
    // more than the reply) is what the time-out means.
    const int waiting = state_;
    peer_.ReadPending();
    if (state_ != waiting)
        return;
    if (const std::optional<QByteArray> reply = Reply()) {
        TakeReply(*reply);
        return;
    }
    ++state_;
    if (state_ == KnxState::CloseWait)
        ++state_;
}

void TKnxSession::Cancel()
{
    // A cancel already under way starts afresh, with its own time-outs; only
    // an exchange whose cancel has been decided has nothing left to stop.
    if (state_ == KnxState::Idle || state_ == KnxState::Cancelled)
        return;
    time_.DisarmTimeout();
    state_ = KnxState::Cancel;
}

void TKnxSession::Close()
{
    End({0, 1});
}

bool EepDateiSchreiben(const QString& folder)
{
    if (folder.isEmpty())
        return true;
    const QByteArray content = LanFileContent();
    return !content.isEmpty() && SaveFileAtomically(folder + QStringLiteral("KESTROM.eep"), content);
}
