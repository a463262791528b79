#include "knx_random_record.h"

#include <algorithm>
#include <sstream>
#include <tuple>

namespace {

// Whether bytes other than the frame's reply reached the session while it
// judged that reply: by the moment its time-out fell due, or, when it never
// did, before the next frame. Replies are known by their length alone, so
// such bytes can make any answer of the frame's row out of another's.
bool Garbled(const KnxRunRecord& run, int index)
{
    const KnxSentFrame& f = run.Frames[index];
    const int64_t nextSeq = index + 1 < static_cast<int>(run.Frames.size()) ? run.Frames[index + 1].Seq : run.Seq + 1;
    for (const KnxPiece& p : run.Pieces) {
        if ((p.Frame == index && p.OfReply) || p.Close || p.HandedSeq <= f.Seq)
            continue;
        if (f.FiredMs ? p.ArriveMs <= *f.FiredMs : p.HandedSeq < nextSeq)
            return true;
    }
    return false;
}

// A reply that the frame's time-out must take as in time: the right one, all
// of it arrived by the moment the time-out fell due (or it never fell due),
// and nothing else with it, the connection's end included.
bool Clean(const KnxRunRecord& run, int index)
{
    const KnxSentFrame& f = run.Frames[index];
    if (f.Plan.Kind == KnxPlanKind::Silent || f.Plan.Kind == KnxPlanKind::Wrong || f.Plan.Kind == KnxPlanKind::Close)
        return false;
    if (!f.FiredMs)
        return !Garbled(run, index);
    int arrived = 0;
    for (const KnxPiece& p : run.Pieces) {
        if (p.ArriveMs > *f.FiredMs)
            continue;
        if (p.Close)
            return false;
        if (p.Frame == index && p.OfReply)
            arrived += static_cast<int>(p.Bytes.size());
    }
    return arrived == f.ReplySize && !Garbled(run, index);
}

// The step just after a frame's wait: the next frame, or the end.
int64_t NextSeq(const KnxRunRecord& run, int index)
{
    return index + 1 < static_cast<int>(run.Frames.size()) ? run.Frames[index + 1].Seq : run.Seq + 1;
}

// Whether the session got the whole of a frame's reply before the given
// step, and the reply's last piece said that.
bool Answered(const KnxRunRecord& run, int index, int64_t beforeSeq, KnxMeaning means)
{
    bool said = false;
    bool all = run.Frames[index].ReplySize > 0;
    for (const KnxPiece& p : run.Pieces) {
        if (p.Frame != index || !p.OfReply)
            continue;
        all &= p.HandedSeq >= 0 && p.HandedSeq < beforeSeq;
        said |= p.Means == means;
    }
    return all && said;
}

bool PressBetween(const KnxRunRecord& run, int64_t afterSeq, int64_t beforeSeq)
{
    return std::any_of(run.PressSeqs.begin(), run.PressSeqs.end(),
        [&](int64_t seq) { return seq > afterSeq && seq < beforeSeq; });
}

bool CloseHandedBetween(const KnxRunRecord& run, int64_t afterSeq, int64_t beforeSeq)
{
    return std::any_of(run.Pieces.begin(), run.Pieces.end(),
        [&](const KnxPiece& p) { return p.Close && p.HandedSeq > afterSeq && p.HandedSeq < beforeSeq; });
}

// Whether a mode's exchange sends that frame at all.
bool OfTheMode(uint8_t code, TKnxMode mode)
{
    switch (code) {
    case KnxCode::Hello: return true;
    case KnxCode::Configure: return mode == TKnxMode::Settings;
    case KnxCode::Program:
    case KnxCode::PollSend: return mode == TKnxMode::SendProgram || mode == TKnxMode::SendAll;
    case KnxCode::ReadRequest:
    case KnxCode::PollRead:
    case KnxCode::Fetch: return mode == TKnxMode::Read;
    case KnxCode::Cancel:
    case KnxCode::Close: return mode != TKnxMode::Settings;
    default: return false;
    }
}

// Whether the frame may follow the one before it: the hello first; the
// request of the mode after a hello answered well; polls after the request
// answered well or after a poll; the fetch after a poll that reported the
// end; a cancel after a press; the close frame after a cancel. A reply with
// other bytes in its count may have read as the one that lets it go on.
bool MayFollow(const KnxRunRecord& run, int index)
{
    const KnxSentFrame& f = run.Frames[index];
    if (index == 0) // a cancel pressed before the connection comes first
        return f.Code == KnxCode::Hello || (f.Code == KnxCode::Cancel && PressBetween(run, 0, f.Seq));
    const int prev = index - 1;
    const uint8_t before = run.Frames[prev].Code;
    const auto answered = [&](KnxMeaning means) { return Answered(run, prev, f.Seq, means) || Garbled(run, prev); };
    switch (f.Code) {
    case KnxCode::Configure:
    case KnxCode::Program:
    case KnxCode::ReadRequest: return before == KnxCode::Hello && answered(KnxMeaning::Fine);
    case KnxCode::PollSend:
    case KnxCode::PollRead:
        return before == f.Code
            || ((before == KnxCode::Program || before == KnxCode::ReadRequest) && answered(KnxMeaning::Fine));
    case KnxCode::Fetch: return before == KnxCode::PollRead && answered(KnxMeaning::PollDone);
    case KnxCode::Cancel: return PressBetween(run, run.Frames[prev].Seq, f.Seq);
    case KnxCode::Close: return before == KnxCode::Cancel;
    default: return false;
    }
}

// Whether the exchange has what it came for: the last frame is the one
// whose reply decides (a send's poll, a read's fetch), and that reply came
// whole, within the frame's time-out, with no other bytes before the end.
// Nothing after it, a closing connection included, may undo that.
bool SuccessDecided(const KnxRunRecord& run)
{
    if (run.Frames.empty() || run.Mode == TKnxMode::Settings)
        return false;
    const int last = static_cast<int>(run.Frames.size()) - 1;
    const KnxSentFrame& f = run.Frames[last];
    const bool read = run.Mode == TKnxMode::Read;
    if (f.Code != (read ? KnxCode::Fetch : KnxCode::PollSend))
        return false;
    if (!Clean(run, last) || !Answered(run, last, run.Seq + 1, read ? KnxMeaning::FetchGood : KnxMeaning::PollDone))
        return false;
    const int64_t inTime = f.Ms + KnxFrameTimeoutMs(f.Code).value_or(0);
    for (const KnxPiece& p : run.Pieces) {
        if (p.HandedSeq <= f.Seq || p.Close)
            continue;
        if (p.Frame != last || !p.OfReply || p.HandedAtMs > inTime)
            return false;
    }
    return true;
}

} // namespace

