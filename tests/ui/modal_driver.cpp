#include "modal_driver.h"

#include "window_wait.h"
#include "windows/window_keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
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

std::string NameOf(const QWidget* w)
{
    const QString name = w->objectName();
    return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name).toStdString();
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
        auto* b = modal->findChild<QAbstractButton*>(buttonName);
        ASSERT_NE(b, nullptr) << NameOf(modal) << " has no button " << buttonName.toStdString();
        b->click();
    });
}

ModalDriver& ModalDriver::CloseBox()
{
    return Then([](QWidget* modal) {
        modal->close();
        ExpectClosedBy(modal, "its close box");
    });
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

void ExpectClosedBy(const QWidget* modal, const char* step)
{
    EXPECT_FALSE(modal->isVisible()) << NameOf(modal) << " is still open after " << step;
}

namespace {

// The failures the running test (or test suite set-up) has had so far.
int FailuresSoFar()
{
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    const ::testing::TestResult* result = &unit->ad_hoc_test_result();
    if (const ::testing::TestInfo* test = unit->current_test_info())
        result = test->result();
    else if (const ::testing::TestSuite* suite = unit->current_test_suite())
        result = &suite->ad_hoc_test_result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failures += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

bool Shown(const QPointer<QWidget>& w)
{
    return !w.isNull() && w->isVisible();
}

// Ends w as Escape or the close box does. One still shown after a window's
// wait (a transfer window stops its transfer first) is hidden: a dialog
// through QDialog's own done(), so that its exec() returns.
void End(QWidget* w)
{
    const QPointer<QWidget> shown = w;
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
    if (QTest::qWaitFor([&shown] { return !Shown(shown); }, WindowWaitMs))
        return;
    if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
        dialog->QDialog::done(QDialog::Rejected);
    else
        shown->hide();
}

bool IsBelow(const QWidget* w, const QWidget* modal)
{
    for (const QWidget* p = modal->parentWidget(); p != nullptr; p = p->parentWidget())
        if (p == w)
            return true;
    return false;
}

// Ends the lists and menus still open, the modal windows over modal and
// modal itself, so that every exec() up to modal's returns. The names of the
// ones over modal, the top one first.
std::string EndFrom(QWidget* modal)
{
    const QPointer<QWidget> acted = modal;
    std::string over;
    const auto end = [&over](QWidget* w) {
        over += (over.empty() ? "" : ", ") + NameOf(w);
        const QPointer<QWidget> top = w;
        End(w);
        return !Shown(top);
    };
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!end(popup))
            break;
    for (QWidget* top = QApplication::activeModalWidget(); Shown(acted) && top != nullptr && top != acted
         && !IsBelow(top, acted);
         top = QApplication::activeModalWidget())
        if (!end(top))
            break;
    if (Shown(acted))
        End(acted);
    return over;
}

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
// the action closed it, until the window below has the keyboard again. An
// action that failed and left the window open ends it, with the windows it
// opened over it, so that the test goes on to its end and fails instead of
// waiting in the window's exec() for good. A window that ends on its own
// before it has the keyboard (a transfer that fails at once) leaves nothing
// to act on: that fails the test only where the test meant to act on it.
void ActOn(QWidget* modal, const std::function<void(QWidget*)>& action, bool meant = true)
{
    const int failuresBefore = FailuresSoFar();
    const QPointer<QWidget> shown = modal;
    const QPointer<QWidget> over = modal->parentWidget();
    const std::string name = NameOf(modal);
    const bool ready = QTest::qWaitFor([&shown] { return !Shown(shown) || HasKeyboard(shown); }, WindowWaitMs);
    if (Shown(shown)) {
        EXPECT_TRUE(ready) << name << " never had the keyboard";
        action(modal);
        if (FailuresSoFar() > failuresBefore && Shown(shown)) {
            const std::string alsoEnded = EndFrom(shown);
            ADD_FAILURE() << "the action on " << name << " failed; the window was ended"
                          << (alsoEnded.empty() ? "" : ", and the windows over it: " + alsoEnded);
        }
        if (Shown(shown))
            return;
    } else if (meant) {
        ADD_FAILURE() << name << " closed on its own before the test acted on it";
    }
    if (QWidget* below = WindowBelow(over)) {
        EXPECT_TRUE(GiveKeyboardTo(below)) << NameOf(below) << " never had the keyboard back";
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
        ActOn(
            modal,
            [](QWidget* unexpected) {
                if (auto* d = qobject_cast<QDialog*>(unexpected))
                    d->reject();
                else
                    unexpected->close();
            },
            false);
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
