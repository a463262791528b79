#include "knx_random_record.h"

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

} // namespace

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