std::string FrameFault(const KnxRunRecord& run)
{
    std::ostringstream fault;
    for (int i = 0; i < static_cast<int>(run.Frames.size()); ++i) {
        const KnxSentFrame& f = run.Frames[i];
        const std::string name = std::string("the ") + KnxFrameName(f.Code) + " frame sent at " + std::to_string(f.Ms)
            + " ms";
        if (!OfTheMode(f.Code, run.Mode) || !MayFollow(run, i))
            return name + " may not follow what came before it";
        std::vector<int> armed;
        for (const KnxArm& a : run.Arms)
            if (a.Step == f.Step)
                armed.push_back(a.Ms);
        const std::optional<int> table = KnxFrameTimeoutMs(f.Code);
        if (armed != (table ? std::vector<int>{*table} : std::vector<int>{})) {
            fault << name << " armed";
            for (const int ms : armed)
                fault << " " << ms << " ms";
            fault << (armed.empty() ? " no time-out" : "") << "; the table has "
                  << (table ? std::to_string(*table) + " ms" : std::string("none"));
            return fault.str();
        }
        // A cancel answered is followed by the close frame, unless the user
        // pressed again or the server closed first.
        const int64_t next = NextSeq(run, i);
        const bool nextIsClose = i + 1 < static_cast<int>(run.Frames.size()) && run.Frames[i + 1].Code == KnxCode::Close;
        if (f.Code == KnxCode::Cancel && Clean(run, i) && Answered(run, i, next, KnxMeaning::Fine)
            && !PressBetween(run, f.Seq, next) && !CloseHandedBetween(run, f.Seq, next) && !nextIsClose)
            return name + " was answered, and no close frame followed";
    }
    for (const KnxArm& a : run.Arms) {
        const bool withFrame = std::any_of(
            run.Frames.begin(), run.Frames.end(), [&](const KnxSentFrame& f) { return f.Step == a.Step; });
        if (!withFrame)
            return "a time-out of " + std::to_string(a.Ms) + " ms was armed with no frame sent";
    }
    return {};
}

