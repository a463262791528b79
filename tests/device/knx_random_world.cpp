/*
 * Runs one seeded KNX exchange against a simulated server on a virtual millisecond clock, then
 * checks how it ended. World is both the session's peer and its time base. Each frame the session
 * sends is recorded and answered by scheduling pieces, bytes or a connection close, according to
 * that frame's plan. Run's loop moves the clock to the earliest due event and makes one call into
 * the session for it: a piece handed over, the armed time-out, a user press, or the next tick. The
 * record it fills is judged afterwards by FrameFault and AllowedEnds, unless the run first breaks
 * the progress bound or the run limit.
 */
#include "knx_random_record.h"

#include "knx_reply_bytes.h"

#include "image/eeprom_layout.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

constexpr int TickMs = 100;
// The longest a promise allows between one frame or time-out and the next
// frame or the end: the longest time-out (5 s), falling due late, and a tick.
constexpr int ProgressBoundTicks = 60;
// The configuration request has no time-out: its way out is "Close", which
// the user presses after this long.
constexpr int SettingsPatienceTicks = 30;
constexpr int64_t RunLimitMs = 600000;
// The most a reply time-out may fall due after its armed length; ArmTimeout adds a random lateness
// from 0 up to this.
constexpr int MaxTimeoutLateMs = 150;

class World : public TKnxPeer, public TKnxTimeBase {
public:
    World(const KnxScenario& scenario, const QByteArray& image)
        : s_(scenario)
        , image_(image)
        , rng_(scenario.Seed * 7919u + 1u)
    {
        run_.Seed = scenario.Seed;
        record_.Mode = scenario.Mode;
    }

    KnxRandomRun Run();

    bool StartServer() override { return true; }
    void StopServer() override {}
    void Connect() override;
    void Disconnect() override { open_ = false; }
    void Send(const QByteArray& frame) override;
    void ReadPending() override;
    void ArmTimeout(int ms) override
    {
        record_.Arms.push_back({record_.Step, ms});
        // Each arming is recorded against the current call into the session so FrameFault can
        // match it to a frame; a new arming replaces any pending deadline, so at most one time-out
        // is pending.
        fireAt_ = now_ + ms + Pick(0, MaxTimeoutLateMs);
    }
    void DisarmTimeout() override { fireAt_.reset(); }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    void Log(const std::string& text);
    void Schedule(KnxPiece piece);
    void Answer(int frame);
    std::optional<size_t> FirstWaiting() const;
    void HandOver(KnxPiece& piece);
    // A call into the session begins.
    void Enter() { ++record_.Step; }
    // Schedules the next press once the frames it waits for have been sent.
    void ArmPress();
    void User();
    void Fail(const std::string& why) { run_.Failure = why; }

    const KnxScenario& s_;
    const QByteArray& image_;
    std::mt19937 rng_;
    TKnxSession session_{*this, *this};
    KnxRandomRun run_;
    int64_t now_ = 0;
    // The virtual time of the last frame sent or time-out fired; Run fails once the next event
    // lies more than ProgressBoundTicks ticks past it.
    int64_t lastProgressMs_ = 0;
    std::optional<int64_t> fireAt_;
    bool open_ = false;
    std::optional<int64_t> closesAtMs_; // the server's end of the connection
    size_t press_ = 0; // the next press
    // Frames sent since the last press or the start; ArmPress tests it for equality with the next
    // press's AfterFrames, so a press arms only at that exact count.
    int framesSincePress_ = 0;
    std::optional<int64_t> pressAt_;
    KnxRunRecord record_;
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
        KnxPiece close;
        // A planned close time before the connection is moved to one millisecond after it.
        close.ArriveMs = std::max<int64_t>(*s_.ServerCloseAtMs, now_ + 1);
        close.Close = true;
        Schedule(close);
    }
    session_.Connected();
}

