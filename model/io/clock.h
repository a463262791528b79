#pragma once

#include <QDate>
#include <QDateTime>

#include <memory>

// The one source of today's date and the time. Tests install a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime Now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
    QDateTime Now() const override { return now_; }
    void Set(QDateTime now) { now_ = std::move(now); }

private:
    QDateTime now_;
};

const Clock& CurrentClock();
// Installs a clock; nullptr returns to the system clock.
void SetClock(std::shared_ptr<const Clock> clock);

QDate Heute();
QDateTime Jetzt();
