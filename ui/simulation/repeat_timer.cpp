/*
 * Wraps a single-shot `QTimer` as the repeat time base: `Starten` arms it, and on timeout it calls
 * `OnTick` if that is set.
 */
#include "simulation/repeat_timer.h"

#include <QTimer>

namespace {

class TQtTakt : public TWiederholTakt {
public:
    explicit TQtTakt(QObject* parent)
        : timer_(new QTimer(parent))
    {
        timer_->setObjectName(QStringLiteral("TimerVerlauf"));
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, [this] {
            if (OnTick)
                OnTick();
        });
    }
    // The timer is deleted here, not left to its parent, because its timeout lambda calls into
    // this object and must not fire after it is gone.
    ~TQtTakt() override { delete timer_; }
    void Starten(int ms) override { timer_->start(ms); }
    void Stoppen() override { timer_->stop(); }
    bool Aktiv() const override { return timer_->isActive(); }
    int Intervall() const override { return timer_->interval(); }

private:
    QTimer* timer_;
};

} // namespace

std::unique_ptr<TWiederholTakt> QtWiederholTakt(QObject* parent)
{
    return std::make_unique<TQtTakt>(parent);
}
