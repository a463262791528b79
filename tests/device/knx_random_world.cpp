#include "knx_random_world.h"

#include "knx_reply_bytes.h"

#include "image/eeprom_layout.h"
#include "knx/knx_frames.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

namespace {

constexpr int TickMs = 100;
// The longest a promise allows between one frame or time-out and the next
// frame or the end: the longest time-out (5 s), falling due late, and a tick.
constexpr int ProgressBoundTicks = 60;
// The configuration request has no time-out: its way out is "Close", which
// the user presses after this long.
constexpr int SettingsPatienceTicks = 30;
constexpr int64_t RunLimitMs = 600000;
constexpr int MaxTimeoutLateMs = 150;
constexpr int MaxHandLagMs = 150;
constexpr int MaxPromptMs = 80;
constexpr int LateUpToPermille = 1300;
constexpr int UserWindowMs = 12000;
constexpr int MaxPlannedFrames = 12;

// The frames and their time-outs as the frame table gives them; the
// configuration request has none (its replies are planned against a second).
std::optional<int> FrameTimeoutMs(uint8_t code)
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
constexpr int ConfigurationPlanMs = 1000;

bool IsPoll(uint8_t code)
{
    return code == KnxCode::PollSend || code == KnxCode::PollRead;
}

const char* FrameName(uint8_t code)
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

// What a reply tells, as far as the list of messages cares.
enum class Meaning { None, Fine, StatusWrong, Bus, ProgramRefused, ReadRefused, FetchWrong, PollBusy, PollDone,
    PollError, FetchGood, ConfigGood };

struct Reply {
    QByteArray Bytes;
    Meaning Means = Meaning::None;
};

// The reply of the frame table, or a wrong one.
Reply ReplyTo(uint8_t code, bool wrong, const KnxPlan& plan, const QByteArray& image)
{
    const bool first = plan.Wrong % 2 == 0;
    switch (code) {
    case KnxCode::Hello:
        if (!wrong)
            return {ReplyFrame(Bytes({0, 0, 0})), Meaning::Fine};
        return first ? Reply{ReplyFrame(Bytes({7, 0, 0})), Meaning::StatusWrong}
                     : Reply{ReplyFrame(Bytes({0, 0, 1})), Meaning::Bus};
    case KnxCode::Configure:
        if (!wrong)
            return {ReplyFrame(Bytes({1, 0})), Meaning::ConfigGood};
        return first ? Reply{ReplyFrame(Bytes({2, 0})), Meaning::StatusWrong}
                     : Reply{ReplyFrame(Bytes({1, 3})), Meaning::Bus};
    case KnxCode::Program:
        return wrong ? Reply{ReplyFrame(Bytes({0x10, 1})), Meaning::ProgramRefused}
                     : Reply{ReplyFrame(Bytes({0x10, 0})), Meaning::Fine};
    case KnxCode::ReadRequest:
        return wrong ? Reply{ReplyFrame(Bytes({0x20, 2})), Meaning::ReadRefused}
                     : Reply{ReplyFrame(Bytes({0x20, 0})), Meaning::Fine};
    case KnxCode::PollSend:
    case KnxCode::PollRead: {
        const int status = wrong ? 0x10 << (plan.Wrong % 4) : plan.PollStatus;
        const Meaning means = status == 0 ? Meaning::PollDone : wrong ? Meaning::PollError : Meaning::PollBusy;
        return {ReplyFrame(Bytes({code, 0, 0, 0, 7, status})), means};
    }
    case KnxCode::Fetch: {
        if (!wrong)
            return {ReplyFrame(Bytes({0x22}) + image), Meaning::FetchGood};
        QByteArray damaged = image;
        damaged[100] = static_cast<char>(damaged[100] ^ 0x5A);
        return first ? Reply{ReplyFrame(Bytes({0x23}) + image), Meaning::FetchWrong}
                     : Reply{ReplyFrame(Bytes({0x22}) + damaged), Meaning::FetchWrong};
    }
    case KnxCode::Cancel: return {ReplyFrame(Bytes({3, 0, 0})), Meaning::Fine};
    default: return {};
    }
}

struct Piece {
    int64_t ArriveMs = 0;
    int64_t HandMs = 0; // when the event loop gets round to it
    QByteArray Bytes;
    bool Close = false;
    int Frame = -1; // the frame it answers
    bool OfReply = false; // part of that frame's reply (not bytes too many)
    Meaning Means = Meaning::None; // on the piece that completes a reply
    int64_t HandedSeq = -1;
};

struct SentFrame {
    uint8_t Code = 0;
    int64_t Ms = 0;
    int64_t Seq = 0;
    KnxPlan Plan;
    int ReplySize = 0; // as the server sends it
    std::optional<int64_t> FiredMs; // its time-out fell due
};

struct Outcome {
    int Message = 0;
    std::optional<int> ModalResult;
    bool operator<(const Outcome& o) const
    {
        return std::tie(Message, ModalResult) < std::tie(o.Message, o.ModalResult);
    }
    bool operator==(const Outcome& o) const = default;
};

std::string Describe(const Outcome& o)
{
    std::ostringstream s;
    s << "message " << o.Message << ", result " << (o.ModalResult ? std::to_string(*o.ModalResult) : "none");
    return s.str();
}

class World : public TKnxPeer, public TKnxTimeBase {
public:
    World(const KnxScenario& scenario, const QByteArray& image)
        : s_(scenario)
        , image_(image)
        , rng_(scenario.Seed * 7919u + 1u)
    {
        run_.Seed = scenario.Seed;
    }

