#include "rules/sz_sort.h"

#include "rules/selections.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

namespace {

int KeyValue(const TSchaltzeit& e, int key)
{
    switch (key) {
    case SortKey::Time:
        return ZeitZuSekunden(e.Ze);
    case SortKey::Weekday:
        return ErsterWochentag(WochentagMaskeDrehen(e.We));
    case SortKey::Status:
        return e.Zu;
    case SortKey::Type:
        return e.Ty;
    default:
        return 0;
    }
}

// Level is 0-based here. Bubble passes swap only pairs out of order, so equal
// keys stay in their order; then each run of equal keys is sorted by the next
// level.
void SortLevel(TP& program, int from, int level, int to, const TSortKeys& keys)
{
    if (level >= SortLevels || keys[level].Key == SortKey::None)
        return;
    const int key = keys[level].Key;
    const bool ascending = keys[level].Ascending;
    const auto outOfOrder = [&](int i) {
        const int a = KeyValue(program.SZ[i], key);
        const int b = KeyValue(program.SZ[i + 1], key);
        return ascending ? a > b : a < b;
    };
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = from; i < to; ++i)
            if (outOfOrder(i)) {
                SwapSZEntries(program, i);
                swapped = true;
            }
    }
    for (int i = from; i <= to;) {
        int j = i;
        while (j < to && KeyValue(program.SZ[j + 1], key) == KeyValue(program.SZ[i], key))
            ++j;
        if (j > i)
            SortLevel(program, i, level + 1, j, keys);
        i = j + 1;
    }
}

} // namespace

int SortKeysFromChoice(const std::array<int, SortLevels>& chosen, const std::array<bool, SortLevels>& ascending,
    TSortKeys& keys)
{
    keys = TSortKeys {};
    for (int level = 0; level < SortLevels; ++level) {
        if (chosen[level] == SortKey::None) {
            // Nothing chosen here: the sort uses the levels before, unless a
            // later level is chosen (or there is no first key at all).
            if (level == 0)
                return MessageWrongSelection;
            for (int later = level + 1; later < SortLevels; ++later)
                if (chosen[later] != SortKey::None) {
                    keys = TSortKeys {};
                    return MessageWrongSelection;
                }
            return 0;
        }
        for (int earlier = 0; earlier < level; ++earlier)
            if (keys[earlier].Key == chosen[level]) {
                keys = TSortKeys {};
                return MessageWrongSelection;
            }
        keys[level] = TSortLevel {chosen[level], ascending[level]};
    }
    return 0;
}

void SortSZEntries(TP& program, const TSortKeys& keys)
{
    const int n = static_cast<int>(program.SZ.size());
    if (n > 0)
        SortLevel(program, 0, 0, n - 1, keys);
}
