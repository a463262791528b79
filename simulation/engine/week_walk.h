#pragma once

// The walk of a week list over the simulation axis.

#include "rules/week_timeline.h"
#include "project/simulation_records.h"

#include <cstdint>
#include <vector>

// Walks the items of a week list in list order from week w0 on, wrapping
// into the next week after the last item, as long as the computed start is
// not after d. visit(item, offset) gets the offset that turns the item's week
// seconds into seconds on the axis; it returns false to stop.
template <typename Item, typename StartOf, typename Visit>
void WochenLauf(
    const std::vector<Item>& items, std::size_t first, int64_t w0, int64_t d, StartOf startOf, Visit visit)
{
    if (items.empty())
        return;
    const int64_t ws = SimData.StartWochenSekunde;
    std::size_t i = first;
    for (int64_t w = w0;;) {
        const int64_t offset = w * WochenSekunden - ws;
        if (int64_t{startOf(items[i])} + offset > d || !visit(items[i], offset))
            return;
        if (++i == items.size()) {
            i = 0;
            ++w;
        }
    }
}