void World::Schedule(KnxPiece piece)
{
    // Nothing comes after the server's end of the connection.
    if (closesAtMs_ && piece.ArriveMs >= *closesAtMs_)
        return;
    if (piece.Close) {
        closesAtMs_ = piece.ArriveMs;
        // Pieces not yet handed over that would arrive at or after the close are dropped, since
        // nothing reaches the session after the connection's end; pieces already handed over stay
        // in the record.
        std::erase_if(record_.Pieces, [&](const KnxPiece& p) { return p.HandedSeq < 0 && p.ArriveMs >= piece.ArriveMs; });
    }
    // About one piece in three is handed over the moment it arrives; the rest wait 1 to
    // KnxMaxHandLagMs ms for the event loop, unless ReadPending takes them earlier.
    piece.HandMs = piece.ArriveMs + (Pick(0, 2) == 0 ? 0 : Pick(1, KnxMaxHandLagMs));
    // upper_bound puts the piece after any with the same arrival time, so Pieces stays sorted by
    // ArriveMs and equal times keep their scheduling order, which FirstWaiting and ReadPending
    // rely on.
    const auto at = std::upper_bound(record_.Pieces.begin(), record_.Pieces.end(), piece.ArriveMs,
        [](int64_t ms, const KnxPiece& p) { return ms < p.ArriveMs; });
    record_.Pieces.insert(at, std::move(piece));
}

void World::Send(const QByteArray& frame)
{
    const int index = static_cast<int>(record_.Frames.size());
    KnxSentFrame f;
    f.Code = static_cast<uint8_t>(frame[2]);
    f.Ms = now_;
    f.Seq = ++record_.Seq;
    f.Step = record_.Step;
    // Close frames take the close plan wherever they come; other frames index Plans by their
    // position among all frames sent, so the plan at a close frame's position is used by no frame.
    if (f.Code == KnxCode::Close && s_.ClosePlan)
        f.Plan = *s_.ClosePlan;
    else if (index < static_cast<int>(s_.Plans.size()))
        f.Plan = s_.Plans[index];
    else
        f.Plan.PromptMs = Pick(0, KnxMaxPromptMs); // a good server: at once, and done when polled
    record_.Frames.push_back(f);
    lastProgressMs_ = now_;
    // A frame sent while the connection is down, or at or after the server's close time, is still
    // recorded and counted but gets no answer.
    const bool heard = open_ && !(closesAtMs_ && *closesAtMs_ <= now_);
    Log(std::string("sends ") + KnxFrameName(f.Code) + (heard ? "" : " (nobody hears it)"));
    if (heard)
        Answer(index);
    ++framesSincePress_;
    ArmPress();
}

void World::ArmPress()
{
    if (press_ < s_.Presses.size() && !pressAt_ && s_.Presses[press_].AfterFrames == framesSincePress_)
        pressAt_ = now_ + s_.Presses[press_].DelayMs;
}