    KnxRandomRun Run();

    bool StartServer() override { return true; }
    void StopServer() override {}
    void Connect() override;
    void Disconnect() override { open_ = false; }
    void Send(const QByteArray& frame) override;
    void ReadPending() override;
    void ArmTimeout(int ms) override { fireAt_ = now_ + ms + Pick(0, MaxTimeoutLateMs); }
    void DisarmTimeout() override { fireAt_.reset(); }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    void Log(const std::string& text);
    void Schedule(Piece piece);
    void Answer(int frame);
    std::optional<size_t> FirstWaiting() const;
    void HandOver(Piece& piece);
    void User();
    bool Garbled(int frame) const;
    bool Clean(int frame) const;
    std::set<Outcome> Allowed() const;
    void Fail(const std::string& why) { run_.Failure = why; }

    const KnxScenario& s_;
    const QByteArray& image_;
    std::mt19937 rng_;
    TKnxSession session_{*this, *this};
    KnxRandomRun run_;
    int64_t now_ = 0;
    int64_t seq_ = 0;
    int64_t lastProgressMs_ = 0;
    std::optional<int64_t> fireAt_;
    bool open_ = false;
    std::optional<int64_t> closesAtMs_; // the server's end of the connection
    std::vector<Piece> pieces_; // in the order they arrive
    std::vector<SentFrame> frames_;
    std::set<Meaning> seen_;
    bool cancelled_ = false;
    bool closedByUser_ = false;
    bool serverCloseSeen_ = false;
    std::optional<TKnxEnd> end_;
};

void World::Log(const std::string& text)
{
    std::ostringstream s;
    s << now_ << " ms: " << text;
    run_.Log.push_back(s.str());
}

void World::Connect()
{
    open_ = true;
    Log("connected");
    if (s_.ServerCloseAtMs) {
        Piece close;
        close.ArriveMs = std::max<int64_t>(*s_.ServerCloseAtMs, now_ + 1);
        close.Close = true;
        Schedule(close);
    }
    session_.Connected();
}

void World::Schedule(Piece piece)
{
    // Nothing comes after the server's end of the connection.
    if (closesAtMs_ && piece.ArriveMs >= *closesAtMs_)
        return;
    if (piece.Close) {
        closesAtMs_ = piece.ArriveMs;
        std::erase_if(pieces_, [&](const Piece& p) { return p.HandedSeq < 0 && p.ArriveMs >= piece.ArriveMs; });
    }
    piece.HandMs = piece.ArriveMs + (Pick(0, 2) == 0 ? 0 : Pick(1, MaxHandLagMs));
    const auto at = std::upper_bound(pieces_.begin(), pieces_.end(), piece.ArriveMs,
        [](int64_t ms, const Piece& p) { return ms < p.ArriveMs; });
    pieces_.insert(at, std::move(piece));
}

void World::Send(const QByteArray& frame)
{
    const int index = static_cast<int>(frames_.size());
    SentFrame f;
    f.Code = static_cast<uint8_t>(frame[2]);
    f.Ms = now_;
    f.Seq = ++seq_;
    if (index < static_cast<int>(s_.Plans.size()))
        f.Plan = s_.Plans[index];
    else
        f.Plan.PromptMs = Pick(0, MaxPromptMs); // a good server: at once, and done when polled
    frames_.push_back(f);
    lastProgressMs_ = now_;
    const bool heard = open_ && !(closesAtMs_ && *closesAtMs_ <= now_);
    Log(std::string("sends ") + FrameName(f.Code) + (heard ? "" : " (nobody hears it)"));
    if (heard)
        Answer(index);
}

void World::Answer(int index)
{
    SentFrame& f = frames_[index];
    const KnxPlan& plan = f.Plan;
    const int timeout = FrameTimeoutMs(f.Code).value_or(ConfigurationPlanMs);
    const auto piece = [&](int64_t delay, QByteArray bytes, bool ofReply, Meaning means) {
        Piece p;
        p.ArriveMs = f.Ms + delay;
        p.Bytes = std::move(bytes);
        p.Close = f.Code == KnxCode::Close && ofReply;
        p.Frame = index;
        p.OfReply = ofReply;
        p.Means = means;
        Schedule(p);
    };
    if (plan.Kind == KnxPlanKind::Silent)
        return;
    if (plan.Kind == KnxPlanKind::Close) {
        Piece p;
        p.ArriveMs = f.Ms + timeout * plan.DelayPermille / 1000;
        p.Close = true;
        p.Frame = index;
        Schedule(p);
        return;
    }
    const bool wrong = plan.Kind == KnxPlanKind::Wrong;
    const Reply reply = ReplyTo(f.Code, wrong, plan, image_);
    f.ReplySize = static_cast<int>(reply.Bytes.size());
    int64_t last = plan.PromptMs;
    switch (plan.Kind) {
    case KnxPlanKind::Whole: last = timeout * plan.DelayPermille / 1000; break;
    case KnxPlanKind::AtTimeout: last = timeout - plan.LeadMs; break;
    case KnxPlanKind::Split: last = timeout * plan.RestPermille / 1000; break;
    default: break;
    }
    if (plan.Kind == KnxPlanKind::Split && reply.Bytes.size() > 1) {
        const int at = 1 + plan.SplitAt % static_cast<int>(reply.Bytes.size() - 1);
        piece(timeout * plan.DelayPermille / 1000, reply.Bytes.left(at), true, Meaning::None);
        piece(last, reply.Bytes.mid(at), true, reply.Means);
    } else {
        // The close frame's answer is the end of the connection.
        piece(last, reply.Bytes, true, reply.Means);
    }
    if (plan.Trailing && f.Code != KnxCode::Close)
        piece(last + plan.GapMs, Bytes({0xDE, 0xAD}), false, Meaning::None);
}

std::optional<size_t> World::FirstWaiting() const
{
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].HandedSeq < 0)
            return i;
    return std::nullopt;
}

