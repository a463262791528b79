#include "modal_driver.h"

#include "windows/window_keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The drivers alive, in the order they were made.
std::vector<const ModalDriver*>& Alive()
{
    static std::vector<const ModalDriver*> alive;
    return alive;
}

} // namespace

ModalDriver::ModalDriver()
{
    Alive().push_back(this);
    qApp->installEventFilter(this);
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::Tick);
    timer_.start();
}

ModalDriver::~ModalDriver()
{
    qApp->removeEventFilter(this);
    std::erase(Alive(), this);
}

bool ModalDriver::Walks() const
{
    return !Alive().empty() && Alive().back() == this;
}

ModalDriver& ModalDriver::Then(Action action)
{
    actions_.push_back(std::move(action));
    return *this;
}

ModalDriver& ModalDriver::Click(const QString& buttonName)
{
    return Then([buttonName](QWidget* modal) {
        if (auto* b = modal->findChild<QAbstractButton*>(buttonName))
            b->click();
    });
}

ModalDriver& ModalDriver::CloseBox()
{
    return Then([](QWidget* modal) { modal->close(); });
}

bool ModalDriver::eventFilter(QObject* watched, QEvent* event)
{
    // Every showing of a modal window counts once, also when the same dialog
    // object is shown again.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->isModal() && Walks())
            pending_ = w;
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// The window the keyboard goes back to once a modal window shown over the
// window of w has closed: a modal window still open, else the window of w,
// if shown; none otherwise.
QWidget* WindowBelow(QWidget* w)
{
    QWidget* below = QApplication::activeModalWidget();
    if (below == nullptr || !below->isVisible())
        below = w != nullptr ? w->window() : nullptr;
    return below != nullptr && below->isVisible() ? below : nullptr;
}

// Acts on a modal window as a user does: once it has the keyboard, and, if
// the action closed it, until the window below has the keyboard again.
void ActOn(QWidget* modal, const std::function<void(QWidget*)>& action)
{
    EXPECT_TRUE(WaitForKeyboard(modal)) << modal->objectName().toStdString() << " never had the keyboard";
    const QPointer<QWidget> shown = modal;
    const QPointer<QWidget> over = modal->parentWidget();
    action(modal);
    if (!shown.isNull() && shown->isVisible())
        return;
    if (QWidget* below = WindowBelow(over)) {
        EXPECT_TRUE(GiveKeyboardTo(below)) << below->objectName().toStdString() << " never had the keyboard back";
    }
}

} // namespace

void ModalDriver::Tick()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal != pending_.data() || !Walks())
        return;
    pending_ = nullptr;
    if (actions_.empty()) {
        Seen << QStringLiteral("unexpected:") + modal->objectName();
        ActOn(modal, [](QWidget* unexpected) {
            if (auto* d = qobject_cast<QDialog*>(unexpected))
                d->reject();
            else
                unexpected->close();
        });
        return;
    }
    Seen << modal->objectName();
    const Action action = std::move(actions_.front());
    actions_.pop_front();
    ActOn(modal, action);
}

QString MessageShownBy(const std::function<void()>& action)
{
    QString shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ActOn(box, [&shown](QWidget* modal) {
                shown = static_cast<QMessageBox*>(modal)->text();
                modal->close();
            });
        }
    });
    poll.start();
    action();
    return shown;
}
