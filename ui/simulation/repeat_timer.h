#pragma once

// The time base of the step buttons' repeat: started with an interval, it
// calls OnTick once when that has passed. The chart uses a Qt timer; tests
// inject one they fire themselves.

#include <functional>
#include <memory>

class TWiederholTakt {
public:
    virtual ~TWiederholTakt() = default;
    virtual void Starten(int ms) = 0;
    virtual void Stoppen() = 0;
    virtual bool Aktiv() const = 0;
    virtual int Intervall() const = 0;
    std::function<void()> OnTick;
};

class QObject;
// The Qt timer behind it (single shot, so a slow step never queues ticks).
std::unique_ptr<TWiederholTakt> QtWiederholTakt(QObject* parent);
