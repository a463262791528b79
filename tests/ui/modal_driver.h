#pragma once

// Walks modal dialogs in window tests: each queued action runs on the next
// modal window once its exec() loop turns (a short timer looks for
// QApplication::activeModalWidget()) and the window has the keyboard; an
// action that closes the window returns once the window below has the
// keyboard again. A modal window that appears when no action is left is
// rejected and logged, so a test fails instead of hanging; one that ends on
// its own before it has the keyboard is only logged, and fails the test when
// an action was meant for it. An action that
// fails (a failed check, or a fatal one that returned early) and leaves its
// window open ends that window, with the lists, menus and modal windows
// still open over it, so that its exec() returns and the test goes on to its
// end and fails instead of waiting for good. Of the drivers alive at once,
// the one made last walks the modal windows: one made inside an action walks
// the windows that action opens, one made after an earlier driver of the
// same test walks what comes next.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

class ModalDriver : public QObject {
public:
    using Action = std::function<void(QWidget* modal)>;

    ModalDriver();
    ~ModalDriver() override;

    ModalDriver& Then(Action action);
    // Clicks the named button of the modal window; a window without it fails
    // the test.
    ModalDriver& Click(const QString& buttonName);
    // Closes the modal window with its close box, which must close it.
    ModalDriver& CloseBox();

    bool Done() const { return actions_.empty(); }
    // Object names of the modal windows met, in order; "unexpected:<name>"
    // for one that came after the last action.
    QStringList Seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Tick();

    // The driver that walks the modal windows now.
    bool Walks() const;

    std::deque<Action> actions_;
    QTimer timer_;
    QPointer<QWidget> pending_;
};

// The modal window has closed at the user's last step, as the test expects:
// one still open fails the test (and the driver acting on it ends it).
void ExpectClosedBy(const QWidget* modal, const char* step);

// Runs action and returns the text of the message box it showed, which is
// then closed as the driver closes a window; "" when none came. Other modal
// windows on the way (a transfer window) run untouched.
QString MessageShownBy(const std::function<void()>& action);
