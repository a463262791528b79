#include "knx_random_record.h"

#include "knx_reply_bytes.h"

#include <random>

namespace {

constexpr int LateUpToPermille = 1300;
constexpr int UserWindowMs = 12000;
constexpr int MaxPlannedFrames = 12;
constexpr int MaxLeadMs = 10;
// Presses counted from a frame: up to this many frames, then up to this long.
constexpr int MaxFirstPressFrames = 8;
constexpr int MaxFirstPressDelayMs = 1500;
constexpr int MaxPresses = 3;
// A press again, mostly while the cancel or the close frame waits: up to
// this many frames after the press before it, then up to this long.
constexpr int MaxAgainFrames = 2;
constexpr int MaxAgainDelayMs = 2500;

} // namespace

std::optional<int> KnxFrameTimeoutMs(uint8_t code)
{
    switch (code) {
    case KnxCode::Hello: return 1000;
    case KnxCode::Program:
    case KnxCode::ReadRequest: return 5000;
    case KnxCode::PollSend:
    case KnxCode::PollRead:
    case KnxCode::Fetch:
    case KnxCode::Cancel: return 500;
    case KnxCode::Close: return 2000;
    default: return std::nullopt;
    }
}

bool KnxIsPoll(uint8_t code)
{
    return code == KnxCode::PollSend || code == KnxCode::PollRead;
}

const char* KnxFrameName(uint8_t code)
{
    switch (code) {
    case KnxCode::Hello: return "hello";
    case KnxCode::Configure: return "configuration";
    case KnxCode::Cancel: return "cancel";
    case KnxCode::Program: return "program";
    case KnxCode::PollSend:
    case KnxCode::PollRead: return "poll";
    case KnxCode::ReadRequest: return "read request";
    case KnxCode::Fetch: return "fetch";
    case KnxCode::Close: return "close";
    default: return "?";
    }
}

KnxReply KnxReplyTo(uint8_t code, bool wrong, const KnxPlan& plan, const QByteArray& image)
{
    const bool first = plan.Wrong % 2 == 0;
    switch (code) {
    case KnxCode::Hello:
        if (!wrong)
            return {ReplyFrame(Bytes({0, 0, 0})), KnxMeaning::Fine};
        return first ? KnxReply{ReplyFrame(Bytes({7, 0, 0})), KnxMeaning::StatusWrong}
                     : KnxReply{ReplyFrame(Bytes({0, 0, 1})), KnxMeaning::Bus};
    case KnxCode::Configure:
        if (!wrong)
            return {ReplyFrame(Bytes({1, 0})), KnxMeaning::ConfigGood};
        return first ? KnxReply{ReplyFrame(Bytes({2, 0})), KnxMeaning::StatusWrong}
                     : KnxReply{ReplyFrame(Bytes({1, 3})), KnxMeaning::Bus};
    case KnxCode::Program:
        return wrong ? KnxReply{ReplyFrame(Bytes({0x10, 1})), KnxMeaning::ProgramRefused}
                     : KnxReply{ReplyFrame(Bytes({0x10, 0})), KnxMeaning::Fine};
    case KnxCode::ReadRequest:
        return wrong ? KnxReply{ReplyFrame(Bytes({0x20, 2})), KnxMeaning::ReadRefused}
                     : KnxReply{ReplyFrame(Bytes({0x20, 0})), KnxMeaning::Fine};
    case KnxCode::PollSend:
    case KnxCode::PollRead: {
        const int status = wrong ? 0x10 << (plan.Wrong % 4) : plan.PollStatus;
        const KnxMeaning means = status == 0 ? KnxMeaning::PollDone : wrong ? KnxMeaning::PollError : KnxMeaning::PollBusy;
        return {ReplyFrame(Bytes({code, 0, 0, 0, 7, status})), means};
    }
    case KnxCode::Fetch: {
        if (!wrong)
            return {ReplyFrame(Bytes({0x22}) + image), KnxMeaning::FetchGood};
        QByteArray damaged = image;
        damaged[100] = static_cast<char>(damaged[100] ^ 0x5A);
        return first ? KnxReply{ReplyFrame(Bytes({0x23}) + image), KnxMeaning::FetchWrong}
                     : KnxReply{ReplyFrame(Bytes({0x22}) + damaged), KnxMeaning::FetchWrong};
    }
    case KnxCode::Cancel: return {ReplyFrame(Bytes({3, 0, 0})), KnxMeaning::Fine};
    default: return {};
    }
}

KnxScenario KnxScenario::Generate(uint32_t seed)
{
    std::mt19937 rng(seed);
    const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto plan = [&] {
        KnxPlan p;
        p.Kind = pick(0, 1) == 0 ? KnxPlanKind::Prompt : static_cast<KnxPlanKind>(pick(0, int(KnxPlanKind::Count) - 1));
        p.PromptMs = pick(0, KnxMaxPromptMs);
        p.DelayPermille = pick(0, LateUpToPermille);
        p.RestPermille = pick(p.DelayPermille, LateUpToPermille);
        p.SplitAt = pick(0, KnxMaxFrame);
        p.LeadMs = pick(0, MaxLeadMs);
        p.Trailing = p.Kind == KnxPlanKind::AtTimeout || (p.Kind != KnxPlanKind::Prompt && pick(0, 2) == 0);
        p.GapMs = pick(1, KnxMaxHandLagMs);
        p.PollStatus = pick(0, 3) == 0 ? 0 : 5; // mostly busy
        p.Wrong = pick(0, 3);
        return p;
    };
    KnxScenario s;
    s.Seed = seed;
    s.Mode = static_cast<TKnxMode>(pick(1, 4));
    // Planned frames up to well into the polling, the cancel and the close;
    // about half of them answered at once and well.
    const int plans = pick(0, MaxPlannedFrames);
    for (int i = 0; i < plans; ++i)
        s.Plans.push_back(plan());
    // The close frame, which comes only after a cancel, is mostly answered
    // late or never, so that a press again can meet its wait.
    if (pick(0, 3) != 0) {
        s.ClosePlan = plan();
        s.ClosePlan->Kind = pick(0, 1) == 0 ? KnxPlanKind::Silent : KnxPlanKind::Whole;
    }
    if (pick(0, 1) == 0) {
        // The first press at any moment, or soon after one of the first
        // frames; the ones after it mostly while the cancel or the close
        // frame waits.
        KnxPress first;
        first.AfterFrames = pick(0, MaxFirstPressFrames);
        first.DelayMs = first.AfterFrames == 0 ? pick(0, UserWindowMs) : pick(0, MaxFirstPressDelayMs);
        s.Presses.push_back(first);
        const int presses = pick(1, MaxPresses);
        for (int i = 1; i < presses; ++i)
            s.Presses.push_back({pick(0, MaxAgainFrames), pick(0, MaxAgainDelayMs)});
    }
    if (pick(0, 5) == 0)
        s.ServerCloseAtMs = pick(0, UserWindowMs);
    return s;
}