void World::Answer(int index)
{
    KnxSentFrame& f = record_.Frames[index];
    const KnxPlan& plan = f.Plan;
    // The configuration request has no time-out of its own, so its delays are scaled from
    // KnxConfigurationPlanMs.
    const int timeout = KnxFrameTimeoutMs(f.Code).value_or(KnxConfigurationPlanMs);
    const auto piece = [&](int64_t delay, QByteArray bytes, bool ofReply, KnxMeaning means) {
        KnxPiece p;
        p.ArriveMs = f.Ms + delay;
        p.Bytes = std::move(bytes);
        // Only the close frame's reply piece is a connection end; KnxReplyTo gives that frame no
        // bytes.
        p.Close = f.Code == KnxCode::Close && ofReply;
        p.Frame = index;
        p.OfReply = ofReply;
        p.Means = means;
        Schedule(p);
    };
    if (plan.Kind == KnxPlanKind::Silent)
        return;
    if (plan.Kind == KnxPlanKind::Close) {
        KnxPiece p;
        // Delays are permille of the time-out: a hello (1000 ms) with DelayPermille 1300 closes at
        // 1300 ms, after its time-out.
        p.ArriveMs = f.Ms + timeout * plan.DelayPermille / 1000;
        p.Close = true;
        p.Frame = index;
        Schedule(p);
        return;
    }
    const bool wrong = plan.Kind == KnxPlanKind::Wrong;
    const KnxReply reply = KnxReplyTo(f.Code, wrong, plan, image_);
    f.ReplySize = static_cast<int>(reply.Bytes.size());
    // Prompt and Wrong replies come after PromptMs; the kinds below instead set when the reply, or
    // its second piece, arrives.
    int64_t last = plan.PromptMs;
    switch (plan.Kind) {
    case KnxPlanKind::Whole: last = timeout * plan.DelayPermille / 1000; break;
    case KnxPlanKind::AtTimeout: last = timeout - plan.LeadMs; break;
    case KnxPlanKind::Split: last = timeout * plan.RestPermille / 1000; break;
    default: break;
    }
    if (plan.Kind == KnxPlanKind::Split && reply.Bytes.size() > 1) {
        // The cut falls within 1..size-1 so both pieces hold bytes: a 5-byte hello reply with
        // SplitAt 10 splits at 1 + 10 % 4 = 3, giving 3 bytes then 2; RestPermille is drawn no
        // smaller than DelayPermille, so the second piece never arrives first.
        const int at = 1 + plan.SplitAt % static_cast<int>(reply.Bytes.size() - 1);
        piece(timeout * plan.DelayPermille / 1000, reply.Bytes.left(at), true, KnxMeaning::None);
        piece(last, reply.Bytes.mid(at), true, reply.Means);
    } else {
        // The close frame's answer is the end of the connection.
        piece(last, reply.Bytes, true, reply.Means);
    }
    // Trailing bytes are marked as not part of the reply and carry no meaning; the close frame
    // gets none, since its reply is the connection's end.
    if (plan.Trailing && f.Code != KnxCode::Close)
        piece(last + plan.GapMs, Bytes({0xDE, 0xAD}), false, KnxMeaning::None);
}

// Pieces are sorted by arrival, so this is the earliest piece the session has not yet been given.
std::optional<size_t> World::FirstWaiting() const
{
    for (size_t i = 0; i < record_.Pieces.size(); ++i)
        if (record_.Pieces[i].HandedSeq < 0)
            return i;
    return std::nullopt;
}

void World::HandOver(KnxPiece& piece)
{
    // One sequence orders hand-overs, frames and presses, which the oracle compares.
    piece.HandedSeq = ++record_.Seq;
    piece.HandedAtMs = now_;
    // The connection is marked down before the session is told, so neither ReadPending nor the
    // main loop hands over anything more.
    if (piece.Close) {
        Log("the server has closed the connection");
        record_.ServerCloseSeen = true;
        open_ = false;
        session_.Disconnected();
        return;
    }
    std::ostringstream s;
    s << piece.Bytes.size() << " bytes handed over";
    if (piece.Frame >= 0)
        s << (piece.OfReply ? ", reply to " : ", too many after the reply to ") << KnxFrameName(record_.Frames[piece.Frame].Code);
    if (piece.ArriveMs < now_)
        s << " (arrived at " << piece.ArriveMs << " ms)";
    Log(s.str());
    // Only meanings of pieces the session actually received count for AllowedEnds.
    if (piece.Means != KnxMeaning::None)
        record_.Seen.insert(piece.Means);
    session_.Received(piece.Bytes);
}

void World::ReadPending()
{
    // Everything that has arrived, in order, whatever the event loop does.
    while (open_ && !end_) {
        const std::optional<size_t> i = FirstWaiting();
        // Stops at the first piece still in flight; the list is sorted, so no later piece has
        // arrived either.
        if (!i || record_.Pieces[*i].ArriveMs > now_)
            return;
        HandOver(record_.Pieces[*i]);
    }
}