bool KnxOutcome::operator<(const KnxOutcome& o) const
{
    return std::tie(Message, ModalResult) < std::tie(o.Message, o.ModalResult);
}

std::string Describe(const KnxOutcome& o)
{
    std::ostringstream s;
    s << "message " << o.Message << ", result " << (o.ModalResult ? std::to_string(*o.ModalResult) : "none");
    return s.str();
}

std::set<KnxOutcome> AllowedEnds(const KnxRunRecord& run)
{
    if (run.Cancelled)
        return {{0, KnxMessage::Aborted}}; // a cancel ends as one, whatever else happened
    if (run.ClosedByUser)
        return {{0, 1}};
    if (SuccessDecided(run))
        return {{0, -1}};
    const bool settings = run.Mode == TKnxMode::Settings;
    const std::optional<int> errorResult = settings ? std::nullopt : std::optional<int>(1);
    std::set<KnxOutcome> allowed;
    const auto error = [&](int message) { allowed.insert({message, errorResult}); };
    const auto seen = [&](KnxMeaning m) { return run.Seen.contains(m); };
    if (run.ServerCloseSeen)
        error(KnxMessage::NoServer);
    if (seen(KnxMeaning::Bus))
        error(KnxMessage::Bus);
    if (seen(KnxMeaning::ProgramRefused))
        error(KnxMessage::ProgramRefused);
    if (seen(KnxMeaning::ReadRefused) || seen(KnxMeaning::FetchWrong))
        error(KnxMessage::ReadRefused);
    if (seen(KnxMeaning::PollError))
        error(KnxMessage::Device);
    bool pollGarbled = false;
    for (int i = 0; i < static_cast<int>(run.Frames.size()); ++i)
        pollGarbled |= KnxIsPoll(run.Frames[i].Code) && Garbled(run, i);
    if (!run.Frames.empty()) {
        const int last = static_cast<int>(run.Frames.size()) - 1;
        const uint8_t code = run.Frames[last].Code;
        // No or a wrong reply to the last frame, unless that was a poll: a
        // poll left unanswered never ends the exchange.
        const bool status = code == KnxCode::Hello || code == KnxCode::Program || code == KnxCode::ReadRequest
            || code == KnxCode::Fetch || code == KnxCode::Configure;
        if (status && !Clean(run, last))
            error(KnxMessage::Status);
        // Bytes of other replies in its count may read as any answer of its
        // row in the frame table.
        if (Garbled(run, last)) {
            switch (code) {
            case KnxCode::Hello:
            case KnxCode::Configure: error(KnxMessage::Bus); break;
            case KnxCode::Program: error(KnxMessage::ProgramRefused); break;
            case KnxCode::ReadRequest:
            case KnxCode::Fetch: error(KnxMessage::ReadRefused); break;
            case KnxCode::PollSend:
            case KnxCode::PollRead: error(KnxMessage::Device); break;
            default: break;
            }
        }
    }
    if (settings && seen(KnxMeaning::ConfigGood))
        allowed.insert({0, std::nullopt});
    const bool done = seen(KnxMeaning::PollDone) || pollGarbled;
    if (!settings && done && (run.Mode != TKnxMode::Read || seen(KnxMeaning::FetchGood)))
        allowed.insert({0, -1});
    return allowed;
}