void World::HandOver(Piece& piece)
{
    piece.HandedSeq = ++seq_;
    if (piece.Close) {
        Log("the server has closed the connection");
        serverCloseSeen_ = true;
        open_ = false;
        session_.Disconnected();
        return;
    }
    std::ostringstream s;
    s << piece.Bytes.size() << " bytes handed over";
    if (piece.Frame >= 0)
        s << (piece.OfReply ? ", reply to " : ", too many after the reply to ") << FrameName(frames_[piece.Frame].Code);
    if (piece.ArriveMs < now_)
        s << " (arrived at " << piece.ArriveMs << " ms)";
    Log(s.str());
    if (piece.Means != Meaning::None)
        seen_.insert(piece.Means);
    session_.Received(piece.Bytes);
}

void World::ReadPending()
{
    // Everything that has arrived, in order, whatever the event loop does.
    while (open_ && !end_) {
        const std::optional<size_t> i = FirstWaiting();
        if (!i || pieces_[*i].ArriveMs > now_)
            return;
        HandOver(pieces_[*i]);
    }
}

void World::User()
{
    if (end_)
        return;
    if (s_.Mode == TKnxMode::Settings) {
        Log("the user presses Close");
        closedByUser_ = true;
        session_.Close();
    } else {
        Log("the user cancels");
        cancelled_ = true;
        session_.Cancel();
    }
}

