#pragma once

// What the random KNX world plays and what one run of it leaves behind: the
// frame table as the server and the oracle know it, the replies the server
// sends, the frames the session sent, the pieces of bytes the server sent
// and when the session got them, what the replies said, and what the user
// did. The oracle reads the record; it never looks into the session.

#include "knx_random_world.h"

#include "knx/knx_frames.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

inline constexpr int KnxMaxPromptMs = 80;
inline constexpr int KnxMaxHandLagMs = 150;
// The configuration request has no time-out; its replies are planned against
// this.
inline constexpr int KnxConfigurationPlanMs = 1000;

// The time-out of each frame as the frame table gives it; none for the
// configuration request.
std::optional<int> KnxFrameTimeoutMs(uint8_t code);
bool KnxIsPoll(uint8_t code);
const char* KnxFrameName(uint8_t code);

// What a reply tells, as far as the list of messages cares.
enum class KnxMeaning { None, Fine, StatusWrong, Bus, ProgramRefused, ReadRefused, FetchWrong, PollBusy, PollDone,
    PollError, FetchGood, ConfigGood };

struct KnxReply {
    QByteArray Bytes;
    KnxMeaning Means = KnxMeaning::None;
};

// The reply of the frame table, or a wrong one, as the plan says.
KnxReply KnxReplyTo(uint8_t code, bool wrong, const KnxPlan& plan, const QByteArray& image);

struct KnxPiece {
    int64_t ArriveMs = 0;
    int64_t HandMs = 0; // when the event loop gets round to it
    int64_t HandedAtMs = -1; // when the session got it (earlier when it asked)
    QByteArray Bytes;
    bool Close = false;
    int Frame = -1; // the frame it answers
    bool OfReply = false; // part of that frame's reply (not bytes too many)
    KnxMeaning Means = KnxMeaning::None; // on the piece that completes a reply
    int64_t HandedSeq = -1; // when the session got it, among the other steps
};

struct KnxSentFrame {
    uint8_t Code = 0;
    int64_t Ms = 0;
    int64_t Seq = 0;
    int64_t Step = 0; // the call into the session that sent it
    KnxPlan Plan;
    int ReplySize = 0; // as the server sends it
    std::optional<int64_t> FiredMs; // its time-out fell due
};

struct KnxOutcome {
    int Message = 0;
    std::optional<int> ModalResult;
    bool operator<(const KnxOutcome& o) const;
    bool operator==(const KnxOutcome& o) const = default;
};
std::string Describe(const KnxOutcome& o);

struct KnxArm {
    int64_t Step = 0;
    int Ms = 0;
};

struct KnxRunRecord {
    TKnxMode Mode = TKnxMode::SendProgram;
    std::vector<KnxSentFrame> Frames;
    std::vector<KnxPiece> Pieces; // in the order they arrive
    std::set<KnxMeaning> Seen; // said by replies the session got
    int64_t Seq = 0; // the last step
    int64_t Step = 0; // the last call into the session
    std::vector<KnxArm> Arms; // the reply time-outs armed
    std::vector<int64_t> PressSeqs; // Cancel or Close while the exchange ran
    bool Cancelled = false; // while the exchange ran
    bool ClosedByUser = false;
    bool ServerCloseSeen = false;
};

// The ends the run's events allow, from the list of messages.
std::set<KnxOutcome> AllowedEnds(const KnxRunRecord& run);
// The first frame the frame table does not allow where it was sent, or
// whose time-out is not the table's, or a time-out armed with no frame;
// empty when every frame is one the table allows.
std::string FrameFault(const KnxRunRecord& run);
