#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>

// Project arrays are indexed by their natural keys (channels 1..100, years
// 2008..2099, days 1..366). RangeArray keeps that indexing and refuses any
// index outside its bounds: a bad index stops the program instead of touching
// a neighbouring record. Values that come from outside are checked by their
// readers before they get here (see Contains).
[[noreturn]] void RangeArrayIndexFailure(long index, long lo, long hi);

template <typename T, long Lo, long Hi>
struct RangeArray {
    static_assert(Hi >= Lo);
    static constexpr long Low = Lo;
    static constexpr long High = Hi;
    static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

    std::array<T, Count> items{};

    static constexpr bool Contains(long i) { return i >= Lo && i <= Hi; }

    constexpr T& operator[](long i)
    {
        if (!Contains(i)) [[unlikely]]
            RangeArrayIndexFailure(i, Lo, Hi);
        return items[static_cast<std::size_t>(i - Lo)];
    }
    constexpr const T& operator[](long i) const
    {
        if (!Contains(i)) [[unlikely]]
            RangeArrayIndexFailure(i, Lo, Hi);
        return items[static_cast<std::size_t>(i - Lo)];
    }

    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }

    bool operator==(const RangeArray&) const = default;
};