KnxRandomRun World::Run()
{
    ClearEeprom();
    std::copy(image_.begin(), image_.end(), EepromImage.begin());
    session_.SetModus(s_.Mode);
    session_.SetCopyWriter([] { return true; });
    session_.SetOnEnd([this](const TKnxEnd& e) {
        end_ = e;
        Log("ends with " + Describe({e.Message, e.ModalResult}));
    });
    Log("starts in mode " + std::to_string(int(s_.Mode)));
    session_.Starten();
    int64_t nextTick = TickMs;
    size_t user = 0;
    while (!end_) {
        int64_t next = nextTick;
        if (fireAt_)
            next = std::min(next, *fireAt_);
        if (const std::optional<size_t> i = FirstWaiting(); i && open_)
            next = std::min(next, std::max(pieces_[*i].HandMs, now_));
        if (user < s_.UserAtMs.size())
            next = std::min<int64_t>(next, std::max<int64_t>(s_.UserAtMs[user], now_));
        if (next - lastProgressMs_ > ProgressBoundTicks * TickMs) {
            now_ = lastProgressMs_ + ProgressBoundTicks * TickMs;
            Fail("neither a frame nor the end within " + std::to_string(ProgressBoundTicks)
                + " ticks of the last frame or time-out");
            return run_;
        }
        if (next > RunLimitMs) {
            Fail("no end");
            return run_;
        }
        now_ = next;
        if (const std::optional<size_t> i = FirstWaiting(); i && open_ && pieces_[*i].HandMs <= now_) {
            HandOver(pieces_[*i]);
            continue;
        }
        if (fireAt_ && *fireAt_ <= now_) {
            fireAt_.reset();
            lastProgressMs_ = now_;
            if (!frames_.empty())
                frames_.back().FiredMs = now_;
            Log("time-out");
            session_.TimeoutFired();
            continue;
        }
        if (user < s_.UserAtMs.size() && s_.UserAtMs[user] <= now_) {
            ++user;
            User();
            continue;
        }
        nextTick += TickMs;
        const bool configuring = !frames_.empty() && frames_.back().Code == KnxCode::Configure;
        if (configuring && now_ - frames_.back().Ms >= SettingsPatienceTicks * TickMs)
            User();
        if (!end_)
            session_.Tick();
    }
    const Outcome got{end_->Message, end_->ModalResult};
    const std::set<Outcome> allowed = Allowed();
    if (!allowed.contains(got)) {
        std::string text = "ended with " + Describe(got) + "; allowed:";
        for (const Outcome& o : allowed)
            text += " (" + Describe(o) + ")";
        Fail(text);
    }
    return run_;
}

