#pragma once

// A random world around one KNX exchange, on a virtual clock in
// milliseconds: a server that answers each frame by a plan drawn from a seed
// (whole, split, around its time-out, with two bytes too many, wrong, not at
// all, or by closing the connection), bytes that wait in the connection until
// the event loop hands them over, a reply time-out that may fall due a
// little late, and a user who cancels (or, in the settings, closes) at random
// moments, often again while a cancel is under way. After its planned frames
// the server answers at once and well, so that every exchange has an end to
// reach.
//
// The run is checked against what the exchange promises its user, from the
// frame table and the list of messages, never from the session's states.

#include "knx/knx_session.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class KnxPlanKind : int {
    Prompt, // the reply at once
    Whole, // the reply in one piece, anywhere up to well after the time-out
    Split, // the reply in two pieces
    AtTimeout, // the reply just before the time-out
    Silent,
    Wrong, // a reply that says no
    Close, // the connection's end instead of a reply
    Count,
};

// How the server answers one frame.
struct KnxPlan {
    KnxPlanKind Kind = KnxPlanKind::Prompt;
    int PromptMs = 0;
    int DelayPermille = 0; // of the frame's time-out
    int RestPermille = 0; // Split: the second piece
    int SplitAt = 1; // Split: bytes in the first piece
    int LeadMs = 0; // AtTimeout: how long before the time-out
    bool Trailing = false; // two bytes too many after the reply
    int GapMs = 0; // ... that long after it
    uint8_t PollStatus = 0; // a poll's status byte
    int Wrong = 0; // which wrong reply
};

// A press of Cancel, or "Close" in the settings: DelayMs after the
// AfterFrames-th frame sent since the press before it (for the first press,
// since the start), or after that press itself when AfterFrames is 0.
struct KnxPress {
    int AfterFrames = 0;
    int DelayMs = 0;
};

struct KnxScenario {
    uint32_t Seed = 0;
    TKnxMode Mode = TKnxMode::SendProgram;
    // For the first frames the server receives.
    std::vector<KnxPlan> Plans;
    // For every close frame, wherever it comes.
    std::optional<KnxPlan> ClosePlan;
    std::vector<KnxPress> Presses;
    std::optional<int> ServerCloseAtMs;

    static KnxScenario Generate(uint32_t seed);
};

struct KnxRandomRun {
    uint32_t Seed = 0;
    std::string Failure; // empty when the run kept every promise
    std::vector<std::string> Log;
};

// Runs one exchange in the world of the scenario; image is the device image
// the server hands out when asked.
KnxRandomRun RunKnxScenario(const KnxScenario& scenario, const QByteArray& image);
