#include "time/weekday_masks.h"

#include "project/project_globals.h"

#include <bit>

namespace {
constexpr uint8_t DayBits = 0xFE; // bits 7..1; bit 0 is no day
// A cycle's end mask of bit 0 alone means "endless"; it names no day, so a
// rotation must not turn it into a weekday (or into nothing).
constexpr uint8_t Endlos = 0x01;
} // namespace

uint8_t WochentagBit(int day)
{
    if (day < 1 || day > 7)
        return 0;
    return static_cast<uint8_t>(0x80u >> (day - 1));
}

int ErsterWochentag(uint8_t mask)
{
    for (int day = 1; day <= 7; ++day)
        if ((mask & WochentagBit(day)) != 0)
            return day;
    return 0;
}

int AnzahlWochentage(uint8_t mask)
{
    return std::popcount(static_cast<unsigned>(mask & DayBits));
}

void NurErsterWochentag(uint8_t& mask)
{
    const int first = ErsterWochentag(mask);
    if (first != 0)
        mask = WochentagBit(first);
}

// Shown to the user, day 1 is the program's first weekday: each step moves
// day k to day k - 1 and day 1 round to day 7.
uint8_t WochentagMaskeDrehen(uint8_t mask)
{
    if (mask == Endlos)
        return mask;
    unsigned m = mask;
    for (int i = 0; i < FirstWeekdayOffset; ++i) {
        if ((m & 0x80u) != 0)
            m |= 0x01u;
        m = (m << 1) & 0xFFu;
    }
    return static_cast<uint8_t>(m);
}

uint8_t WochentagMaskeZurueck(uint8_t mask)
{
    uint8_t m = mask;
    WochentagMaskeRotieren(m, FirstWeekdayOffset);
    return m;
}

void WochentagMaskeRotieren(uint8_t& mask, int steps)
{
    if (mask == Endlos)
        return;
    unsigned m = mask;
    for (int i = 0; i < steps; ++i) {
        m >>= 1;
        if ((m & 0x01u) != 0)
            m = (m | 0x80u) & ~0x01u;
    }
    mask = static_cast<uint8_t>(m);
}

int WochentagVerschieben(int day)
{
    const int shifted = day + FirstWeekdayOffset;
    return shifted >= 8 ? shifted - 7 : shifted;
}

uint8_t WochenSekundeZuTagBit(int64_t weekSecond)
{
    if (weekSecond < 0 || weekSecond >= 7 * 86400)
        return 0;
    return WochentagBit(static_cast<int>(weekSecond / 86400) + 1);
}