// Whether bytes other than the frame's reply reached the session while it
// judged that reply: by the moment its time-out fell due, or, when it never
// did, before the next frame. Replies are known by their length alone, so
// such bytes can make any answer of the frame's row out of another's.
bool World::Garbled(int index) const
{
    const SentFrame& f = frames_[index];
    const int64_t nextSeq = index + 1 < static_cast<int>(frames_.size()) ? frames_[index + 1].Seq : seq_ + 1;
    for (const Piece& p : pieces_) {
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
bool World::Clean(int index) const
{
    const SentFrame& f = frames_[index];
    if (f.Plan.Kind == KnxPlanKind::Silent || f.Plan.Kind == KnxPlanKind::Wrong || f.Plan.Kind == KnxPlanKind::Close)
        return false;
    if (!f.FiredMs)
        return !Garbled(index);
    int arrived = 0;
    for (const Piece& p : pieces_) {
        if (p.ArriveMs > *f.FiredMs)
            continue;
        if (p.Close)
            return false;
        if (p.Frame == index && p.OfReply)
            arrived += static_cast<int>(p.Bytes.size());
    }
    return arrived == f.ReplySize && !Garbled(index);
}

// The ends the run's events allow, from the list of messages.
std::set<Outcome> World::Allowed() const
{
    if (cancelled_)
        return {{0, KnxMessage::Aborted}}; // a cancel ends as one, whatever else happened
    if (closedByUser_)
        return {{0, 1}};
    const bool settings = s_.Mode == TKnxMode::Settings;
    const std::optional<int> errorResult = settings ? std::nullopt : std::optional<int>(1);
    std::set<Outcome> allowed;
    const auto error = [&](int message) { allowed.insert({message, errorResult}); };
    const auto seen = [&](Meaning m) { return seen_.contains(m); };
    if (serverCloseSeen_)
        error(KnxMessage::NoServer);
    if (seen(Meaning::Bus))
        error(KnxMessage::Bus);
    if (seen(Meaning::ProgramRefused))
        error(KnxMessage::ProgramRefused);
    if (seen(Meaning::ReadRefused) || seen(Meaning::FetchWrong))
        error(KnxMessage::ReadRefused);
    if (seen(Meaning::PollError))
        error(KnxMessage::Device);
    bool pollGarbled = false;
    for (int i = 0; i < static_cast<int>(frames_.size()); ++i)
        pollGarbled |= IsPoll(frames_[i].Code) && Garbled(i);
    if (!frames_.empty()) {
        const int last = static_cast<int>(frames_.size()) - 1;
        const uint8_t code = frames_[last].Code;
        // No or a wrong reply to the last frame, unless that was a poll: a
        // poll left unanswered never ends the exchange.
        const bool status = code == KnxCode::Hello || code == KnxCode::Program || code == KnxCode::ReadRequest
            || code == KnxCode::Fetch || code == KnxCode::Configure;
        if (status && !Clean(last))
            error(KnxMessage::Status);
        // Bytes of other replies in its count may read as any answer of its
        // row in the frame table.
        if (Garbled(last)) {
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
    if (settings && seen(Meaning::ConfigGood))
        allowed.insert({0, std::nullopt});
    const bool done = seen(Meaning::PollDone) || pollGarbled;
    if (!settings && done && (s_.Mode != TKnxMode::Read || seen(Meaning::FetchGood)))
        allowed.insert({0, -1});
    return allowed;
}

} // namespace

KnxScenario KnxScenario::Generate(uint32_t seed)
{
    std::mt19937 rng(seed);
    const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    KnxScenario s;
    s.Seed = seed;
    s.Mode = static_cast<TKnxMode>(pick(1, 4));
    // Planned frames up to well into the polling, the cancel and the close;
    // about half of them answered at once and well.
    const int plans = pick(0, MaxPlannedFrames);
    for (int i = 0; i < plans; ++i) {
        KnxPlan p;
        p.Kind = pick(0, 1) == 0 ? KnxPlanKind::Prompt : static_cast<KnxPlanKind>(pick(0, int(KnxPlanKind::Count) - 1));
        p.PromptMs = pick(0, MaxPromptMs);
        p.DelayPermille = pick(0, LateUpToPermille);
        p.RestPermille = pick(p.DelayPermille, LateUpToPermille);
        p.SplitAt = pick(0, KnxMaxFrame);
        p.LeadMs = pick(0, 10);
        p.Trailing = p.Kind == KnxPlanKind::AtTimeout || (p.Kind != KnxPlanKind::Prompt && pick(0, 2) == 0);
        p.GapMs = pick(1, MaxHandLagMs);
        p.PollStatus = pick(0, 3) == 0 ? 0 : 5; // mostly busy
        p.Wrong = pick(0, 3);
        s.Plans.push_back(p);
    }
    if (pick(0, 2) == 0) {
        const int presses = pick(1, 2);
        for (int i = 0; i < presses; ++i)
            s.UserAtMs.push_back(pick(0, UserWindowMs));
        std::sort(s.UserAtMs.begin(), s.UserAtMs.end());
    }
    if (pick(0, 5) == 0)
        s.ServerCloseAtMs = pick(0, UserWindowMs);
    return s;
}

KnxRandomRun RunKnxScenario(const KnxScenario& scenario, const QByteArray& image)
{
    World world(scenario, image);
    return world.Run();
}