void World::User()
{
    if (end_)
        return;
    // Every press is recorded, repeated ones during a cancel or close included.
    record_.PressSeqs.push_back(++record_.Seq);
    if (s_.Mode == TKnxMode::Settings) {
        Log("the user presses Close");
        record_.ClosedByUser = true;
        session_.Close();
    } else {
        Log("the user cancels");
        record_.Cancelled = true;
        session_.Cancel();
    }
}

KnxRandomRun World::Run()
{
    // The session's memory starts as the same image the server holds.
    ClearEeprom();
    std::copy(image_.begin(), image_.end(), EepromImage.begin());
    session_.SetModus(s_.Mode);
    // The copy writer always reports success, so no read ends on a failed copy.
    session_.SetCopyWriter([] { return true; });
    session_.SetOnEnd([this](const TKnxEnd& e) {
        end_ = e;
        Log("ends with " + Describe({e.Message, e.ModalResult}));
    });
    Log("starts in mode " + std::to_string(int(s_.Mode)));
    Enter();
    session_.Starten();
    // A first press with AfterFrames 0 is armed here, timed from the start.
    ArmPress();
    int64_t nextTick = TickMs;
    while (!end_) {
        // The next step is the earliest of the next tick, the time-out, the first waiting piece's
        // hand-over time and the pending press; the max with now_ keeps an overdue event from
        // moving the clock backwards.
        int64_t next = nextTick;
        if (fireAt_)
            next = std::min(next, *fireAt_);
        if (const std::optional<size_t> i = FirstWaiting(); i && open_)
            next = std::min(next, std::max(record_.Pieces[*i].HandMs, now_));
        if (pressAt_)
            next = std::min(next, std::max(*pressAt_, now_));
        // The clock is set to the bound itself so the log shows when the promise of progress was
        // broken.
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
        // At equal times a hand-over goes first, then the time-out, then a press, then the tick;
        // each takes one step before the loop looks again.
        if (const std::optional<size_t> i = FirstWaiting(); i && open_ && record_.Pieces[*i].HandMs <= now_) {
            Enter();
            HandOver(record_.Pieces[*i]);
            continue;
        }
        if (fireAt_ && *fireAt_ <= now_) {
            fireAt_.reset();
            lastProgressMs_ = now_;
            // The firing is charged to the last frame sent, whose reply was awaited.
            if (!record_.Frames.empty())
                record_.Frames.back().FiredMs = now_;
            Log("time-out");
            Enter();
            session_.TimeoutFired();
            continue;
        }
        if (pressAt_ && *pressAt_ <= now_) {
            pressAt_.reset();
            ++press_;
            // The count restarts so the next press is timed from this one; ArmPress below arms it
            // at once when its AfterFrames is 0.
            framesSincePress_ = 0;
            Enter();
            User();
            ArmPress();
            continue;
        }
        nextTick += TickMs;
        // The configuration request waits with no time-out; once it has waited
        // SettingsPatienceTicks ticks the user presses Close, and presses again at each tick until
        // the exchange ends.
        const bool configuring = !record_.Frames.empty() && record_.Frames.back().Code == KnxCode::Configure;
        if (configuring && now_ - record_.Frames.back().Ms >= SettingsPatienceTicks * TickMs) {
            Enter();
            User();
        }
        // The press above may have ended the exchange; no tick follows an end.
        if (!end_) {
            Enter();
            session_.Tick();
        }
    }
    // A frame fault is reported instead of any check of the ending.
    if (const std::string fault = FrameFault(record_); !fault.empty()) {
        Fail(fault);
        return run_;
    }
    const KnxOutcome got{end_->Message, end_->ModalResult};
    const std::set<KnxOutcome> allowed = AllowedEnds(record_);
    if (!allowed.contains(got)) {
        std::string text = "ended with " + Describe(got) + "; allowed:";
        for (const KnxOutcome& o : allowed)
            text += " (" + Describe(o) + ")";
        Fail(text);
    }
    return run_;
}

} // namespace

KnxRandomRun RunKnxScenario(const KnxScenario& scenario, const QByteArray& image)
{
    World world(scenario, image);
    return world.Run();
}
