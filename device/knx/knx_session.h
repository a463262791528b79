#pragma once

// The exchange with a KNX device through the server program, as a state
// machine stepped by a 100 ms tick. It owns no socket, process or timer: the
// peer (connection and server program) and the time base (the reply
// time-out) are injected, so the whole exchange runs in tests tick by tick.
//
// An exchange ends with a TKnxEnd: the message to show (0 for none) and,
// unless the dialog stays open, its modal result: -1 success, 1 after an
// error or "Close", 109 after a cancel.

#include "knx/knx_frames.h"

#include <functional>
#include <optional>

enum class TKnxMode : int {
    Settings = 1,
    SendProgram = 2,
    SendAll = 3,
    Read = 4,
};

// The connection to the server program and the program itself.
class TKnxPeer {
public:
    virtual ~TKnxPeer() = default;
    // Makes a server available: the one that already serves the port, else
    // a copy of our own. False when it cannot be started at once; a failure
    // found later is told through TKnxSession::ServerFailed.
    virtual bool StartServer() = 0;
    // Ends the server program, only when this program started it.
    virtual void StopServer() = 0;
    // Opens the connection (again); the answer is Connected().
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void Send(const QByteArray& frame) = 0;
    // Hands to the session, before it returns, what the connection already
    // holds and would otherwise report later: the bytes received
    // (TKnxSession::Received) and its end (TKnxSession::Disconnected). The
    // server is gone only when its connection is: the program that was
    // started may have been a launcher whose server still answers.
    virtual void ReadPending() = 0;
};

// The reply time-out: armed when a frame is sent, it fires once. Whoever
// owns the session and its time base passes the firing on to
// TKnxSession::TimeoutFired.
class TKnxTimeBase {
public:
    virtual ~TKnxTimeBase() = default;
    virtual void ArmTimeout(int ms) = 0;
    virtual void DisarmTimeout() = 0;
};

struct TKnxEnd {
    int Message = 0; // shown when above 1
    std::optional<int> ModalResult; // none: the dialog stays open
};

namespace KnxState {
inline constexpr int Idle = 0;
inline constexpr int StartServer = 100;
inline constexpr int Connecting = 101;
inline constexpr int SendHello = 110;
inline constexpr int SendProgram = 150;
inline constexpr int SendReadRequest = 170;
inline constexpr int Poll = 200;
inline constexpr int PollWait = 202;
inline constexpr int Finished = 250;
inline constexpr int SendConfigure = 300;
inline constexpr int Cancel = 800;
inline constexpr int CloseWait = 802;
inline constexpr int Cancelled = 803;
inline constexpr int Success = 900;
} // namespace KnxState

namespace KnxMessage {
inline constexpr int NoServer = 150;
inline constexpr int Status = 151;
inline constexpr int Bus = 152;
inline constexpr int ProgramRefused = 153;
inline constexpr int ReadRefused = 154;
inline constexpr int Device = 155;
inline constexpr int Aborted = 109;
} // namespace KnxMessage

// Progress scales of the device's poll positions.
inline constexpr int KnxProgressSendProgram = 8756;
inline constexpr int KnxProgressSendAll = 11572;
inline constexpr int KnxProgressRead = 11072;

class TKnxSession {
public:
    TKnxSession(TKnxPeer& peer, TKnxTimeBase& time);

    void SetModus(TKnxMode mode) { mode_ = mode; }
    TKnxMode Mode() const { return mode_; }

    // Where a fetched image is copied before it is checked; false when the
    // copy could not be written (the exchange goes on).
    void SetCopyWriter(std::function<bool()> writer) { copyWriter_ = std::move(writer); }
    // Called once when an exchange ends.
    void SetOnEnd(std::function<void(const TKnxEnd&)> onEnd) { onEnd_ = std::move(onEnd); }

    void Starten();
    // One step of the state machine.
    void Tick();

    // Events of the connection and the time base.
    void Connected();
    void Received(QByteArrayView bytes);
    // The server closed the connection (or went away): an error, a cancel in
    // the cancel states, and nothing once success is decided.
    void Disconnected();
    // The server program could not be started after all.
    void ServerFailed();
    void TimeoutFired();

    // The cancel button (and Escape) while an exchange runs.
    void Cancel();
    // The "Close" button: stops whatever runs and ends with 1.
    void Close();

    int State() const { return state_; }
    int Retry() const { return retry_; }
    bool Running() const { return state_ != KnxState::Idle; }
    int ProgressMax() const { return progressMax_; }
    int ProgressPos() const { return progressPos_; }
    bool KonfigEnabled() const { return konfigEnabled_; }
    bool CopyWriteFailed() const { return copyFailed_; }

private:
    void SendeRahmen(const QByteArray& frame, std::optional<int> timeoutMs);
    // The reply the current state waits for, once exactly that many bytes
    // came.
    std::optional<QByteArray> Reply() const;
    // Takes the awaited reply, at a tick or at the time-out.
    void TakeReply(const QByteArray& reply);
    void Anhalten();
    void Beenden(int code);
    void End(const TKnxEnd& end);
    void PollReply(const QByteArray& reply);
    void FetchReply(const QByteArray& reply);
    uint8_t PollCode() const;
    // The exchange has what it came for (a send's last poll said "finished",
    // a read's image passed its checks) and only its end is left to come.
    bool SuccessDecided() const;

    TKnxPeer& peer_;
    TKnxTimeBase& time_;
    TKnxMode mode_ = TKnxMode::Settings;
    TKnxFrameReader reader_;
    int state_ = KnxState::Idle;
    int retry_ = 0;
    int progressMax_ = 100;
    int progressPos_ = 0;
    bool konfigEnabled_ = true;
    bool copyFailed_ = false;
    std::function<bool()> copyWriter_;
    std::function<void(const TKnxEnd&)> onEnd_;
};

// Writes the fetched image, bytes 0 to the current chip's highest address,
// to "KESTROM.eep" in the given folder. False on any failure; an empty folder
// writes nothing (there is no defined place) and counts as done.
bool EepDateiSchreiben(const QString& folder);
