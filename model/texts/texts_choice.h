#pragma once

// Private helpers of the text routines: entry i of a list of texts, a plain
// number.

#include <QString>

#include <cstdint>
#include <initializer_list>

// Entry i - first of texts; "" outside the list.
inline QString TextChoice(int i, std::initializer_list<QString> texts, int first = 0)
{
    const long long at = static_cast<long long>(i) - first;
    if (at < 0 || at >= static_cast<long long>(texts.size()))
        return {};
    return *(texts.begin() + at);
}

// Digits only, no separators (ZahlText adds those).
inline QString Num(int64_t n)
{
    return QString::number(n);
}
