#include "modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

ModalDriver::ModalDriver()
{
    qApp->installEventFilter(this);
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::Tick);
    timer_.start();
}

ModalDriver::~ModalDriver()
{
    qApp->removeEventFilter(this);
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
        if (w->isWindow() && w->isModal())
            pending_ = w;
    }
    return QObject::eventFilter(watched, event);
}

void ModalDriver::Tick()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal != pending_.data())
        return;
    pending_ = nullptr;
    if (actions_.empty()) {
        Seen << QStringLiteral("unexpected:") + modal->objectName();
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
        return;
    }
    Seen << modal->objectName();
    const Action action = std::move(actions_.front());
    actions_.pop_front();
    action(modal);
}

QString MessageShownBy(const std::function<void()>& action)
{
    QString shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    poll.start();
    action();
    return shown;
}
