#pragma once
// The position inside a report: enough to draw any page again from its start.
#include <cstdint>

struct TPageState {
    int32_t Section = 1;
    int32_t Step = 1;
    int32_t Row = 1;
    int32_t Channel = 1;
    int32_t Program = 0;
    int32_t EntryIndex = 0;
    int32_t DateIndex = 0;
    bool operator==(const TPageState&) const = default;
};

// Section 1, step 1, row 1, channel 1: where every report begins.
inline constexpr TPageState ReportStart{};

// The reports of the print form.
enum class TPrintKind : int32_t {
    Project = 0,
    AstroTable = 1,
    Evaluation = 2,
};
