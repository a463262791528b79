/*
 * Keeps the clock behind Heute and Jetzt in a static shared pointer, created as a SystemClock on
 * first use; SetClock swaps it and every reader goes through CurrentClock.
 */
#include "io/clock.h"

namespace {
std::shared_ptr<const Clock>& InstalledClock()
{
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
} // namespace

QDateTime SystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

const Clock& CurrentClock()
{
    return *InstalledClock();
}

void SetClock(std::shared_ptr<const Clock> clock)
{
    InstalledClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

QDate Heute()
{
    return CurrentClock().Now().date();
}

QDateTime Jetzt()
{
    return CurrentClock().Now();
}
